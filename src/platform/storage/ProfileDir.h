#pragma once

#include <filesystem>

namespace engine {

/// The player's profile folder when none is given: `$XDG_DATA_HOME/racer`, else
/// `~/.local/share/racer` (a relative XDG_DATA_HOME is ignored, as the XDG rules say). Without a
/// known home folder: `racer` under the working folder. The folder is not created here.
std::filesystem::path DefaultProfileDir();

}  // namespace engine
