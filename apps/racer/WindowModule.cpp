#include "WindowModule.h"

#include <dlfcn.h>

#include <system_error>

#include "Play.h"
#include "Screenshot.h"
#include "WindowCommands.h"

const WindowCommands* LoadWindowCommands(const std::filesystem::path& program, std::string& error) {
    const std::filesystem::path folder = program.parent_path();
    const std::filesystem::path beside = folder / RACER_WINDOW_MODULE_FILE;
    const std::filesystem::path installed =
        (folder / RACER_WINDOW_MODULE_FROM_PROGRAM / RACER_WINDOW_MODULE_FILE).lexically_normal();
    std::error_code ec;
    std::filesystem::path file;
    if (std::filesystem::exists(beside, ec))
        file = beside;
    else if (std::filesystem::exists(installed, ec))
        file = installed;
    else {
        error = "the window's module " RACER_WINDOW_MODULE_FILE " was not found: not beside the program (" +
                beside.string() + ") nor where it is installed (" + installed.string() + ")";
        return nullptr;
    }
    // Every symbol is bound now, so a module that does not fit this program fails here, with the
    // name of what is missing, rather than in the middle of a game. It is never closed: the
    // window's libraries keep threads and exit handlers of their own.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = "the window's module " + file.string() + " could not be loaded: " + dlerror();
        return nullptr;
    }
    auto entry = reinterpret_cast<const WindowCommands* (*)()>(dlsym(handle, RACER_WINDOW_COMMANDS_SYMBOL));
    if (!entry) {
        error = file.string() + " is not a window module of racer (it has no " RACER_WINDOW_COMMANDS_SYMBOL ")";
        return nullptr;
    }
    const WindowCommands* commands = entry();
    if (!commands || std::string(commands->version) != RACER_VERSION || commands->playOptionsSize != sizeof(PlayOptions) ||
        commands->screenshotOptionsSize != sizeof(ScreenshotOptions)) {
        error = file.string() + " belongs to another build of racer (" + (commands ? commands->version : "unknown") +
                ") than this program (" RACER_VERSION "): install them together";
        return nullptr;
    }
    return commands;
}
