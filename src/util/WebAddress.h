#pragma once

#include <string_view>

/// The one kind of address the game hands to the system's browser: "https://" followed by a host,
/// without spaces or control characters. The shops and the review prompt share it.
bool IsWebAddress(std::string_view address);
