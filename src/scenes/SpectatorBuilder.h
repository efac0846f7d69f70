#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/render/RenderState.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class SceneAssets;
class Spectator;
struct BuiltTrack;
namespace engine {
class Animator;
class Transform;
}  // namespace engine

/// Where the crowd stands. Both sides of the track, beyond the scenery: dense rows along the
/// start and the finish (where the race is decided and the reactions are seen), and small
/// groups along the lanes in between, on the verges or, beside water and gaps, on raised decks.
namespace crowd {
/// Distance of a row's centre from the track's middle line, units (the scenery stands up to 8).
inline constexpr float kSide = 10.5f;
/// Between two figures of a row or group, units.
inline constexpr float kSpacing = 1.7f;
/// Figures per group along the lanes, and the distance between groups' first figures.
inline constexpr int kGroupSize = 3;
inline constexpr float kGroupSpacing = 22.0f;
/// Looks per figure, each from one character's colours.
inline constexpr int kLooks = 3;
/// Height of a stand over what carries it (the verge, or a deck beside water or a gap), and
/// its width across the track; the figures stand on it.
inline constexpr float kStandHeight = 0.3f;
inline constexpr float kStandWidth = 1.4f;
}  // namespace crowd

/// Builds "Spectators" in the current world: every figure a Spectator with an Animator whose
/// integer "ID" picks the end-of-level reaction (1 to 3 cheer, −1 to −4 mourn; states "Win1" …
/// "Lose4"), kLooks looks in the content's character colours (skin for the head, outfit for the
/// torso and arms), and a SpectatorPose that moves it as its animator plays. Figures face the
/// track, turned a little toward the oncoming racers. Fixed places and looks, so every build of
/// a level looks the same (which look shows is the Spectator's own draw).
/// Each figure's root (its place, animator, pose and Spectator: all the game reads) is made
/// now; the stands, their decks and the figures' bodies, faces and looks at the first frame that
/// draws the world (see CrowdFigures), so a world nothing draws never makes them.
/// Returns the figures, in building order.
std::vector<Spectator*> BuildSpectators(const BuiltTrack& track, const SceneAssets& assets);

/// On the crowd's root: makes the stands (and the decks under those beside water or a gap) and
/// every figure's body (legs, hair and eyes, and its looks under it, the one its Spectator drew
/// shown and made) just before the world is first drawn. Until then the crowd is its figures'
/// roots alone, and a figure torn down first is never made.
class CrowdFigures final : public engine::Behaviour, public engine::DrawBuilder {
public:
    /// What the figures are made of; made by BuildSpectators.
    struct Plan;

    CrowdFigures();
    ~CrowdFigures() override;

    /// The figures, in building order (which picks each one's hair and looks), and what the
    /// crowd is made of.
    void Prepare(std::vector<engine::Ref<Spectator>> figures, std::unique_ptr<const Plan> plan);

    void BuildForDrawing() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Ref<Spectator>> figures;
    std::unique_ptr<const Plan> plan;
    bool made = false;
};

/// Poses a figure from its animator's state and clock whenever the world is drawn: an idle bob,
/// three cheers (jumping with arms up, waving, pumping fists) and four sorrows (slumping, shaking
/// the head, hands on the head, stamping). The animator's speed sets the pace. The pose depends
/// on nothing but the animator, so a world nobody draws (a headless run) never moves the crowd.
class SpectatorPose final : public engine::Behaviour, public engine::DrawListener {
public:
    /// The poses, in the order of the animator's states.
    enum class Motion { Idle, Jump, Wave, Pump, Slump, Shake, HandsOnHead, Stamp };
    /// The animator state that plays `motion` ("Idle", "Win1".."Win3", "Lose1".."Lose4").
    static const char* StateName(Motion motion);

    engine::Ref<engine::Animator> animator;
    /// Moved and turned as a whole; its rest pose is the identity at the origin of the figure.
    /// Made with the figure's body, when its world is first drawn; nothing moves before.
    engine::Ref<engine::Transform> body;
    /// Every made look's left and right arm (each a child of its look's node), swung about the
    /// look's shoulders; only the shown look's arms move. A look is made when first shown.
    std::vector<std::array<engine::Ref<engine::Transform>, 2>> arms;

    /// The motion its animator plays now: what the figure shows when next drawn.
    Motion CurrentMotion() const;

    void OnWillDraw() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Follow(const std::string& state);

    Motion motion = Motion::Idle;
    std::string playing = "Idle";
    /// Index in `arms` of the look on show, found at each change of state.
    size_t shownLook = 0;
};
