/*
 * Checks that a spectator picks its look and pace on its first run and an animation when the level
 * ends. One test replaces the random source with fixed draws, so each choice is known beforehand.
 * The other seeds the generator, raises the win and loss events on a crowd, and checks the range
 * and variety of the animation numbers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "platform/math/Random.h"
#include "platform/render/Animator.h"
#include "race/Spectator.h"
#include "vehicles/RaceScene.h"

using namespace engine;

namespace {

/// Hands out the given draws in order.
class PinnedDraws final : public RandomSource {
public:
    static constexpr uint64_t kLowest = 0;
    static constexpr uint64_t kHighest = std::numeric_limits<uint64_t>::max();
    /// The draw that an integer range of `count` maps to `index`.
    static uint64_t For(int index, int count) {
        // The 128-bit type holds index * 2^64, and the + 1 steps over the division's rounding
        // down. For(1, 3) is 6148914691236517206, which times 3 just passes 2^64; one less would
        // still fall to index 0. The index must be below count.
        return static_cast<uint64_t>((static_cast<unsigned __int128>(index) << 64) / count) + 1;
    }
    std::vector<uint64_t> draws;
    size_t used = 0;
    // A draw past the end of the list throws, so a figure drawing more often than the case allows
    // fails the test.
    uint64_t Next() override { return draws.at(used++); }
};

struct SpectatorTest : test::RaceScene {
    /// A figure with `looks` looks, the first one shown as authored, and an animator with its "ID".
    Spectator* Figure(int looks) {
        GameObject* o = world->CreateObject("spectator");
        auto* animator = o->AddComponent<Animator>();
        animator->DeclareInteger(Spectator::kAnimationParameter);
        auto* spectator = o->AddComponent<Spectator>();
        // The animator and the looks are filled in after AddComponent, so they must be complete
        // before the first Step.
        spectator->animator = animator;
        for (int i = 0; i < looks; ++i) {
            GameObject* look = world->CreateObject("look", &o->GetTransform());
            look->SetActive(i == 0);
            spectator->skins.emplace_back(look);
        }
        return spectator;
    }
    static std::vector<bool> Shown(const Spectator& s) {
        std::vector<bool> out;
        for (const auto& skin : s.skins) out.push_back(skin->ActiveSelf());
        return out;
    }
    static int Id(const Spectator& s) { return s.animator->GetInteger(Spectator::kAnimationParameter); }
};

TEST_F(SpectatorTest, TheFirstRunShowsTheDrawnLookAndAPaceWithinRange) {
    struct Case {
        uint64_t lookDraw, speedDraw;
        std::vector<bool> shown;
        float speed;
    };
    // The pace runs from 0.8 to 1.3, so the half-way draw For(1, 2) gives 0.8 + 0.5 * 0.5 = 1.05.
    const Case cases[] = {
        {PinnedDraws::For(1, 3), PinnedDraws::kLowest, {false, true, false}, 0.8f},
        {PinnedDraws::For(0, 3), PinnedDraws::kHighest, {true, false, false}, 1.3f},  // look 0 drawn again
        {PinnedDraws::kHighest, PinnedDraws::For(1, 2), {false, false, true}, 1.05f},
    };
    for (const Case& c : cases) {
        PinnedDraws pinned;
        // The order matters: the look is drawn first, then the pace.
        pinned.draws = {c.lookDraw, c.speedDraw};
        Random::ScopedSource pin(pinned);
        Spectator* s = Figure(3);
        Step();
        EXPECT_EQ(Shown(*s), c.shown);
        EXPECT_NEAR(s->animator->Speed(), c.speed, 1e-3f);
        EXPECT_EQ(Id(*s), 0);  // untouched before the end of the level
        Destroy(&s->GetGameObject());
        Step();
    }
}

TEST_F(SpectatorTest, EveryEnabledFigureCheersOneToThreeOnAWinAndMournsMinusOneToMinusFourOnALoss) {
    Random::Seed(7);
    std::vector<Spectator*> crowd;
    for (int i = 0; i < 200; ++i) crowd.push_back(Figure(2));
    Spectator* away = Figure(2);
    // Disabled before its first frame, so neither event may reach it.
    away->SetEnabled(false);
    Step();

    // The same crowd sees both events, so the loss must replace the numbers left by the win.
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        if (win)
            EventManager::LevelManagerWin.Raise();
        else
            EventManager::LevelManagerLose.Raise();
        std::map<int, int> seen;
        for (const Spectator* s : crowd) ++seen[Id(*s)];
        const int lowest = win ? 1 : -4, highest = win ? 3 : -1;
        for (auto [id, count] : seen) {
            EXPECT_GE(id, lowest);
            EXPECT_LE(id, highest);
        }
        // A win has 3 - 1 + 1 = 3 numbers and a loss -1 + 4 + 1 = 4; 200 figures leave practically
        // no chance of missing one.
        EXPECT_EQ(seen.size(), size_t(highest - lowest + 1));  // every animation comes up
        EXPECT_EQ(Id(*away), 0);
    }
}

}  // namespace
