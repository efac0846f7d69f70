#pragma once

#include <string_view>
#include <vector>

#include "content/Content.h"

/// Scenery pieces by name, built of primitives: "paint" parts take the terrain's decoration
/// colour. Empty for a name that is no decoration.
std::vector<ModelPart> DecorationParts(std::string_view name);
bool IsDecoration(std::string_view name);
/// The names, for messages: "rock, tree, …".
std::string_view DecorationNames();
