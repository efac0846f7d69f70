/*
 * Checks how LocalConsentDialog asks for consent, keeps the answer in Preferences and reports
 * through the callback given to GatherConsent. The settings play the player: they hold the answer
 * and the 0.5 s it takes. A second dialog on the same preferences stands for the next run of the
 * app.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/World.h"
#include "platform/sdk/LocalConsentDialog.h"
#include "platform/sdk/ServiceRecorder.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/storage/Preferences.h"

namespace {

struct ConsentFixture : ::testing::Test {
    engine::World world;
    engine::ServiceContext context{std::make_shared<engine::ServiceRecorder>(),
                                   std::make_shared<engine::ServiceSettingsStore>()};
    int completions = 0;

    void SetUp() override {
        engine::Preferences::OpenInMemory();
        context.settings->Edit().consent.answerSeconds = 0.5;
    }
    void TearDown() override { engine::Preferences::CloseCurrent(); }
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest frame, so 0.4 s gives 24 frames and 1.0 / 60 gives one.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.Tick(1.0 / 60);
    }
};

TEST_F(ConsentFixture, TheFirstRunAsksThePlayerAndALaterRunAnswersAtOnceFromTheKeptAnswer) {
    context.settings->Edit().consent.granted = false;
    {
        engine::LocalConsentDialog dialog(context);
        dialog.GatherConsent([&] { ++completions; });
        EXPECT_TRUE(dialog.DialogShowing());
        Seconds(0.4);
        EXPECT_EQ(completions, 0);
        // Brings the total to 36 frames, past the 30 that the answer takes.
        Seconds(0.2);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(dialog.HasUserConsent());
    }
    context.settings->Edit().consent.granted = true;  // would be the answer if it asked again
    engine::LocalConsentDialog nextRun(context);
    nextRun.GatherConsent([&] { ++completions; });
    EXPECT_FALSE(nextRun.DialogShowing());
    Seconds(1.0 / 60);
    EXPECT_EQ(completions, 2);
    // The kept refusal wins over the setting, which now says yes.
    EXPECT_FALSE(nextRun.HasUserConsent());
}

TEST_F(ConsentFixture, AskingAgainFromTheSettingsCallsTheFlowsCallbackWithTheNewAnswer) {
    context.settings->Edit().consent.granted = false;
    engine::LocalConsentDialog dialog(context);
    dialog.GatherConsent([&] { ++completions; });
    Seconds(0.6);
    ASSERT_FALSE(dialog.HasUserConsent());
    context.settings->Edit().consent.granted = true;
    dialog.ShowConsentDialogAgain();
    Seconds(0.6);
    // The callback from GatherConsent was kept and runs a second time, so it must bear being
    // called more than once.
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(dialog.HasUserConsent());
    EXPECT_EQ(engine::Preferences::Current().GetInt(engine::LocalConsentDialog::kAnswerKey), 1);
}

TEST_F(ConsentFixture, WithoutRememberingEveryRunAsks) {
    context.settings->Edit().consent.remember = false;
    engine::LocalConsentDialog dialog(context);
    dialog.GatherConsent([&] { ++completions; });
    Seconds(0.6);
    // The question was answered, yet nothing was stored, which is why the next dialog has to show
    // itself.
    EXPECT_FALSE(engine::Preferences::Current().HasKey(engine::LocalConsentDialog::kAnswerKey));
    engine::LocalConsentDialog nextRun(context);
    nextRun.GatherConsent([&] { ++completions; });
    EXPECT_TRUE(nextRun.DialogShowing());
}

}  // namespace
