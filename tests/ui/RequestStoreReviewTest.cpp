/*
 * Checks how the store review prompt answers its buttons and what remains stored afterwards.
 * Picking stars changes the display and the selected count, submitting or declining marks the
 * record as answered and saves it, and cancelling just hides the panel. That mark later keeps
 * ShouldOpenStoreReview from asking again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/GameData.h"
#include "core/GameManagerStates.h"
#include "core/SaveManager.h"
#include "platform/app/Application.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Preferences.h"
#include "scenes/SettingsBuilder.h"
#include "ui/RequestStoreReview.h"

namespace {

/// The prompt as the level scene builds it, shown, on a record in a store in memory.
struct RequestStoreReviewTest : ::testing::Test {
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    RequestStoreReview* review = nullptr;
    GameData data;

    void SetUp() override {
        engine::Preferences::OpenInMemory();
        // Makes the objects created below belong to this world.
        engine::World::BuildScope scope(*world);
        review = BuildStoreReview(engine::GameObject::Create("Canvas")->GetTransform());
        review->gameData = &data;
        review->OpenClosePanel(true);
    }
    void TearDown() override {
        // The world goes before the store closes, so its objects still have one while they are
        // destroyed.
        world.reset();
        engine::Preferences::CloseCurrent();
    }
    int Lit() const {
        int lit = 0;
        for (const auto& star : review->starts) lit += star->ActiveSelf() ? 1 : 0;
        return lit;
    }
    bool Shown() const { return review->android_panel->ActiveSelf(); }
    static bool Saved() {
        // Loads into a record of its own, so the answer comes from the store and not from the copy
        // in memory.
        GameData stored;
        SaveManager::Load(stored);
        return stored.requestReview;
    }
};

TEST_F(RequestStoreReviewTest, TheStarsLightUpToThePickedCount) {
    ASSERT_EQ(review->starts.size(), 5u);
    // The counts go down as well as up, so stars lit by an earlier pick must go out again: after
    // 5, picking 1 leaves one.
    for (int id : {3, 0, 5, 1}) {
        review->OPENSTAR(id);
        EXPECT_EQ(review->selectedStar, id);
        EXPECT_EQ(Lit(), id) << id;
        if (id > 0) {
            EXPECT_TRUE(review->starts[static_cast<size_t>(id - 1)]->ActiveSelf()) << "lit from the first";
        }
    }
}

TEST_F(RequestStoreReviewTest, SubmitAnswersForGoodAndOpensTheStorePageWhateverTheStars) {
    // A single star takes the same way to the store page as a full rating would.
    review->OPENSTAR(1);
    review->SUBMIT();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(data.requestReview);
    EXPECT_TRUE(Saved()) << "saved";
    EXPECT_EQ(engine::Application::LastOpenedURL(), engine::Application::StorePage());
    EXPECT_TRUE(engine::Application::StorePage().starts_with("https://"));
    EXPECT_TRUE(engine::Application::StorePage().ends_with(engine::Application::Identifier()));
}

TEST_F(RequestStoreReviewTest, NoThanksAnswersForGoodAndCancelOnlyCloses) {
    data.playGameCount = 11;
    review->CANCEL();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(data.requestReview);
    EXPECT_FALSE(Saved()) << "nothing saved";
    // Cancelled at 11, the prompt comes again at 21 ...
    EXPECT_TRUE(ShouldOpenStoreReview(21, data.requestReview, true));

    // Opened again because CANCEL hid the panel; otherwise the check after NOTHANKS would prove
    // nothing.
    review->OpenClosePanel(true);
    review->NOTHANKS();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(data.requestReview);
    EXPECT_TRUE(Saved());
    // ... but not once it was answered.
    EXPECT_FALSE(ShouldOpenStoreReview(21, data.requestReview, true));
}

}  // namespace
