#pragma once

#include <string_view>

/// The publisher's social-video profile, opened outside the game to unlock its drivers.
/// Only an "https://" address with a host is opened (through the application's URL opener, which
/// starts the system's browser from an argument list); any other is refused with a logged error.
/// Returns whether the page was handed to the opener.
bool OpenSocialVideoPage(std::string_view address);

/// "https://" followed by a host: what the content checker and the opener accept.
bool IsSocialVideoAddress(std::string_view address);
