#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

/// One figure of the crowd along the track. At its first run it shows one of its looks, drawn
/// uniformly (the first look is hidden unless drawn), and plays at its own pace, drawn from
/// kMinSpeed to kMaxSpeed. When the level ends it switches its animator's integer "ID" to a win
/// animation (1 to 3) or a lose animation (−1 to −4), each drawn uniformly; never 0.
class Spectator : public engine::Behaviour {
public:
    static constexpr const char* kAnimationParameter = "ID";
    static constexpr int kWinAnimations = 3;
    static constexpr int kLoseAnimations = 4;
    static constexpr float kMinSpeed = 0.8f;
    static constexpr float kMaxSpeed = 1.3f;

    engine::Ref<engine::Animator> animator;
    /// Alternative looks; exactly one is shown after the first run.
    std::vector<engine::Ref<engine::GameObject>> skins;
    /// How many looks a figure has whose looks are made later (when first drawn): with `skins`
    /// still empty at the first run, the look is drawn from these and shown once they are made.
    int lookCount = 0;
    /// The look drawn at the first run (an index in `skins`), −1 before it.
    int ShownLook() const { return shownLook; }

    /// The player won.
    void Win();
    /// The player lost.
    void Lose();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void SetAnimation(int id);

    int shownLook = -1;
};
