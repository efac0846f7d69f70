/*
 * Picks a variant by a lottery and makes the pick permanent. A query looks for the test by name,
 * answers from the stored name if there is one, and otherwise draws, stores and returns a variant.
 * The returned pointers point into abGroups, so they hold only while those vectors are unchanged.
 */
#include "services/remote/ABGroupManager.h"

#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "services/PublisherInstance.h"

namespace Velmoran {

ABGroupManager* ABGroupManager::Instance = nullptr;

void ABGroupManager::OnCreate() { ClaimInstance(Instance, *this); }

void ABGroupManager::OnDestroy() { ReleaseInstance(Instance, *this); }

const ABVariant* ABGroupManager::GetCurrentABVariant(std::string_view abTestName) {
    ABGroup* group = nullptr;
    for (ABGroup& g : abGroups)
        if (g.ABGroupName == abTestName) {
            group = &g;
            break;
        }
    if (!group) return nullptr;

    engine::Preferences& prefs = engine::Preferences::Current();
    const std::string key = kAssignedPrefix + group->ABGroupName;
    // A stored name settles the matter even when its variant is gone: the answer is then null, and
    // no new draw moves the player to another variant.
    if (prefs.HasKey(key)) {
        const std::string assigned = prefs.GetString(key);
        for (const ABVariant& v : group->abVariants)
            if (v.variantName == assigned) return &v;
        return nullptr;
    }

    // One lot per unit of weight; weights adding up beyond this are a typing error in the scene
    // (a million lots would still draw correctly, at a cost of megabytes for one draw).
    constexpr long long kMaxLots = 1 << 20;
    // Summed in 64 bits so that large int weights cannot overflow before the limit is checked.
    // Negative weights count as 0, matching the lot loop below, which adds nothing for them.
    long long total = 0;
    for (const ABVariant& v : group->abVariants) total += v.variantProbability > 0 ? v.variantProbability : 0;
    if (total > kMaxLots) {
        engine::Log::Error("A/B test '" + group->ABGroupName + "': the weights add up to " + std::to_string(total) +
                           ", more than " + std::to_string(kMaxLots) + "; nothing drawn");
        return nullptr;
    }
    // Holds variant indices, each repeated by its weight: weights 1, 0 and 3 give 0, 2, 2, 2, so
    // the third variant wins three times in four.
    std::vector<int> lots;
    lots.reserve(static_cast<size_t>(total));
    for (size_t i = 0; i < group->abVariants.size(); ++i)
        for (int n = 0; n < group->abVariants[i].variantProbability; ++n) lots.push_back(static_cast<int>(i));
    if (lots.empty()) {
        engine::Log::Error("A/B test '" + group->ABGroupName + "' has no variant with a positive weight; nothing drawn");
        return nullptr;
    }
    Shuffle(lots);
    const ABVariant& chosen = group->abVariants[lots[engine::Random::Range(0, static_cast<int>(lots.size()))]];
    prefs.SetString(key, chosen.variantName);
    return &chosen;
}

}  // namespace Velmoran
