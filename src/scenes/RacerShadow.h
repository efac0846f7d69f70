#pragma once

#include <array>
#include <vector>

#include "platform/render/RenderState.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "scenes/TrackSurface.h"

class SceneAssets;
namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

/// A soft dark blob on the floor under a racer, so that its height over the road reads: it lies
/// on the track's surface under the racer, carried along the sunlight's slant (the higher the
/// racer, the further ahead and to the right), fainter and wider the higher the racer is,
/// and gone once the racer is too high, over a gap, sunk under the surface or hidden. Drawn only:
/// it reads the racer's place when the world is drawn and changes nothing the race sees.
class RacerShadow final : public engine::Behaviour, public engine::DrawListener {
public:
    /// The racer's centre rides this far over the road.
    static constexpr float kRideHeight = 0.4f;
    /// Above this height over the floor the shadow has faded out.
    static constexpr float kFadeHeight = 7.0f;
    /// The blob lies this far over the floor, over what is drawn on it (lines, rails, ice).
    static constexpr float kLift = 0.07f;
    /// How much darker the floor gets under the blob's middle, racer on the road (0..1).
    static constexpr float kDarkness = 0.55f;
    /// The blob grows by this fraction of its size per unit of height.
    static constexpr float kGrowth = 0.1f;
    /// Where the sunlight carries a shadow per unit of height, along x and z: the window's light
    /// falls from above, behind and left, so shadows lie ahead and to the right, where the race
    /// camera sees them beside the racer instead of hidden under it.
    static constexpr float kSlantX = 0.5f;
    static constexpr float kSlantZ = 0.56f;
    /// The racer's middle height over its underside, for the slant of a racer on the road.
    static constexpr float kBodyMiddle = 0.4f;

    engine::Ref<engine::Transform> racer;
    /// The node of the racer's models: while it lives, the shadow shows only while one of them
    /// shows (a model with a VehicleObject shows while its mesh is active; before the level
    /// starts a racer shows none).
    engine::Ref<engine::Transform> models;
    TrackSurface surface;
    /// Node of the blob's rings: moved and shown by this behaviour.
    engine::Ref<engine::Transform> blob;
    /// Concentric rings, outermost first, each a fraction of the darkness: the middle is darkest.
    std::vector<engine::Ref<engine::MeshRenderer>> rings;

    void OnWillDraw() override;

    /// How dark the middle is at `height` over the floor (0 once faded out or below the floor).
    static float DarknessAt(float height);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool ShowsAModel() const;
};

/// A racer's node, and the node of its models (null: it always shows).
struct ShadowCaster {
    engine::Transform* racer = nullptr;
    engine::Transform* models = nullptr;
};

/// A RacerShadow for each racer, on "Shadows" under `parent` (the scenery), finding the floor in
/// `surface`.
void AddRacerShadows(engine::Transform& parent, const TrackSurface& surface, const std::vector<ShadowCaster>& racers,
                     const SceneAssets& assets);
