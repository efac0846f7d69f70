// A text first shown in the middle of a race (a panel's label, a bonus's count) is painted
// without taking memory from the heap: this program counts allocations
// (tests/support/AllocationCount.h is included here only).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/Screen.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/CanvasPainter.h"
#include "platform/window/Font.h"
#include "support/AllocationCount.h"

using namespace engine;

namespace {

// All three texts exist before the first paint, two of them hidden. That first paint may allocate,
// since its count is ignored; after it, showing a hidden text must cost nothing.
TEST(CanvasPainterAllocation, TextsHiddenAtLoadAreShownLaterWithoutTakingMemory) {
    auto file = Font::FindDefaultFile();
    auto font = file ? Font::Load(*file) : nullptr;
    if (!font) GTEST_SKIP() << "no font: install fonts-dejavu-core";
    SetTextMetrics(font);
    {
        // The inner block destroys the world and the painter before the font metrics are taken
        // away below.
        World world;
        Screen::SetSize(400, 400);
        Canvas* canvas = Canvas::Create("Canvas");
        canvas->SetReferenceResolution({400, 400});
        auto label = [&](const std::string& name, const std::string& words, float y) {
            RectTransform* rect = CreateUiNode(name, &canvas->GetTransform(), {390, 30});
            rect->SetAnchors({0, 0}, {0, 0});
            rect->SetPivot({0, 0});
            rect->SetAnchoredPosition({0, y});
            Text* text = rect->GetGameObject().AddComponent<Text>(words);
            text->SetFontSize(20);
            return text;
        };
        label("Lap", "Lap 1 of 3", 0);
        Text* bonus = label("Bonus", "PERFECT! Fourteen in a row", 40);
        Text* late = label("Late", "Opponent switched to a boat", 80);
        bonus->GetGameObject().SetActive(false);
        late->GetGameObject().SetActive(false);

        CanvasPainter painter;
        std::vector<CanvasQuad> quads;
        // Room is set aside up front, and clear() keeps the capacity, so growth of the test's own
        // vector is not counted as the painter's.
        quads.reserve(1024);
        auto paint = [&] {
            quads.clear();
            UiSystem::Of(world).UpdateLayout();
            // Counting starts after the layout update, so the result covers Paint alone.
            test::AllocationCount count;
            painter.Paint(world, font.get(), quads);
            return count.Made();
        };
        auto glyphs = [&] {
            return std::count_if(quads.begin(), quads.end(), [](const CanvasQuad& q) { return q.shape == CanvasShape::Glyph; });
        };
        paint();  // the scene's first paint
        bonus->GetGameObject().SetActive(true);
        EXPECT_EQ(paint(), 0) << "shown a frame after the load";
        // Spaces produce no glyph quads, so the expected strings are written without them.
        EXPECT_EQ(glyphs(), static_cast<long>(std::string("Lap1of3PERFECT!Fourteeninarow").size()));
        // The third text stays hidden throughout, so this also covers a painter that drops what
        // has gone unused for long: 1300 frames at 60 a second are about 21.7 s.
        for (int i = 0; i < 1300; ++i) paint();  // hidden for over 20 s of frames
        late->GetGameObject().SetActive(true);
        EXPECT_EQ(paint(), 0) << "shown long after the load";
        EXPECT_EQ(glyphs(), static_cast<long>(std::string("Lap1of3PERFECT!FourteeninarowOpponentswitchedtoaboat").size()));
    }
    SetTextMetrics(nullptr);
}

}  // namespace
