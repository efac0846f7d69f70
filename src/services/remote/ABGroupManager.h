#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Random.h"
#include "platform/scene/Behaviour.h"
#include "util/Extensions.h"

namespace Velmoran {

/// One variant of an A/B test (scene data).
struct ABVariant {
    std::string variantName;
    /// Lots in the draw; 0 or less takes no part.
    int variantProbability = 0;
    std::string variantValue;
};

/// One named A/B test and its variants (scene data).
struct ABGroup {
    std::string ABGroupName;
    std::vector<ABVariant> abVariants;
};

/// Assigns the player, once and for good, to one variant of each A/B test by a weighted draw
/// stored in the preferences under "AssignedGroup_" and the test's name. One instance lives for
/// the whole run.
class ABGroupManager : public engine::Behaviour {
public:
    static constexpr const char* kAssignedPrefix = "AssignedGroup_";

    static ABGroupManager* Instance;
    std::vector<ABGroup> abGroups;

    /// The player's variant of the test, drawn and stored on the first ask; null for a test no
    /// group carries, a stored name no variant has any more, or a group with no positive weight.
    const ABVariant* GetCurrentABVariant(std::string_view abTestName);

    /// Forward Fisher–Yates with a generator of its own, seeded from the clock.
    template <class List>
    static void Shuffle(List& list) {
        engine::Xoshiro256 generator(Extensions::ClockSeed());
        using std::swap;
        const int n = static_cast<int>(list.size());
        for (int p = 0; p + 1 < n; ++p) swap(list[p], list[engine::Random::Range(generator, p, n)]);
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Velmoran
