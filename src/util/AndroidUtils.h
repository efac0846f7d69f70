#pragma once

#include <string_view>

namespace Velmoran::Utils {

/// Two calls into the app's activity.
class AndroidUtils {
public:
    AndroidUtils() = delete;

    /// True when an app of that package can be launched; false when none can or the question
    /// itself fails.
    static bool CheckIfAppInstalled(std::string_view packageName);
    /// Sends the game to the background without ending it.
    static void SendAppToBackground();
};

}  // namespace Velmoran::Utils
