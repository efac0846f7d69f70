/*
 * Turns command-line text into numbers through one digits-only parser, on which the seed, frame
 * and level parsers put their own limits. Those three return the value and leave the error string
 * untouched, or return nullopt after writing a message that quotes the refused text.
 */
#include "Arguments.h"

#include <charconv>
#include <limits>

#include "content/ContentLoader.h"

std::optional<uint64_t> ParseDecimal(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    uint64_t value = 0;
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone can still overflow: 18446744073709551616, one past the 64-bit maximum, fails
    // here instead of wrapping to 0.
    if (status != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<uint64_t> ParseSeed(std::string_view text, std::string& error) {
    if (auto seed = ParseDecimal(text)) return seed;
    error = "--seed: expected a whole number from 0 to " + std::to_string(std::numeric_limits<uint64_t>::max()) +
            ", found '" + std::string(text) + "'";
    return std::nullopt;
}

std::optional<int> ParseFrameCount(std::string_view text, std::string& error) {
    auto frames = ParseDecimal(text);
    // The range is checked while the value is still 64 bits wide, so 2147483648 is refused before
    // the cast could change it.
    if (frames && *frames >= 1 && *frames <= static_cast<uint64_t>(std::numeric_limits<int>::max()))
        return static_cast<int>(*frames);
    error = "--frames: expected a number of frames from 1 to " + std::to_string(std::numeric_limits<int>::max()) +
            ", found '" + std::string(text) + "'";
    return std::nullopt;
}

std::optional<int> ParseLevelNumber(std::string_view text, const std::filesystem::path& contentDir,
                                    std::string& error) {
    auto level = ParseDecimal(text);
    if (level && *level >= 1 && *level <= static_cast<uint64_t>(std::numeric_limits<int>::max()))
        return static_cast<int>(*level);
    ContentReport report;
    std::optional<Content> content = LoadContent(contentDir, report);
    // Content that does not load, or has no levels, gives no upper bound to name, so the message
    // falls back to "of 1 or more".
    const std::string range = content && content->game.levelCount > 0
                                  ? "from 1 to " + std::to_string(content->game.levelCount)
                                  : "of 1 or more";
    error = "--level: expected a level " + range + ", found '" + std::string(text) + "'";
    return std::nullopt;
}
