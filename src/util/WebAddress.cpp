/*
 * Checks the scheme, then that a host follows, then each character of the whole address. The
 * scheme match is case-sensitive.
 */
#include "util/WebAddress.h"

bool IsWebAddress(std::string_view address) {
    constexpr std::string_view kScheme = "https://";
    if (!address.starts_with(kScheme)) return false;
    const std::string_view rest = address.substr(kScheme.size());
    const size_t hostEnd = rest.find_first_of("/?#");
    // With no delimiter, hostEnd is npos and the host is all the rest; a slash right after the
    // scheme leaves it empty.
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty()) return false;
    // The unsigned cast lets bytes from 0x80 up pass; as negative chars they would count as
    // control characters.
    for (const char c : address)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;
    return true;
}
