/*
 * Checks the widgets' own rules without painting anything: slider and dropdown values stay in
 * range, fills follow their slider, best fit picks a font size, text wraps and loses its tags, and
 * an input field filters what is typed. Tests that need widgets build a UiScene, call the widget
 * directly or through UiInput, and read its state back. Several run a table of steps on one
 * widget, where a step starts from what the previous ones left, so their order matters. Text
 * metrics are shared by the whole process, so a test that installs its own has to put the default
 * back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

using namespace engine;

namespace {

// Runs one slider through a chain of range and value changes. When the limits cross, the minimum
// wins: with a minimum of 5, a maximum of 3 gives 5, and so does setting 4. Once the range is in
// order again the value stays at 5 rather than going back to an earlier one.
TEST(Slider, ValueStaysInRangeThroughEveryChange) {
    test::UiScene ui;
    auto* slider = CreateUiNode("meter", ui.Root())->GetGameObject().AddComponent<Slider>();
    std::vector<float> notified;
    // Listening starts before the first step, so a needless notification from a mere range change
    // would show up in the list too.
    slider->onValueChanged.AddListener([&](float v) { notified.push_back(v); });
    struct Step {
        const char* what;
        std::function<void()> change;
        float value;
    };
    const Step steps[] = {
        {"a wider range keeps the value", [&] { slider->SetMaxValue(120.5f); }, 0},
        {"above the maximum", [&] { slider->SetValue(200); }, 120.5f},
        {"a minimum below the value", [&] { slider->SetMinValue(5); }, 120.5f},
        {"a maximum below the value pulls it down", [&] { slider->SetMaxValue(100); }, 100},
        {"minimum above maximum: the minimum", [&] { slider->SetMaxValue(3); }, 5},
        {"a set while reversed still gives the minimum", [&] { slider->SetValue(4); }, 5},
        {"the range restored", [&] { slider->SetMaxValue(10); }, 5},
        {"below the minimum", [&] { slider->SetValue(-4); }, 5},
        {"a lower minimum keeps the value", [&] { slider->SetMinValue(-10); }, 5},
        {"inside", [&] { slider->SetValue(-4); }, -4},
        {"a minimum above the value pushes it up", [&] { slider->SetMinValue(-2); }, -2},
        {"not a number", [&] { slider->SetValue(std::numeric_limits<float>::quiet_NaN()); }, -2},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_FLOAT_EQ(slider->Value(), s.value) << s.what;
    }
    // Listeners saw each change of the stored value, and only those.
    EXPECT_EQ(notified, (std::vector<float>{120.5f, 100, 5, -4, -2}));

    // Step by step towards 6 with a maximum of 5 (as a tween does): never above, ends at 5.
    slider->SetMinValue(0);
    slider->SetMaxValue(5);
    // Steps of 0.25 are exact in binary, so the loop really reaches 6. The last four sets, 5.25 to
    // 6, lie above the maximum and must leave the value at 5.
    for (float v = 0; v <= 6.0f; v += 0.25f) {
        slider->SetValue(v);
        EXPECT_LE(slider->Value(), 5.0f);
    }
    EXPECT_FLOAT_EQ(slider->Value(), 5.0f);
}

TEST(Slider, WholeNumbersRoundHalfToEven) {
    test::UiScene ui;
    auto* slider = CreateUiNode("s", ui.Root())->GetGameObject().AddComponent<Slider>();
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // 2.5 and 3.5 both lie halfway and go to the even neighbour, 2 and 4; rounding halves up would
    // give 3 for the first. 11 is brought back to the maximum of 10.
    for (auto [in, out] : {std::pair{2.5f, 2.0f}, {3.5f, 4.0f}, {2.6f, 3.0f}, {9.7f, 10.0f}, {11.0f, 10.0f}}) {
        slider->SetValue(in);
        EXPECT_FLOAT_EQ(slider->Value(), out) << in;
    }
    // In whole-number mode the limits are rounded as well, so 7.6 is stored as 8.
    slider->SetMaxValue(7.6f);
    EXPECT_FLOAT_EQ(slider->MaxValue(), 8.0f);
}

TEST(Slider, FillFollowsTheValue) {
    test::UiScene ui;
    RectTransform* root = CreateUiNode("bar", ui.Root(), {400, 40});
    auto* slider = root->GetGameObject().AddComponent<Slider>();
    // With a size of zero, the fill's rectangle is just what its anchors span, so the width
    // measured below comes from the slider alone.
    RectTransform* fill = CreateUiNode("fill", &root->GetTransform(), {0, 0});
    slider->SetMinValue(100);
    slider->SetMaxValue(300);
    slider->SetFillRect(fill);
    slider->SetValue(150);
    // (150 - 100) / (300 - 100) = 0.25. The fill therefore spans the first quarter of the 400-wide
    // bar, which is 100 pixels.
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.25f);
    EXPECT_EQ(fill->AnchorMin(), (Vec2{0, 0}));
    EXPECT_EQ(fill->AnchorMax(), (Vec2{0.25f, 1}));
    EXPECT_NEAR(fill->ScreenRect().width, 100, 1e-3f);

    // Changing the direction moves the fill at once, without a new value: the same quarter now
    // runs from 1 - 0.25 = 0.75 to 1.
    slider->SetDirection(Slider::Direction::RightToLeft);
    EXPECT_EQ(fill->AnchorMin(), (Vec2{0.75f, 0}));
    EXPECT_EQ(fill->AnchorMax(), (Vec2{1, 1}));

    // A filled image as the fill shows the value by its fill amount.
    auto* image = fill->GetGameObject().AddComponent<Image>();
    image->SetType(Image::Type::Filled);
    // (250 - 100) / 200 = 0.75. The image was added after SetFillRect, so the slider has to notice
    // it later than that call.
    slider->SetValue(250);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.75f);
}

// The slider must not hold on to an image it found earlier: the fill rectangle can be swapped, and
// its image can be destroyed, between two values. The default range is 0 to 1, so the value equals
// the fill amount here.
TEST(Slider, TheFillShowsTheValueThroughTheImageItHasNow) {
    test::UiScene ui;
    RectTransform* root = CreateUiNode("bar", ui.Root(), {400, 40});
    auto* slider = root->GetGameObject().AddComponent<Slider>();
    RectTransform* first = CreateUiNode("first", &root->GetTransform(), {0, 0});
    RectTransform* second = CreateUiNode("second", &root->GetTransform(), {0, 0});
    auto* firstImage = first->GetGameObject().AddComponent<Image>();
    auto* secondImage = second->GetGameObject().AddComponent<Image>();
    firstImage->SetType(Image::Type::Filled);
    secondImage->SetType(Image::Type::Filled);
    slider->SetFillRect(first);
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(firstImage->FillAmount(), 0.25f);

    // Another fill: its own image shows the value, the first one keeps what it showed.
    slider->SetFillRect(second);
    slider->SetValue(0.75f);
    EXPECT_FLOAT_EQ(secondImage->FillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(firstImage->FillAmount(), 0.25f);

    // Its image gone, the fill is stretched by its anchors instead.
    Destroy(secondImage);
    // The next step means something only if the image is really gone, so a tick is run after
    // Destroy and the assertion stops the test if the component can still be found.
    ui.world.Tick(1.0 / 60.0);
    ASSERT_EQ(second->GetGameObject().GetComponent<Image>(), nullptr);
    slider->SetValue(0.5f);
    EXPECT_EQ(second->AnchorMax(), (Vec2{0.5f, 1}));
}

// Not a number needs its own case: comparisons with it are false, so an ordinary clamp would let
// it through, whereas 0 is expected here.
TEST(Image, FillAmountIsClampedToZeroToOne) {
    test::UiScene ui;
    auto* image = CreateUiNode("bar", ui.Root())->GetGameObject().AddComponent<Image>();
    for (auto [in, out] : {std::pair{-0.5f, 0.0f},
                           {0.3f, 0.3f},
                           {1.7f, 1.0f},
                           {1.0f, 1.0f},
                           {std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        image->SetFillAmount(in);
        EXPECT_FLOAT_EQ(image->FillAmount(), out) << in;
    }
}

TEST(Image, OverrideSpriteShowsWhileSet) {
    auto normal = std::make_shared<const Sprite>(Sprite{"normal", Color::White(), SpriteShape::Rect, ""});
    auto special = std::make_shared<const Sprite>(Sprite{"special", Color::Red(), SpriteShape::Star, ""});
    test::UiScene ui;
    auto* image = CreateUiNode("icon", ui.Root())->GetGameObject().AddComponent<Image>(normal);
    EXPECT_EQ(image->ActiveSprite(), normal);
    image->SetOverrideSprite(special);
    EXPECT_EQ(image->ActiveSprite(), special);
    // The override changes what is shown, not what is stored, so clearing it brings the normal
    // sprite back without setting it again. The pointers are compared, so it has to be the very
    // same sprite object.
    EXPECT_EQ(image->GetSprite(), normal);
    image->SetOverrideSprite(nullptr);
    EXPECT_EQ(image->ActiveSprite(), normal);
}

/// Every character one font size wide, lines one font size tall.
class SquareMetrics final : public TextMetrics {
public:
    float Advance(char32_t, float size) const override { return size; }
    float LineHeight(float size) const override { return size; }
};

TEST(Text, BestFitPicksTheLargestSizeThatFits) {
    // With the estimate a character is 0.6 sizes wide and a line 1.15 sizes tall; in a 200 × 50
    // box "Perfect x3" (10 characters) fits on one line up to size 33 (198 wide); from 34 it
    // wraps to two lines, which are too tall.
    test::UiScene ui;
    auto* text = CreateUiNode("label", ui.Root(), {200, 50})->GetGameObject().AddComponent<Text>("Perfect x3");
    text->SetBestFit(true);
    struct Case {
        const char* what;
        std::function<void()> setup;
        int size;
    };
    // The setups act on one text and add up: a limit or overflow mode stays in force until a later
    // case changes it.
    const Case cases[] = {
        {"limited by the width", [&] { text->SetBestFitMaxSize(40); }, 33},
        {"limited by the maximum", [&] { text->SetBestFitMaxSize(30); }, 30},
        {"nothing fits: the minimum",
         [&] {
             // A minimum of 35 lies above 33, the largest size that fits, so the search finds
             // nothing and the minimum is used even though the text overflows its box.
             text->SetBestFitMaxSize(40);
             text->SetBestFitMinSize(35);
         },
         35},
        {"no wrapping: only the height counts",
         [&] {
             // The width no longer limits the size, only the line height does: 43 × 1.15 = 49.45
             // fits into 50, while 44 × 1.15 = 50.6 does not.
             text->SetBestFitMinSize(10);
             text->SetBestFitMaxSize(60);
             text->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
         },
         43},
        {"no limits at all", [&] { text->SetVerticalOverflow(Text::VerticalOverflow::Overflow); }, 60},
        {"rich-text tags take no room",
         [&] {
             // Puts back the wrapping and truncation that the two cases before switched off.
             // Without its tags the text has the same ten characters as at the start, hence 33
             // again.
             text->SetHorizontalOverflow(Text::HorizontalOverflow::Wrap);
             text->SetVerticalOverflow(Text::VerticalOverflow::Truncate);
             text->SetBestFitMaxSize(40);
             text->SetText("<b>Perfect</b> x3");
         },
         33},
        {"a bigger box",
         [&] {
             // At size 40 the line is 10 × 0.6 × 40 = 240 wide and 46 tall, so it fits into 400 ×
             // 50 and the maximum becomes the limit.
             text->GetRectTransform()->SetSizeDelta({400, 50});
         },
         40},
        // Square characters: two lines ("Perfect" 7 wide, "x3") of 25 fill the box exactly.
        {"installed metrics are used",
         [&] {
             // Back to the narrower box before the metrics change. At 26 the two lines would need
             // 52 units of height, more than the 50 there are.
             text->GetRectTransform()->SetSizeDelta({200, 50});
             SetTextMetrics(std::make_shared<SquareMetrics>());
         },
         25},
        {"best fit off: the font size", [&] { text->SetBestFit(false); }, 14},
    };
    for (const Case& c : cases) {
        c.setup();
        EXPECT_EQ(text->ResolvedFontSize(), c.size) << c.what;
    }
    // The metrics are global; left installed, they would change the sizes and widths that later
    // tests in this program measure.
    SetTextMetrics(nullptr);
}

TEST(TextLayout, WrapsAtSpacesAndBreaksLongWords) {
    // 0.6 × 10 = 6 units per character; 60 units hold 10 characters.
    TextBlock block = LayOutText("tap to start\nGO", 10, 1, 60);
    EXPECT_EQ(block.lines, (std::vector<std::string>{"tap to", "start", "GO"}));
    // There is no space to break at, so the word is cut after the ten characters that fit.
    block = LayOutText("SPEEDBOATING", 10, 1, 60);
    EXPECT_EQ(block.lines, (std::vector<std::string>{"SPEEDBOATI", "NG"}));
    // Two lines of 10 × 1.15 = 11.5 units each, at a spacing of 1.
    EXPECT_NEAR(block.height, 2 * 11.5f, 1e-4f);
    // A wrap width of 0 means no wrapping. Five characters give 5 × 6 = 30; counting the two UTF-8
    // bytes of the ï separately would give 36.
    block = LayOutText("naïve", 10, 1, 0);
    EXPECT_NEAR(block.width, 30, 1e-4f) << "code points, not bytes";
    // The lone "<" before the 3 opens no tag and has to survive.
    EXPECT_EQ(StripRichText("<color=#ff0>x</color> < 3"), "x < 3");
}

TEST(TextLayout, ALayouterReusedAcrossTextsLaysEachOutAsIfFresh) {
    // In turn into one block: fewer lines after more, a too-wide character then none, wrapping
    // then not, so that nothing of the previous layout may stay behind.
    struct Case {
        const char* text;
        float size, spacing, wrap;
    };
    const Case cases[] = {
        {"tap to start\nGO\nnow", 10, 1, 60}, {"x2", 10, 1, 0},         {"W", 20, 1, 5},
        {"a  b   c", 10, 1.5f, 30},           {"", 10, 1, 60},          {"naïve\n\nend\n", 12, 1, 0},
        {"SPEEDBOATING", 10, 1, 60},           {"one two three", 8, 1, 40},
    };
    TextLayouter layouter;
    TextBlock reused;
    for (const Case& c : cases) {
        layouter.LayOut(c.text, c.size, c.spacing, c.wrap, reused);
        // The one-off function serves as the reference. Both sides do the same arithmetic on the
        // same input, so widths and heights are compared exactly.
        const TextBlock fresh = LayOutText(c.text, c.size, c.spacing, c.wrap);
        EXPECT_EQ(reused.lines, fresh.lines) << c.text;
        EXPECT_EQ(reused.width, fresh.width) << c.text;
        EXPECT_EQ(reused.height, fresh.height) << c.text;
        EXPECT_EQ(reused.characterTooWide, fresh.characterTooWide) << c.text;
    }
    EXPECT_EQ(layouter.StripRichText("<b>long enough to leave the small buffer</b>"),
              "long enough to leave the small buffer");
    // The short text comes after the long one, so a leftover tail of the longer result would show.
    EXPECT_EQ(layouter.StripRichText("<i>x</i>"), "x");
}

TEST(Dropdown, ValueStaysWithinTheOptions) {
    test::UiScene ui;
    RectTransform* rect = CreateUiNode("levels", ui.Root(), {400, 80});
    rect->GetGameObject().AddComponent<Image>();
    auto* dropdown = rect->GetGameObject().AddComponent<Dropdown>();
    auto* caption = CreateUiNode("caption", &rect->GetTransform())->GetGameObject().AddComponent<Text>();
    dropdown->SetCaptionText(caption);
    std::vector<int> changes;
    dropdown->onValueChanged.AddListener([&](int v) { changes.push_back(v); });
    // Adding options shows the first one in the caption without a notification: the listener is
    // already attached, and the list checked at the end has no entry for it.
    dropdown->AddOptions({"Level 1", "Level 2", "Level 3"});
    EXPECT_EQ(caption->GetText(), "Level 1");
    dropdown->SetValue(2);
    EXPECT_EQ(caption->GetText(), "Level 3");
    // Out-of-range values go to the nearest option: 7 becomes the last index, 2, and -1 becomes 0.
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->Value(), 2);
    dropdown->SetValue(-1);
    EXPECT_EQ(dropdown->Value(), 0);

    UiInput::PressControl(*dropdown);
    EXPECT_TRUE(dropdown->IsExpanded());
    // Choosing an option also closes the list that the press opened.
    dropdown->Select(1);
    EXPECT_FALSE(dropdown->IsExpanded());
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(caption->GetText(), "");
    // One entry for each real change: 2 from the first set, 0 from -1, 1 from the selection and 0
    // from clearing. Setting 7 while the value was already 2 adds nothing.
    EXPECT_EQ(changes, (std::vector<int>{2, 0, 1, 0}));
}

TEST(InputField, TakesTypedTextWhileFocused) {
    test::UiScene ui;
    RectTransform* rect = test::UiScene::Node("coins", ui.Root(), {540, 960}, {400, 80});
    rect->GetGameObject().AddComponent<Image>();
    auto* field = rect->GetGameObject().AddComponent<InputField>();
    auto* shown = CreateUiNode("text", &rect->GetTransform())->GetGameObject().AddComponent<Text>();
    field->SetTextComponent(shown);
    field->SetContentType(InputField::ContentType::IntegerNumber);
    field->SetCharacterLimit(6);
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

    field->TypeText("12");
    EXPECT_EQ(field->GetText(), "") << "not focused yet";
    UiInput::PressControl(*field);
    EXPECT_TRUE(field->IsFocused());
    // In an integer field the letter is dropped, and a minus counts only at the very front, so the
    // second one is dropped as well.
    field->TypeText("-1a2-3");
    EXPECT_EQ(field->GetText(), "-123");
    // "-123" already takes four of the six places, the minus included, so 4 and 5 get in and the
    // rest is ignored.
    field->TypeText("45678");
    EXPECT_EQ(field->GetText(), "-12345") << "at most 6 characters";
    field->Backspace();
    EXPECT_EQ(shown->GetText(), "-1234");

    // The field covers 340 to 740 across and 920 to 1000 up, so this point lies outside it. The
    // listener hears the final text once, not the stages in between.
    UiInput::Click({10, 10});  // a press elsewhere ends the edit
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"-1234"}));
}

TEST(Selectable, GreyedWhileNotInteractable) {
    test::UiScene ui;
    Button* hidden = ui.MakeButton("claim", {540, 960});
    hidden->GetGameObject().SetActive(false);
    // Changed while the object is inactive, the state still has to show in the tint as soon as the
    // button is active again, with no further call.
    hidden->SetInteractable(false);  // allowed while hidden
    hidden->GetGameObject().SetActive(true);
    EXPECT_EQ(hidden->CurrentTint(), Selectable::kDisabledTint);
    EXPECT_FALSE(UiInput::PressButton(*hidden));
    hidden->SetInteractable(true);
    EXPECT_EQ(hidden->CurrentTint(), Selectable::kNormalTint);
    EXPECT_TRUE(UiInput::PressButton(*hidden));
}

}  // namespace
