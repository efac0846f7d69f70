// The content readers on any text in any one content file: the file is read by its own reader
// and, when it reads cleanly, checked against the rest of the shipped content, as `racer validate`
// and the game's start-up do. The other files are read from disk once, so every run goes to the
// fuzzed file alone.
// An input is the file's path in the content folder on its first line ("game.json",
// "levels/7.json", also a level the content does not have), then the file's text; a first line
// that names no such file picks a shipped one by its bytes, so every input reaches some reader.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "content/ContentLoader.h"
#include "content/ContentParsers.h"
#include "platform/log/Log.h"

namespace {

const Content& Shipped() {
    static const Content content = [] {
        const char* env = std::getenv("RACER_CONTENT_DIR");
        const std::filesystem::path folder = env && *env ? env : RACER_SOURCE_CONTENT_DIR;
        ContentReport report;
        std::optional<Content> read = LoadContent(folder, report);
        // Shipped content with an issue would stop every input at that same issue.
        if (!read) std::fprintf(stderr, "%s: the shipped content does not read cleanly:\n%s", folder.c_str(),
                                report.Text().c_str());
        FUZZ_CHECK(read.has_value());
        return std::move(*read);
    }();
    return content;
}

std::vector<std::string> ShippedFiles() {
    std::vector<std::string> files{"game.json", "vehicles.json", "characters.json", "terrains.json"};
    for (const auto& [number, level] : Shipped().levels) files.push_back("levels/" + std::to_string(number) + ".json");
    return files;
}

// The level number of "levels/N.json" (N without leading zeros, as the loader takes it), or 0.
int LevelNumber(std::string_view file) {
    constexpr std::string_view kPrefix = "levels/", kSuffix = ".json";
    if (file.size() <= kPrefix.size() + kSuffix.size() || !file.starts_with(kPrefix) || !file.ends_with(kSuffix))
        return 0;
    const std::string_view digits = file.substr(kPrefix.size(), file.size() - kPrefix.size() - kSuffix.size());
    if (digits.size() > 5 || digits[0] == '0' || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    return std::stoi(std::string(digits));
}

// Reads `text` as `file` over the shipped content; false when the file names no content file.
bool ReadOver(Content& content, const std::string& file, const engine::JsonValue& root, ContentReport& report) {
    ContentReader in(file, report);
    if (file == "game.json") {
        content.game = {};
        ReadGameFile(root, in, content.game);
    } else if (file == "vehicles.json") {
        content.vehicles.clear();
        ReadVehiclesFile(root, in, content.vehicles);
    } else if (file == "characters.json") {
        content.characters.clear();
        content.socialVideoPage.clear();
        ReadCharactersFile(root, in, content);
    } else if (file == "terrains.json") {
        content.terrains.clear();
        ReadTerrainsFile(root, in, content.terrains);
    } else if (const int number = LevelNumber(file); number != 0) {
        LevelContent level;
        level.number = number;
        ReadLevelFile(root, in, level);
        content.levels.insert_or_assign(number, std::move(level));
    } else {
        return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    (void)Shipped();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> files = ShippedFiles();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    std::string file(input.substr(0, newline));
    const std::string_view text = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);

    const engine::JsonParseResult parsed = engine::ParseJson(text);
    if (!parsed.Ok()) return 0;
    Content content = Shipped();
    ContentReport report;
    if (!ReadOver(content, file, parsed.value, report)) {
        size_t pick = 0;
        for (const unsigned char c : file) pick = pick * 31 + c;
        file = files[pick % files.size()];
        FUZZ_CHECK(ReadOver(content, file, parsed.value, report));
    }
    // Every issue of a file's own reading is the file's.
    for (const ContentIssue& issue : report.Issues()) {
        FUZZ_CHECK(issue.file == file);
        FUZZ_CHECK(!issue.expected.empty());
    }
    if (!report.Ok()) return 0;
    CheckContent(content, report);
    for (const ContentIssue& issue : report.Issues()) {
        FUZZ_CHECK(!issue.file.empty());
        FUZZ_CHECK(!issue.expected.empty());
    }
    return 0;
}
