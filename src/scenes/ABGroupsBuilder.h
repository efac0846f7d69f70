#pragma once

#include <vector>

struct ABGroupContent;
namespace Velmoran {
class ABGroupManager;
}

/// The run's A/B test groups from the content (game.json's `abGroups`): one ABGroupManager,
/// kept across scene loads, that draws and keeps each player's variants.
Velmoran::ABGroupManager* BuildABGroupManager(const std::vector<ABGroupContent>& groups);
