#pragma once

#include <filesystem>
#include <optional>

#include "content/Content.h"
#include "content/ContentReport.h"

/// Reads and checks every file of a content folder: game.json, vehicles.json, characters.json,
/// terrains.json, sounds.json and levels/N.json. Each issue goes to `report` naming the file, the field and
/// what was expected; the content comes back only when there was none, so the game never builds
/// from content it cannot trust.
std::optional<Content> LoadContent(const std::filesystem::path& directory, ContentReport& report);

/// The checks across files (a level's kinds against vehicles.json, its terrains against
/// terrains.json, the replay list against the levels, …), on content whose files read cleanly.
void CheckContent(const Content& content, ContentReport& report);

/// Where the game's content is: $RACER_CONTENT_DIR when set; otherwise, for an installed program,
/// `installedFromProgram` (relative to the program's folder, as `cmake --install` lays it out)
/// when it holds a game.json; otherwise the first "content" folder holding a game.json found
/// from the working directory or the program's folder upwards (a program run from its build
/// tree); otherwise "content".
std::filesystem::path DefaultContentDir(const std::filesystem::path& programPath = {},
                                        const std::filesystem::path& installedFromProgram = {});
