/*
 * Paints small canvases into lists of quads and checks their colours, bounds and glyph counts, so
 * no window is needed. CanvasScene lays out and paints on each call with one painter that lives as
 * long as the scene, so repeated paints also test what that painter keeps between frames. Tests
 * that need real glyphs load a font, are skipped without one, and install it as the global text
 * metrics until they finish. The icon tests look at the icon parts directly and at the quads
 * painted from them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/CanvasPainter.h"
#include "platform/window/Font.h"
#include "platform/window/SpriteIcons.h"

using namespace engine;

namespace {

// Gives null when no default font file is found; the callers then skip their test instead of
// failing.
std::shared_ptr<Font> GameFont() {
    auto file = Font::FindDefaultFile();
    return file ? Font::Load(*file) : nullptr;
}

struct CanvasScene {
    World world;
    Canvas* canvas = Canvas::Create("Canvas");
    CanvasPainter painter;
    CanvasScene() {
        // The screen and the reference resolution are equal, so one canvas unit is one pixel and
        // the tests can compare quads with the rectangles they asked for.
        Screen::SetSize(400, 400);
        canvas->SetReferenceResolution({400, 400});
    }
    // Anchors and pivot both sit at the lower left, so the rectangle passed in is where the node
    // ends up on screen.
    RectTransform* Node(const std::string& name, Rect r) {
        RectTransform* rect = CreateUiNode(name, &canvas->GetTransform(), r.Size());
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(r.Min());
        return rect;
    }
    std::vector<CanvasQuad> Paint(const Font* font) {
        std::vector<CanvasQuad> quads;
        // These tests do not tick the world, so the layout is brought up to date here before the
        // painter reads it.
        UiSystem::Of(world).UpdateLayout();
        painter.Paint(world, font, quads);
        return quads;
    }
};

// Smallest box around the quads of one shape. When there are none, the starting values remain and
// the width and height come out hugely negative, so a lower bound on the size also catches an
// empty result.
Rect Bounds(const std::vector<CanvasQuad>& quads, CanvasShape shape) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const CanvasQuad& q : quads)
        if (q.shape == shape)
            for (Vec2 c : q.corners) {
                x0 = std::min(x0, c.x);
                y0 = std::min(y0, c.y);
                x1 = std::max(x1, c.x);
                y1 = std::max(y1, c.y);
            }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST(CanvasPainter, ButtonsShowTheirPressedAndDisabledLooks) {
    CanvasScene s;
    RectTransform* rect = s.Node("Button", {100, 100, 200, 80});
    rect->GetGameObject().AddComponent<Image>()->SetColor({1, 0.5f, 0.25f, 1});
    auto* button = rect->GetGameObject().AddComponent<Button>();
    auto colourNow = [&] {
        std::vector<CanvasQuad> quads = s.Paint(nullptr);
        // A plain image with a button on it has to give exactly one quad; the fallback on the next
        // line keeps an empty list from being indexed after this check has failed.
        EXPECT_EQ(quads.size(), 1u);
        return quads.empty() ? Color::Clear() : quads[0].color;
    };
    EXPECT_EQ(colourNow(), (Color{1, 0.5f, 0.25f, 1}));
    // The centre of the button: 100 + 200 / 2 across and 100 + 80 / 2 up.
    UiSystem::Of(s.world).Press({200, 140});
    Color p = Selectable::kPressedTint;
    // The tint multiplies the image's own colour channel by channel, so a coloured button keeps
    // its hue when pressed.
    EXPECT_EQ(colourNow(), (Color{p.r, 0.5f * p.g, 0.25f * p.b, 1}));
    // Released first, so that the last colour shows the disabled state and not a press still being
    // held.
    UiSystem::Of(s.world).Release({200, 140});
    button->SetInteractable(false);
    Color d = Selectable::kDisabledTint;
    EXPECT_EQ(colourNow(), (Color{d.r, 0.5f * d.g, 0.25f * d.b, d.a}));
}

TEST(CanvasPainter, TextSitsInItsRectangleAsItsAlignmentSays) {
    auto font = GameFont();
    if (!font) GTEST_SKIP() << "no font: install fonts-dejavu-core";
    SetTextMetrics(font);
    const Rect box{50, 100, 300, 200};
    struct Case {
        TextAnchor anchor;
        float fx, fy;  // where the ink sits across and up the box: 0, 0.5, 1
    };
    for (Case c : {Case{TextAnchor::UpperLeft, 0, 1}, {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                   {TextAnchor::LowerRight, 1, 0}, {TextAnchor::MiddleLeft, 0, 0.5f}}) {
        CanvasScene s;
        auto* text = s.Node("Label", box)->GetGameObject().AddComponent<Text>("HH");
        text->SetFontSize(40);
        text->SetAlignment(c.anchor);
        Rect ink = Bounds(s.Paint(font.get()), CanvasShape::Glyph);
        // Stops the test here if nothing was painted, since the slack computed from an empty box
        // would mean nothing.
        ASSERT_GT(ink.width, 20.0f);
        // Slack is the room the ink leaves free. The alignment decides what share of it lies to
        // the left and below: none for a left edge, half when centred, all of it for a right or
        // upper edge, as y grows upwards.
        float slackX = box.width - ink.width, slackY = box.height - ink.height;
        // Side bearings and the space above capitals and below the baseline keep the ink a
        // few pixels inside the box.
        EXPECT_NEAR(ink.x - box.x, slackX * c.fx, 6.0f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(ink.y - box.y, slackY * c.fy, 14.0f) << static_cast<int>(c.anchor);
    }
    SetTextMetrics(nullptr);
}

TEST(CanvasPainter, ATextRepaintedAfterAChangeShowsItsNewLines) {
    auto font = GameFont();
    if (!font) GTEST_SKIP() << "no font: install fonts-dejavu-core";
    SetTextMetrics(font);
    CanvasScene s;
    RectTransform* rect = s.Node("Label", {0, 0, 300, 300});
    auto* text = rect->GetGameObject().AddComponent<Text>("HH");
    text->SetFontSize(40);
    auto glyphs = [](const std::vector<CanvasQuad>& quads) {
        return std::count_if(quads.begin(), quads.end(), [](const CanvasQuad& q) { return q.shape == CanvasShape::Glyph; });
    };
    const std::vector<CanvasQuad> first = s.Paint(font.get());
    EXPECT_EQ(glyphs(first), 2);
    // Painting again with nothing changed must give the same result, whether the lines are worked
    // out anew or kept.
    EXPECT_EQ(Bounds(s.Paint(font.get()), CanvasShape::Glyph).width, Bounds(first, CanvasShape::Glyph).width);

    // Each thing a text's lines come from, changed in turn.
    text->SetText("HHHH");
    EXPECT_EQ(glyphs(s.Paint(font.get())), 4);
    text->SetFontSize(80);
    // Twice the characters at twice the size make the ink about four times as wide; asking for
    // more than three leaves room for bearings.
    EXPECT_GT(Bounds(s.Paint(font.get()), CanvasShape::Glyph).width, Bounds(first, CanvasShape::Glyph).width * 3);
    text->SetText("HHHH HHHH");
    const Rect oneLine = Bounds(s.Paint(font.get()), CanvasShape::Glyph);
    // The text object itself is not touched here, only its box. A painter that compared just the
    // words and font size would go on showing the former lines.
    rect->SetSizeDelta({150, 300});  // wraps now
    const Rect wrapped = Bounds(s.Paint(font.get()), CanvasShape::Glyph);
    EXPECT_GT(wrapped.height, oneLine.height * 1.5f);
    text->SetRichText(true);
    text->SetText("<b>H</b>");
    // One glyph for the H; if the tags were drawn as text, the eight characters would give eight.
    EXPECT_EQ(glyphs(s.Paint(font.get())), 1);
    SetTextMetrics(nullptr);
}

TEST(CanvasPainter, TextsThatComeAndGoEachKeepTheirOwnLines) {
    auto font = GameFont();
    if (!font) GTEST_SKIP() << "no font: install fonts-dejavu-core";
    SetTextMetrics(font);
    CanvasScene s;
    auto glyphs = [&] {
        const std::vector<CanvasQuad> quads = s.Paint(font.get());
        return std::count_if(quads.begin(), quads.end(), [](const CanvasQuad& q) { return q.shape == CanvasShape::Glyph; });
    };
    // Texts of 1, 2, ... characters: lines handed to the wrong text change the total.
    std::vector<Text*> texts;
    auto add = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // Numbered from 1, and the number is also the length: the third text is "HHH". The y
            // position grows with it, so the labels stack without overlapping.
            const int n = static_cast<int>(texts.size()) + 1;
            RectTransform* rect = s.Node("Label" + std::to_string(n), {0, 10.0f * static_cast<float>(n), 390, 10});
            texts.push_back(rect->GetGameObject().AddComponent<Text>(std::string(static_cast<size_t>(n), 'H')));
            texts.back()->SetFontSize(8);
            texts.back()->SetVerticalOverflow(Text::VerticalOverflow::Overflow);
        }
    };
    // Works out the expected total from the texts themselves: each character is an H and makes one
    // glyph, and inactive texts count for nothing.
    auto shown = [&] {
        long total = 0;
        for (const Text* t : texts)
            if (t->GetGameObject().ActiveInHierarchy()) total += static_cast<long>(t->GetText().size());
        return total;
    };
    add(12);
    EXPECT_EQ(glyphs(), shown());
    // Half of them hidden long enough to be let go of, then new ones and the hidden ones back.
    for (size_t i = 0; i < texts.size(); i += 2) texts[i]->GetGameObject().SetActive(false);
    for (int i = 0; i < 700; ++i) glyphs();
    EXPECT_EQ(glyphs(), shown());
    // The new texts have 13 to 18 characters, 93 in all, so 135 are shown; with the hidden ones
    // back it is 171.
    add(6);
    EXPECT_EQ(glyphs(), shown());
    for (Text* t : texts) t->GetGameObject().SetActive(true);
    EXPECT_EQ(glyphs(), shown());
    // One text grows and another shrinks in the same frame, after the come and go above, so lines
    // kept for the wrong text would still upset the sum.
    texts[3]->SetText("HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH");
    texts[5]->SetText("H");
    EXPECT_EQ(glyphs(), shown());
    SetTextMetrics(nullptr);
}

TEST(CanvasPainter, FontMetricsAreTheFontsOwnAndBestFitUsesThem) {
    auto font = GameFont();
    if (!font) GTEST_SKIP() << "no font: install fonts-dejavu-core";
    EXPECT_NEAR(font->LineHeight(100), 116.4f, 1.0f) << "DejaVu Sans: ascent + descent + gap";
    EXPECT_LT(font->Advance(U'i', 40), font->Advance(U'W', 40) * 0.5f);
    // A character the font has no picture for must be measured as the replacement that is drawn
    // for it, or the layout and the painted text would disagree.
    EXPECT_EQ(font->Advance(U'\u4E00', 40), font->Advance(U'\uFFFD', 40)) << "unbaked characters show as U+FFFD";
    EXPECT_GT(font->Advance(U'\u00E9', 40), 0.0f) << "Latin-1 is baked";

    CanvasScene s;
    auto* text = s.Node("Fit", {0, 0, 300, 60})->GetGameObject().AddComponent<Text>("iiiiiiiiiiii");
    text->SetBestFit(true);
    text->SetBestFitMaxSize(200);
    // With the width overflowing, the line height alone decides. The estimate of 1.15 sizes allows
    // 52 in a 60-high box (59.8); the font's ratio of about 1.164 allows 51 (59.4), as 52 would
    // need about 60.5. The maximum of 200 is far enough away not to matter.
    text->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    text->SetVerticalOverflow(Text::VerticalOverflow::Truncate);
    int estimated = text->ResolvedFontSize();
    // The metrics change while the text stays as it is, so the second size comes out right only if
    // the text measures again.
    SetTextMetrics(font);
    int real = text->ResolvedFontSize();
    SetTextMetrics(nullptr);
    EXPECT_NE(real, estimated) << "narrow letters measure narrower than the estimate";
    EXPECT_LE(font->LineHeight(static_cast<float>(real)), 60.0f + 1e-3f);
    // One size larger must not fit any more; together with the line above, this pins the result to
    // the largest size that does.
    EXPECT_GT(font->LineHeight(static_cast<float>(real + 1)), 60.0f);
}

TEST(SpriteIcons, EveryVehicleKindHasItsOwnSilhouetteInsideTheBox) {
    const char* kinds[] = {"motorcycle", "suv",        "speedboat", "glider", "atv",      "formula1",
                           "tractor",    "snowmobile", "lawnmower", "tram",   "minecart", "zamboni"};
    std::set<std::vector<std::pair<float, float>>> shapes;
    for (const char* kind : kinds) {
        auto parts = IconParts(kind);
        ASSERT_GE(parts.size(), 3u) << kind;
        std::vector<std::pair<float, float>> signature;
        // Parts are given in fractions of the icon's box, so their centres have to lie between 0
        // and 1. The signature records the horizontal centre and the area of each part, enough to
        // tell the pictures apart in the set.
        for (const IconPart& p : parts) {
            float reach = std::max(p.size.x, p.size.y) * 0.5f;
            EXPECT_GE(p.centre.x + reach, 0.0f) << kind;
            EXPECT_LE(std::max(p.centre.x, p.centre.y), 1.0f) << kind;
            EXPECT_GE(std::min(p.centre.x, p.centre.y), 0.0f) << kind;
            signature.emplace_back(p.centre.x, p.size.x * p.size.y);
        }
        shapes.insert(signature);
    }
    EXPECT_EQ(shapes.size(), std::size(kinds)) << "no two kinds share a picture";
    // Capitals and underscores do not matter in a kind's name. Comparing the data pointers shows
    // that both spellings reach the same stored parts, not equal copies.
    EXPECT_EQ(IconParts("SpeedBoat").data(), IconParts("speed_boat").data());
    EXPECT_TRUE(IconParts("hovercraft").empty());
}

TEST(SpriteIcons, AnIconIsDrawnOverItsShapeAndAnUnknownOneIsReportedOnce) {
    CanvasScene s;
    auto sprite = std::make_shared<const Sprite>(Sprite{"Tractor button", Color::White(), SpriteShape::RoundedRect, "tractor"});
    s.Node("Button", {0, 0, 100, 100})->GetGameObject().AddComponent<Image>(sprite);
    std::vector<CanvasQuad> quads = s.Paint(nullptr);
    // One quad for the button's own shape and one for each part of the icon, with the shape first
    // so that the icon lies on top.
    ASSERT_EQ(quads.size(), 1 + IconParts("tractor").size());
    EXPECT_EQ(quads[0].shape, CanvasShape::RoundedRect);
    EXPECT_LT(quads[1].color.r, 0.3f) << "a dark icon on a light button";

    int errors = 0;
    // The comparison adds 1 for an error and 0 for another level. The lambda refers to a local
    // variable, so the listener has to be removed again before the test ends.
    Log::SetListener([&](Log::Level level, std::string_view) { errors += level == Log::Level::Error; });
    auto odd = std::make_shared<const Sprite>(Sprite{"Odd", Color::White(), SpriteShape::Rect, "no-such-icon"});
    s.Node("Odd", {200, 200, 50, 50})->GetGameObject().AddComponent<Image>(odd);
    s.Paint(nullptr);
    // The second paint meets the same unknown icon and must not report it again; otherwise a
    // running game would log it every frame.
    s.Paint(nullptr);
    Log::SetListener(nullptr);
    EXPECT_EQ(errors, 1);
}

TEST(SpriteIcons, AnIconKeepsTheStripUnderItClearForACaption) {
    auto sprite = std::make_shared<const Sprite>(Sprite{"Boat button", Color::Bytes(40, 90, 200), SpriteShape::RoundedRect, "speedboat"});
    for (float clear : {0.0f, 0.3f, 2.0f}) {
        SCOPED_TRACE(clear);
        CanvasScene s;
        Image* image = s.Node("Button", {100, 100, 200, 120})->GetGameObject().AddComponent<Image>(sprite);
        image->SetIconClearBelow(clear);
        std::vector<CanvasQuad> quads = s.Paint(nullptr);
        ASSERT_GT(quads.size(), 1u);
        float low = 1e9f, high = -1e9f;
        // Starts at 1 because quad 0 is the button's background, which covers the whole rectangle.
        for (size_t i = 1; i < quads.size(); ++i)
            for (Vec2 c : quads[i].corners) {
                low = std::min(low, c.y);
                high = std::max(high, c.y);
            }
        // The strip is a share of the button's height, capped at 0.9 so that some room is left for
        // the icon. For 0.3 it is 36, so the icon starts at 136 or higher; for 2.0 it is 108,
        // which leaves the top 12 pixels.
        const float kept = 120 * std::min(clear, 0.9f);
        EXPECT_GE(low, 100 + kept - 0.5f) << "the icon stays above the strip";
        EXPECT_LE(high, 220.5f) << "and inside its button";
        if (clear == 0.0f) {
            // Shows that the strip makes the difference: without one, the icon reaches below 136,
            // the height that a strip of 0.3 keeps clear.
            EXPECT_LT(low, 100 + 0.3f * 120) << "without a strip it reaches down into a caption's place";
        }
    }
}

}  // namespace
