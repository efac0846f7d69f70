#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// The command line's numbers, read strictly: plain decimal digits only, so "-1", "+3", "1e3",
/// "0x10" and " 7" are refused rather than wrapped, rounded or half-read.
std::optional<uint64_t> ParseDecimal(std::string_view text);

/// --seed: any decimal from 0 to 2^64 - 1; nullopt (with `error` saying what was expected) for
/// anything else, a negative number included.
std::optional<uint64_t> ParseSeed(std::string_view text, std::string& error);

/// --frames: a decimal of 1 or more (0 would never stop).
std::optional<int> ParseFrameCount(std::string_view text, std::string& error);

/// --level: a decimal from 1 to the number of levels the content at `contentDir` authors. The
/// content is read only to word a refusal; a level past the end is refused by the run itself,
/// which reads the content anyway.
std::optional<int> ParseLevelNumber(std::string_view text, const std::filesystem::path& contentDir,
                                    std::string& error);
