/*
 * Shows the consent screen over a game button and presses its choices, first alone and then as the
 * presenter of LocalConsentDialog. The base fixture builds a world, the screen and a full-size
 * button, and records answers and game presses in its fields. The second fixture adds a service
 * context, so a press can be followed from the button through the dialog to the stored preference.
 * A press takes the screen down at once, while the dialog's own callbacks are looked for only
 * after the world has ticked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/app/Application.h"
#include "platform/render/RenderState.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/sdk/LocalConsentDialog.h"
#include "platform/sdk/ServiceRecorder.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/ConsentScreen.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// A screen with one game button filling it, as the start screen lies under the first-run dialog.
struct ConsentScreenScene : ::testing::Test {
    World world;
    // Declared after world because it is built from it; members are destroyed in reverse order, so
    // the screen also goes first.
    ConsentScreen screen{world};
    Button* gameButton = nullptr;
    int gamePresses = 0;
    // Gathers one entry per callback, so a doubled answer shows as a longer list instead of
    // overwriting the first.
    std::vector<bool> answers;

    void SetUp() override {
        Preferences::OpenInMemory();
        RenderState::Of(world).SetScreenSize(360, 640);
        Canvas* canvas = Canvas::Create("Game");
        RectTransform* rect = CreateUiNode("Start", &canvas->GetTransform());
        // Anchors at opposite corners with a zero size delta stretch the button over the whole
        // canvas, so a point the dialog left open would land on it.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        rect->GetGameObject().AddComponent<Image>();
        gameButton = rect->GetGameObject().AddComponent<Button>();
        gameButton->onClick.AddListener([this] { ++gamePresses; });
    }
    void TearDown() override {
        // The override is static and would outlive the fixture, so it is cleared even for tests
        // that never set it.
        Application::SetReachabilityOverride(std::nullopt);
        Preferences::CloseCurrent();
    }
    void Frames(double seconds) {
        // Adding 0.5 rounds to the nearest tick count before the cast cuts off the fraction: 0.6 s
        // gives 36 ticks, even if the division comes out slightly under 36.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) world.Tick(kFrame);
    }
    void ShowDialog() {
        screen.PresentDialog([this](bool granted) { answers.push_back(granted); });
    }
    static bool Press(Button* button) { return button && UiInput::PressButton(*button); }
};

TEST_F(ConsentScreenScene, CoversTheGameSoOnlyItsTwoChoicesTakeAPress) {
    ShowDialog();
    ASSERT_TRUE(screen.IsShowing());
    EXPECT_EQ(screen.Showing(), "dialog");
    UiSystem& ui = UiSystem::Of(world);
    // On the 360 by 640 screen this point is centred across and 20 from the top edge, where the
    // game button lies underneath.
    EXPECT_EQ(ui.ControlAt({180, 620}), nullptr) << "the backdrop swallows a press beside the card";
    EXPECT_FALSE(Press(gameButton));
    EXPECT_EQ(gamePresses, 0);
    for (Button* choice : {screen.GrantButton(), screen.RefuseButton()}) {
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(ui.ControlAt(choice->GetRectTransform()->ScreenCenter()), choice);
    }
}

// Phone and tablet windows: the card, its title, its text and both choices lie on the screen, the
// choices under the text and apart from each other, the accepting one on top.
TEST_F(ConsentScreenScene, EveryPartIsOnScreenAndApartAtPhoneAndTabletShapes) {
    // The first entry names the pair type; the bare braces after it are converted to that type.
    for (auto [width, height] : {std::pair{360, 640}, {1080, 1920}, {600, 800}, {1536, 2048}, {640, 480}}) {
        RenderState::Of(world).SetScreenSize(width, height);
        for (bool form : {false, true}) {
            if (form) screen.PresentPrivacyOptions(true, [](bool) {});
            else ShowDialog();
            const Rect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
            const Rect yes = screen.GrantButton()->GetRectTransform()->ScreenRect();
            const Rect no = screen.RefuseButton()->GetRectTransform()->ScreenRect();
            // The card is reached as the parent of the accepting button and the text by the name
            // "Body", so changing that hierarchy in the screen breaks this test.
            const Transform* card = screen.GrantButton()->GetTransform().Parent();
            const Rect cardRect = card->GetGameObject().GetComponent<RectTransform>()->ScreenRect();
            const Rect body = card->Find("Body")->GetGameObject().GetComponent<RectTransform>()->ScreenRect();
            for (const Rect& r : {cardRect, yes, no, body}) {
                EXPECT_TRUE(whole.Contains(r.Min()) && whole.Contains(r.Max())) << width << "x" << height;
            }
            // Screen y grows upwards, so the higher button's lowest edge must exceed the lower
            // button's highest edge; touching edges fail.
            EXPECT_GT(yes.YMin(), no.YMax()) << "ACCEPT stands above DECLINE, apart, " << width << "x" << height;
            EXPECT_GT(body.YMin(), yes.YMax()) << "the text ends above the choices, " << width << "x" << height;
            // Readable: the text's letters are at least 14 pixels tall on every shape.
            const Text* text = card->Find("Body")->GetGameObject().GetComponent<Text>();
            // The font size is scaled by the text area's height on screen: size 28 in an area 250
            // pixels tall gives 28 * 250 / 500 = 14, which just passes.
            EXPECT_GE(text->FontSize() * body.height / 500.0f, 14.0f) << width << "x" << height;
            // Takes the screen down without a press, so the next form or size is laid out from a
            // fresh presentation.
            screen.Withdraw();
        }
    }
}

TEST_F(ConsentScreenScene, AChoiceTakesTheScreenDownAndAnswersOnce) {
    for (bool accept : {true, false}) {
        answers.clear();
        ShowDialog();
        Button* choice = accept ? screen.GrantButton() : screen.RefuseButton();
        // Both buttons are looked up while the dialog is up, so the late press below goes to the
        // choice that was really on offer.
        Button* other = accept ? screen.RefuseButton() : screen.GrantButton();
        ASSERT_TRUE(Press(choice));
        EXPECT_FALSE(screen.IsShowing());
        EXPECT_FALSE(Press(other)) << "the screen took a second answer";
        // Compared after the second press, so the list must hold one entry with the right value.
        // The braces make a one-element list, not a list of that length.
        EXPECT_EQ(answers, std::vector<bool>{accept});
        Frames(kFrame);
        EXPECT_TRUE(Press(gameButton)) << "the game takes presses again";
    }
}

TEST_F(ConsentScreenScene, TheFormShowsTheAnswerInForce) {
    for (bool granted : {true, false}) {
        screen.PresentPrivacyOptions(granted, [](bool) {});
        EXPECT_EQ(screen.Showing(), "privacy options");
        const Transform* card = screen.GrantButton()->GetTransform().Parent();
        const std::string& body = card->Find("Body")->GetGameObject().GetComponent<Text>()->GetText();
        // "NOT ALLOWED" contains "ALLOWED", so a plain search would match both texts. The leading
        // line break ties the granted case to a line that starts with the word.
        EXPECT_NE(body.find(granted ? "\nALLOWED" : "NOT ALLOWED"), std::string::npos) << body;
        screen.Withdraw();
    }
}

// The local consent stand-in with the screen as its presenter: the player's press is the answer.
struct ConsentStandInOnScreen : ConsentScreenScene {
    ServiceContext context{std::make_shared<ServiceRecorder>(), std::make_shared<ServiceSettingsStore>()};
    int completions = 0;
    void SetUp() override {
        // The override replaces the base version, so the base must be called here or there would
        // be no preferences and no game button.
        ConsentScreenScene::SetUp();
        // What the settings would answer headless: the opposite of what the tests press.
        context.settings->Edit().consent.answerSeconds = 0.5;
    }
};

TEST_F(ConsentStandInOnScreen, TheFirstRunDialogWaitsForThePlayerAndKeepsTheirAnswer) {
    for (bool accept : {true, false}) {
        // The previous round stored its answer under this key; deleting it makes each round a
        // first run.
        Preferences::Current().DeleteKey(LocalConsentDialog::kAnswerKey);
        // Set against the coming press, so an answer taken from the settings instead of the player
        // would fail the HasUserConsent check.
        context.settings->Edit().consent.granted = !accept;
        completions = 0;
        LocalConsentDialog dialog(context);
        dialog.SetPresenter(&screen);
        dialog.GatherConsent([&] { ++completions; });
        ASSERT_TRUE(screen.IsShowing());
        // Four times the 0.5 s of answerSeconds, ample time for a timed answer to show itself.
        Frames(2.0);
        EXPECT_EQ(completions, 0) << "the dialog answered by itself";
        ASSERT_TRUE(Press(accept ? screen.GrantButton() : screen.RefuseButton()));
        EXPECT_EQ(completions, 0) << "the answer comes on the next frame, as the package's callbacks do";
        Frames(kFrame);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(dialog.HasUserConsent(), accept);
        EXPECT_FALSE(dialog.DialogShowing());
        EXPECT_EQ(Preferences::Current().GetInt(LocalConsentDialog::kAnswerKey), accept ? 1 : 0);
        dialog.SetPresenter(nullptr);
    }
}

TEST_F(ConsentStandInOnScreen, ThePrivacyFormTakesANewAnswerOnlineAndIsNotShownOffline) {
    LocalConsentDialog dialog(context);
    dialog.SetPresenter(&screen);
    dialog.GatherConsent([&] { ++completions; });
    ASSERT_TRUE(Press(screen.GrantButton()));
    Frames(kFrame);
    ASSERT_TRUE(dialog.HasUserConsent());

    std::vector<bool> closed;
    Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    dialog.ShowPrivacyOptionsForm([&](bool shown) { closed.push_back(shown); });
    ASSERT_EQ(screen.Showing(), "privacy options");
    ASSERT_TRUE(Press(screen.RefuseButton()));
    Frames(kFrame);
    // The callback's flag tells whether the form was shown, not what was chosen: it is true here
    // although the player refused.
    EXPECT_EQ(closed, std::vector<bool>{true});
    EXPECT_FALSE(dialog.HasUserConsent());
    EXPECT_EQ(Preferences::Current().GetInt(LocalConsentDialog::kAnswerKey), 0);
    EXPECT_EQ(completions, 1) << "the form does not run the flow's callback again";

    Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    dialog.ShowPrivacyOptionsForm([&](bool shown) { closed.push_back(shown); });
    EXPECT_FALSE(screen.IsShowing()) << "offline, the form cannot load";
    // 36 ticks, a little past the 0.5 s of answerSeconds, before the callback's false is expected.
    Frames(0.6);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(closed, (std::vector<bool>{true, false}));
    dialog.SetPresenter(nullptr);
}

TEST_F(ConsentStandInOnScreen, AStandInGoingAwayTakesItsDialogDownWithoutAnAnswer) {
    {
        LocalConsentDialog dialog(context);
        // The presenter stays set to the end of the block, so it is the dialog's destructor that
        // has to take the screen down.
        dialog.SetPresenter(&screen);
        dialog.GatherConsent([&] { ++completions; });
        ASSERT_TRUE(screen.IsShowing());
    }
    EXPECT_FALSE(screen.IsShowing());
    Frames(1.0);
    EXPECT_EQ(completions, 0);
}

}  // namespace
