#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"

class GameManager;
namespace engine {
class Transform;
}

/// The bonus road behind the finish, built when the game hands out its references: one segment
/// per platform of the player's track, the last from the end template, each labelled with the
/// multiplier a racer that stops there is paid ("PERFECT X2", "PERFECT X3", …).
class PerfectPlatform : public engine::Behaviour {
public:
    /// Distance of the first segment from the road's origin, and between segments (along +z).
    static constexpr float kFirstSegmentZ = 15.0f;
    static constexpr float kSegmentSpacing = 10.0f;

    /// An ordinary segment (carries a PerfectPlatfromObject).
    engine::Prefab perfectPlatformPrefab;
    /// The last segment.
    engine::Prefab perfectPlatfromEndPrefab;
    /// n: platforms on the player's track.
    int playerPlatformCount = 0;
    /// The segments' nodes in road order.
    std::vector<engine::Ref<engine::Transform>> platfroms;
    /// One colour per segment: the perfect manager's meter colours, taken at set-up, so segment i
    /// and meter cell i share a colour. A shorter list is reused from its start (cyclically).
    std::vector<engine::Color> colors;

    void SetVariable(GameManager* gm);
    /// n − 1 ordinary segments and the end segment under this node, at z = 15, 25, … Needs the
    /// scene's PlatformCreator (without one, or with no player platforms, no road is built and
    /// the error is logged).
    void CreatePerfectRoad();

    /// "PERFECT X" followed by `multiplier`.
    static std::string Label(int multiplier);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
