/*
 * Answers whether an app can be launched by looking for its desktop entry on disk, and keeps the
 * background handler and the sleep time-out for the whole process. HasLaunchEntry checks the name,
 * then walks the folders from ApplicationFolders, which reads the environment anew on each call
 * unless an override is set. The sleep time-out is merely stored and handed back here.
 */
#include "platform/sdk/AppActivity.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "platform/log/Log.h"

namespace engine {

namespace {

std::function<void()> gMoveToBack;
int gSleepTimeout = AppActivity::kSystemSetting;
std::optional<std::vector<std::filesystem::path>> gFolders;

bool IsPackageName(std::string_view name) {
    // The name becomes a file name below each folder, so a separator or ".." could make it point
    // elsewhere.
    if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos)
        return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

// An unset or empty list gives way to the fallback. For example "/a::b:/c" adds /a/applications
// and /c/applications; the empty item and the relative "b" are dropped.
void AddEach(std::vector<std::filesystem::path>& out, const char* list, const char* fallback) {
    std::string_view rest = list && *list ? list : fallback;
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string_view item = rest.substr(0, colon);
        // Relative entries are ignored, as the XDG rules say.
        if (!item.empty() && item.front() == '/') out.push_back(std::filesystem::path(item) / "applications");
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
}

}  // namespace

std::vector<std::filesystem::path> AppActivity::ApplicationFolders() {
    if (gFolders) return *gFolders;
    std::vector<std::filesystem::path> folders;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative or empty value counts as unset and HOME is tried; if that is not absolute either,
    // the user's own folder is left out.
    if (dataHome && dataHome[0] == '/') {
        folders.push_back(std::filesystem::path(dataHome) / "applications");
    } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        folders.push_back(std::filesystem::path(home) / ".local/share/applications");
    }
    AddEach(folders, std::getenv("XDG_DATA_DIRS"), "/usr/local/share:/usr/share");
    return folders;
}

void AppActivity::SetApplicationFolders(std::vector<std::filesystem::path> folders) {
    if (folders.empty()) gFolders.reset();
    else gFolders = std::move(folders);
}

bool AppActivity::HasLaunchEntry(std::string_view packageName) {
    if (!IsPackageName(packageName)) return false;
    const std::string file = std::string(packageName) + ".desktop";
    for (const auto& folder : ApplicationFolders()) {
        // With an error code, a missing or unreadable folder counts as "not found" and the search
        // goes on, where the other overload would throw.
        std::error_code ec;
        if (std::filesystem::is_regular_file(folder / file, ec)) return true;
    }
    return false;
}

void AppActivity::MoveTaskToBack() {
    if (gMoveToBack) {
        gMoveToBack();
        return;
    }
    Log::Info("the game was asked to go to the background; there is no window to move");
}

void AppActivity::SetMoveTaskToBackHandler(std::function<void()> handler) { gMoveToBack = std::move(handler); }

int AppActivity::SleepTimeout() { return gSleepTimeout; }
void AppActivity::SetSleepTimeout(int value) { gSleepTimeout = value; }

}  // namespace engine
