/*
 * Picks the profile folder from absolute environment paths first, then the user database, then a
 * relative fallback.
 */
#include "platform/storage/ProfileDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

namespace {

std::filesystem::path HomeDir() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    // Reached when HOME is unset, empty or relative. The entry is the C library's storage, so its
    // text is copied into the returned path.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path DefaultProfileDir() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/')
        return std::filesystem::path(data) / "racer";
    const std::filesystem::path home = HomeDir();
    if (home.empty()) return "racer";
    return home / ".local" / "share" / "racer";
}

}  // namespace engine
