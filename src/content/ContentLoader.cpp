/*
 * Turns a content folder into one Content, or into a list of issues. LoadContent sends each file
 * through ReadFile, which parses it with ReadJsonFile and hands the root to that file's reader;
 * ReadLevels does the same for each numbered level. A bad file doesn't stop the run: issues gather
 * in the shared ContentReport, and its growth decides at the end whether content is returned.
 * DefaultContentDir separately picks a folder to load from.
 */
#include "content/ContentLoader.h"

#include <cstdlib>
#include <string>

#include "content/ContentParsers.h"
#include "platform/storage/RegularFile.h"

namespace fs = std::filesystem;
using engine::JsonValue;

namespace {

// 4 MiB for one file, level files included; the error text in ReadJsonFile is built from the same
// constant.
constexpr size_t kMaxContentFileBytes = 4 * 1024 * 1024;

/// The parsed file, or nothing (reported).
std::optional<JsonValue> ReadJsonFile(const fs::path& directory, const std::string& file, ContentReport& report) {
    const fs::path path = directory / file;
    const engine::RegularFileRead read = engine::ReadRegularFile(path, kMaxContentFileBytes);
    // Told apart from other read failures so that the message can give the full path that was
    // tried.
    if (read.outcome == engine::RegularFileRead::Outcome::Missing) {
        report.Add(file, "", "a file at " + path.string(), "none");
        return std::nullopt;
    }
    if (!read) {
        report.Add(file, "", "a regular file of at most " + engine::SizeText(kMaxContentFileBytes), read.found);
        return std::nullopt;
    }
    engine::JsonParseResult parsed = engine::ParseJson(read.text);
    if (!parsed.Ok()) {
        report.Add(file, "", "valid JSON", parsed.error);
        return std::nullopt;
    }
    return std::move(parsed.value);
}

// When the file can't be read or parsed, `reader` isn't called and `out` keeps its defaults; the
// issue is already in the report.
template <class Out, class Reader>
void ReadFile(const fs::path& directory, const std::string& file, ContentReport& report, Out& out, Reader reader) {
    if (std::optional<JsonValue> root = ReadJsonFile(directory, file, report)) {
        ContentReader in(file, report);
        reader(*root, in, out);
    }
}

/// levels/N.json for every N found, by number; other files in levels/ are reported.
void ReadLevels(const fs::path& directory, ContentReport& report, Content& content) {
    const fs::path folder = directory / "levels";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        report.Add("levels/", "", "a folder of level files (levels/1.json, levels/2.json, …)", "none");
        return;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const std::string stem = entry.path().stem().string();
        // Five digits at most keep std::stoi below within int (99999 is the largest), and refusing
        // a leading 0 keeps 7.json and 07.json from claiming the same level. It also rules out a
        // level 0.
        bool numbered = entry.path().extension() == ".json" && !stem.empty() && stem.size() <= 5 && stem[0] != '0' &&
                        stem.find_first_not_of("0123456789") == std::string::npos;
        if (!numbered) {
            report.Add("levels/" + name, "", "a level file named by its number without leading zeros (7.json)",
                       "\"" + name + "\"");
            continue;
        }
        LevelContent level;
        level.number = std::stoi(stem);
        ReadFile(directory, "levels/" + name, report, level, ReadLevelFile);
        // Added even when its file failed to read: LoadContent then returns nothing, so a
        // half-filled level doesn't get out.
        content.levels.emplace(level.number, std::move(level));
    }
}

}  // namespace

std::optional<Content> LoadContent(const fs::path& directory, ContentReport& report) {
    // The report may already hold the caller's issues, so success is judged by growth: a count of
    // 2 here must still be 2 at the end.
    const size_t before = report.Issues().size();
    Content content;
    content.directory = directory.string();
    ReadFile(directory, "game.json", report, content.game, ReadGameFile);
    ReadFile(directory, "vehicles.json", report, content.vehicles, ReadVehiclesFile);
    ReadFile(directory, "characters.json", report, content, ReadCharactersFile);
    ReadFile(directory, "terrains.json", report, content.terrains, ReadTerrainsFile);
    ReadFile(directory, "sounds.json", report, content.sounds, ReadSoundsFile);
    ReadLevels(directory, report, content);
    // Cross-file checks only on files that read cleanly: a broken file would echo as a cascade.
    if (report.Issues().size() == before) CheckContent(content, report);
    if (report.Issues().size() != before) return std::nullopt;
    return content;
}

fs::path DefaultContentDir(const fs::path& programPath, const fs::path& installedFromProgram) {
    // An empty variable counts as unset. A set one is returned without looking for a game.json in
    // it.
    if (const char* env = std::getenv("RACER_CONTENT_DIR"); env && *env) return fs::path(env);
    std::error_code ec;
    if (!programPath.empty() && !installedFromProgram.empty()) {
        // For example, /opt/racer/bin/racer with "../share/racer" gives /opt/racer/share/racer.
        const fs::path installed = (fs::absolute(programPath, ec).parent_path() / installedFromProgram).lexically_normal();
        if (fs::is_regular_file(installed / "game.json", ec)) return installed;
    }
    auto search = [&](fs::path from) -> std::optional<fs::path> {
        // Tries the starting folder and at most four above it; a root folder is its own parent,
        // which ends the climb early.
        for (int up = 0; up < 5 && !from.empty(); ++up) {
            if (fs::is_regular_file(from / "content" / "game.json", ec)) return from / "content";
            if (!from.has_parent_path() || from.parent_path() == from) break;
            from = from.parent_path();
        }
        return std::nullopt;
    };
    if (auto found = search(fs::current_path(ec))) return *found;
    if (!programPath.empty())
        if (auto found = search(fs::absolute(programPath, ec).parent_path())) return *found;
    return "content";
}
