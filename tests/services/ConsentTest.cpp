/*
 * Follows a consent answer from the dialog flow to the manager's static state, to the event
 * listeners and to the buttons that reopen the dialog or open a link. The fixture listens to the
 * consent event and keeps a copy of each record it hears. Since the state and the event are
 * static, they outlive a world, so listeners are removed and state is reset by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PublisherFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/consent/ManageDataButton.h"
#include "services/consent/URLButton.h"

namespace {

using Velmoran::GDPR::ConsentInfo;
using Velmoran::GDPR::ConsentState;
using Velmoran::GDPR::GdprConsentManager;

struct ConsentTest : test::PublisherFixture {
    std::vector<ConsentInfo> heard;
    void Hear(const ConsentInfo& info) { heard.push_back(info); }
    void SetUp() override {
        PublisherFixture::SetUp();
        GdprConsentManager::OnGdprConsentVerified.Add(this, &ConsentTest::Hear);
    }
    void TearDown() override {
        // The event holds a pointer to this fixture, so the listener must go before the fixture is
        // destroyed.
        GdprConsentManager::OnGdprConsentVerified.Remove(this, &ConsentTest::Hear);
        PublisherFixture::TearDown();
    }
};

TEST_F(ConsentTest, BothConsentsReadGrantedUntilTheFlowFinishesThenFollowTheAnswer) {
    for (bool granted : {false, true}) {
        // Three things would carry the first round's answer into the second: the static state, the
        // preferences and the old manager in its world. All are cleared, and the old world is
        // destroyed before its successor is constructed.
        GdprConsentManager::ResetConsentState();
        engine::Preferences::Current().DeleteAll();  // the package would answer from its kept answer
        heard.clear();
        world.reset();
        world = std::make_unique<engine::World>();
        Settings().consent.granted = granted;
        Add<GdprConsentManager>("GdprConsentManager");
        Seconds(0.9);
        // This holds in the round with the answer no as well: before the flow finishes, the
        // unanswered state reads as granted.
        EXPECT_TRUE(GdprConsentManager::HasAnalyticsConsent());
        EXPECT_TRUE(GdprConsentManager::HasAdvertisementConsent());
        EXPECT_FALSE(GdprConsentManager::IsGDPRVerified);
        ASSERT_TRUE(RunUntil([] { return GdprConsentManager::IsGDPRVerified; }));
        const ConsentInfo& info = GdprConsentManager::GetConsentInfo();
        EXPECT_EQ(info.ConsentState, ConsentState::DoesNotApply);
        EXPECT_TRUE(info.ConsentVerified);
        EXPECT_EQ(info.AnalyticsConsentGiven, granted);
        EXPECT_EQ(info.AdvertiseConsentGiven, granted);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].AnalyticsConsentGiven, granted);
    }
}

TEST_F(ConsentTest, ANewAnswerFromTheSettingsRaisesTheEventAgainWithAFreshRecord) {
    Settings().consent.granted = false;
    Add<GdprConsentManager>("GdprConsentManager");
    ASSERT_TRUE(RunUntil([] { return GdprConsentManager::IsGDPRVerified; }));
    // The next record has to follow the new answer alone, whatever this toggle left in the current
    // one.
    GdprConsentManager::ToggleAnalyticsConsent();  // a change to the record made in between
    Settings().consent.granted = true;
    auto* manage = Add<engine::Button>("ManageData");
    manage->GetGameObject().AddComponent<Velmoran::GDPR::ManageDataButton>();
    Frames(1);
    manage->onClick.Invoke();
    ASSERT_TRUE(RunUntil([&] { return heard.size() == 2; }));
    EXPECT_TRUE(heard[1].AnalyticsConsentGiven);
    EXPECT_TRUE(heard[1].AdvertiseConsentGiven);
    EXPECT_EQ(Count("consent", "ShowConsentDialogAgain"), 1u);
}

TEST_F(ConsentTest, ALaterCopyOfTheManagerRunsNoSecondFlow) {
    Add<GdprConsentManager>("GdprConsentManager");
    Add<GdprConsentManager>("GdprConsentManager copy");
    Seconds(2);
    EXPECT_EQ(Count("consent", "GatherConsent"), 1u);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ConsentTest, ALinkButtonOpensItsTextWithoutTheSurroundingSpace) {
    engine::GameObject* object = engine::GameObject::Create("Privacy");
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<engine::Text>(" \t https://example.org/privacy \n");
    object->AddComponent<Velmoran::GDPR::URLButton>();
    // Switching the object off and on enables the button component a second time, which must not
    // register another click listener.
    object->SetActive(false);
    object->SetActive(true);
    button->onClick.Invoke();
    EXPECT_EQ(engine::Application::LastOpenedURL(), "https://example.org/privacy");
    EXPECT_EQ(button->onClick.ListenerCount(), 1u) << "enabling again adds no second opener";
}

}  // namespace
