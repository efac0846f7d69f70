#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/NetworkReachability.h"

namespace engine {

/// The running application: build identity, URLs, reachability, text resources, frame rate.
/// Main thread only.
class Application {
public:
    /// Build settings RACER_APP_VERSION and RACER_APP_IDENTIFIER (defaults "0.1.0" and
    /// "com.racer.game").
    static const std::string& Version();
    static const std::string& Identifier();
    /// The application's own page in the store: build setting RACER_STORE_PAGE_PREFIX followed by
    /// the identifier.
    static std::string StorePage();

    /// Hands a URL to the system's opener. The URL is always recorded (LastOpenedURL) and logged;
    /// the opener is started only when SetLaunchOpener(true) allowed it, as `xdg-open <url>`
    /// from an argument list, never through a shell. A URL without a scheme ("name:"), one with
    /// control characters or spaces, or one starting with '-' is refused with a logged error and
    /// not recorded.
    static void OpenURL(std::string_view url);
    /// The last URL OpenURL accepted; empty before the first.
    static const std::string& LastOpenedURL();
    /// Off by default, so tests and headless runs never start a browser.
    static void SetLaunchOpener(bool launch);

    /// The machine's own answer (ClassifyReachability over its interfaces), unless overridden.
    static NetworkReachability InternetReachability();
    /// Tests and the developer tools pin the answer; nullopt returns to the machine's answer.
    static void SetReachabilityOverride(std::optional<NetworkReachability> reachability);

    /// The text of resource `name`: the file `<folder>/<name>`, or else `<folder>/<name>.txt`.
    /// `name` may hold sub-folders ("a/b") but no absolute path and no "..". A missing or
    /// unreadable resource, or a bad name, gives nullopt and a logged error.
    static std::optional<std::string> LoadTextResource(std::string_view name);
    /// $RACER_CONTENT_DIR/resources when that variable is set, else content/resources beside the
    /// program, unless SetResourcesFolder chose one.
    static std::filesystem::path ResourcesFolder();
    /// An empty path returns to the default.
    static void SetResourcesFolder(std::filesystem::path folder);

    /// Frames per second the window loop aims at; 0 or less means the display's own rate.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
