#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"

class Platform;
namespace engine {
class Transform;
}

/// The authoring record of a level's track: one start platform, a player lane and an enemy
/// lane, one finish platform. It has no behaviour; while racing only the number of player
/// platforms is read (by the perfect bonus).
class PlatformCreator : public engine::Component {
public:
    std::vector<engine::Prefab> platformPrefabs;
    engine::Ref<Platform> startPlatform;
    std::vector<engine::Ref<Platform>> playerPlatforms;
    std::vector<engine::Ref<Platform>> enemyPlatforms;
    engine::Ref<Platform> finishPlatform;
    engine::Ref<engine::Transform> startParent;
    engine::Ref<engine::Transform> playerParent;
    engine::Ref<engine::Transform> enemyParent;
    engine::Ref<engine::Transform> finishParent;
    int32_t randomPlatformCount = 0;
    int32_t randomVehicleTypeCount = 0;
    std::vector<engine::Prefab> allPlatfromPrefabs;
};
