#pragma once

#include <string_view>

/// What a terrain draws on its own floor to read as itself (content/README.md, "Dressings"):
/// lane lines, stones, waves, clouds in a gap, kerbs, rails and so on, by name.
bool IsDressing(std::string_view name);
/// The names, for messages: "dashes, stones, …".
std::string_view DressingNames();
