#include "shop/SocialVideoPage.h"

#include <string>

#include "platform/app/Application.h"
#include "platform/log/Log.h"

bool IsSocialVideoAddress(std::string_view address) {
    constexpr std::string_view kScheme = "https://";
    if (!address.starts_with(kScheme)) return false;
    const std::string_view rest = address.substr(kScheme.size());
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty()) return false;
    for (const char c : address)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;
    return true;
}

bool OpenSocialVideoPage(std::string_view address) {
    if (!IsSocialVideoAddress(address)) {
        engine::Log::Error("shop: not opening the social-video page '" + std::string(address) +
                           "': expected an https:// address with a host");
        return false;
    }
    engine::Application::OpenURL(address);
    // The opener refuses some addresses of its own accord (and logs why).
    return engine::Application::LastOpenedURL() == address;
}
