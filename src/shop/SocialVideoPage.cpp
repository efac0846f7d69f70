/*
 * Checks the address first, then asks the application's URL opener and reports whether it took it.
 */
#include "shop/SocialVideoPage.h"

#include <string>

#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "util/WebAddress.h"

bool IsSocialVideoAddress(std::string_view address) { return IsWebAddress(address); }

bool OpenSocialVideoPage(std::string_view address) {
    if (!IsSocialVideoAddress(address)) {
        engine::Log::Error("shop: not opening the social-video page '" + std::string(address) +
                           "': expected an https:// address with a host");
        return false;
    }
    // The opener's answer is read back afterwards: its last opened address must equal this one.
    engine::Application::OpenURL(address);
    // The opener refuses some addresses of its own accord (and logs why).
    return engine::Application::LastOpenedURL() == address;
}
