/*
 * Passes both calls straight on to the app's activity, with no check or state added here.
 */
#include "util/AndroidUtils.h"

#include "platform/sdk/AppActivity.h"

namespace Velmoran::Utils {

bool AndroidUtils::CheckIfAppInstalled(std::string_view packageName) {
    return engine::AppActivity::HasLaunchEntry(packageName);
}

void AndroidUtils::SendAppToBackground() { engine::AppActivity::MoveTaskToBack(); }

}  // namespace Velmoran::Utils
