#pragma once

#include <filesystem>
#include <string>

struct WindowCommands;

/// Loads the window module for a command that opens a window: from beside the program (the
/// build tree), else from where it is installed relative to the program. Null, with `error`
/// naming the file and what is wrong with it (missing, not loadable, not this build's), when it
/// cannot be used. The module stays loaded until the program exits.
const WindowCommands* LoadWindowCommands(const std::filesystem::path& program, std::string& error);
