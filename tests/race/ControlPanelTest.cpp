/*
 * Checks the control panel's row of vehicle buttons: how its list is built, how many go on a line,
 * and where they land on the screen. Most tests build a whole race interface for a number of kinds
 * and a screen size, then read the panel's list, its grid or its rectangles. Tests of the buttons'
 * screen rectangles open the panel and run a frame before measuring. Screen y grows upwards here,
 * so YMin is a rectangle's bottom edge.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/ControlPanel.h"
#include "race/SelectButton.h"
#include "ui/RaceUiFixture.h"

namespace {

/// Whether two rectangles share more than an edge.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // Strict comparisons let neighbours touch: spans 0 to 10 and 10 to 20 do not overlap, as 10 <
    // 10 is false.
    return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

std::vector<VehicleType> Kinds(int count) {
    std::vector<VehicleType> kinds;
    // Counts from 1, so the enum's value 0 is never offered: Kinds(3) holds the values 1, 2 and 3.
    for (int i = 1; i <= count; ++i) kinds.push_back(static_cast<VehicleType>(i));
    return kinds;
}

TEST(ControlPanel, RebuildsItsListFromTheRowsChildrenInChildOrder) {
    test::RaceUi race(Kinds(5));
    const ControlPanel& panel = *race.ui.controlPanel;
    // Fatal on a wrong size, since the loop below indexes five entries.
    ASSERT_EQ(panel.selectButtons.size(), 5u);
    engine::Transform& row = panel.controlPanel->GetTransform();
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(panel.selectButtons[i].Get(), row.GetChild(i)->GetGameObject().GetComponent<SelectButton>());
        // Kinds starts at 1, so the button at index 0 carries value 1 and the one at index 4
        // carries value 5.
        EXPECT_EQ(panel.selectButtons[i]->vehicleType, static_cast<VehicleType>(i + 1));
    }
}

TEST(ControlPanel, AChildWithoutAButtonLeavesAnEmptyEntry) {
    engine::World world;
    ControlPanel* panel = nullptr;
    {
        engine::World::BuildScope scope(world);  // the row's children exist when the panel is created
        engine::GameObject* row = engine::GameObject::Create("Row");
        engine::GameObject::Create("A", &row->GetTransform())->AddComponent<SelectButton>();
        engine::GameObject::Create("Decoration", &row->GetTransform());
        engine::GameObject::Create("B", &row->GetTransform())->AddComponent<SelectButton>();
        panel = engine::GameObject::Create("Panel")->AddComponent<ControlPanel>();
        // Set after AddComponent but before the scope closes, so the panel has its row when the
        // list is built.
        panel->controlPanel = row;
    }
    // Three entries for two buttons: the decoration keeps its slot, so an index in the list is
    // still the child's index in the row. Code walking the list has to expect empty entries.
    ASSERT_EQ(panel->selectButtons.size(), 3u);
    EXPECT_TRUE(panel->selectButtons[0]);
    EXPECT_FALSE(panel->selectButtons[1]);
    EXPECT_TRUE(panel->selectButtons[2]);
}

TEST(ControlPanel, FourButtonsMakeTwoPerLineOtherCountsThree) {
    for (int count : {1, 2, 3, 4, 5, 6}) {
        test::RaceUi race(Kinds(count));
        // Four at three per line would leave one button alone on the second line; two per line
        // gives two full lines.
        EXPECT_EQ(race.ui.controlPanel->gridLayoutGroup->ConstraintCount(), count == 4 ? 2 : 3) << count;
    }
}

TEST(ControlPanel, WideScreensLiftTheRow) {
    struct Case {
        int width, height, buttons;
        bool moved;
        const char* what;
    };
    // 0.74 exactly is wide; 0.7399 is not. Fewer than four buttons: 400 canvas units up (the
    // canvas follows the screen's height, 1920 units); else anchored y 440.
    const Case cases[] = {
        {1080, 1920, 3, false, "phone"},
        {7399, 10000, 3, false, "just below wide"},
        {740, 1000, 3, true, "exactly wide, three buttons"},
        {1536, 2048, 5, true, "tablet, five buttons"},
    };
    for (const Case& c : cases) {
        // The same number of buttons at the default screen size gives the unlifted place to
        // compare with.
        test::RaceUi phone(Kinds(c.buttons));
        engine::Transform& row = phone.ui.controlPanel->controlPanel->GetTransform();
        auto* rect = row.GetGameObject().GetComponent<engine::RectTransform>();
        engine::Vec2 defaultAnchored = rect->AnchoredPosition();

        test::RaceUi race(Kinds(c.buttons), c.width, c.height);
        engine::Transform& moved = race.ui.controlPanel->controlPanel->GetTransform();
        auto* movedRect = moved.GetGameObject().GetComponent<engine::RectTransform>();
        if (!c.moved) {
            EXPECT_EQ(movedRect->AnchoredPosition(), defaultAnchored) << c.what;
        } else if (c.buttons < 4) {
            // Position is in screen pixels and AnchoredPosition in canvas units. For 740x1000 the
            // 400 units become 400 * 1000 / 1920, about 208.3 pixels.
            EXPECT_FLOAT_EQ(moved.Position().y, 400.0f * static_cast<float>(c.height) / kInterfaceHeight) << c.what;
            EXPECT_FLOAT_EQ(movedRect->AnchoredPosition().y, 400.0f) << c.what;
        } else {
            EXPECT_FLOAT_EQ(movedRect->AnchoredPosition().y, 440.0f) << c.what;
            // With four buttons or more only the height changes; the row keeps its sideways place.
            EXPECT_FLOAT_EQ(movedRect->AnchoredPosition().x, defaultAnchored.x) << c.what;
        }
    }
}

TEST(ControlPanel, TheRowSitsLowInsideTheScreenAtEverySizeOfAPhoneAndATablet) {
    struct Size {
        int width, height;
    };
    struct Shape {
        const char* what;
        Size sizes[3];
        // Bounds of the row's lowest and highest edge, as shares of the screen's height.
        float lowestMin, highestMax;
    };
    // On a 1080x1920 phone the shares mean the row stays between 38.4 and 480 pixels from the
    // bottom. The tablet sizes are all about 0.75 wide to high, past the 0.74 limit, so they get
    // the lift.
    const Shape shapes[] = {
        {"phone", {{360, 640}, {720, 1280}, {1080, 1920}}, 0.02f, 0.25f},
        // A tablet keeps room under the row (the lift) but the row stays in the bottom third.
        {"tablet", {{691, 921}, {768, 1024}, {1536, 2048}}, 0.1f, 0.34f},
    };
    for (const Shape& shape : shapes) {
        // Two and three buttons fill one line, four and six fill two, so both row heights and both
        // kinds of lift are measured.
        for (int buttons : {2, 3, 4, 6}) {
            // Negative means no size measured yet; the first size of the shape then becomes the
            // reference for the other two.
            float firstLowest = -1, firstHighest = -1;
            for (const Size& size : shape.sizes) {
                SCOPED_TRACE(std::string(shape.what) + " " + std::to_string(size.width) + "x" +
                             std::to_string(size.height) + ", " + std::to_string(buttons) + " buttons");
                test::RaceUi race(Kinds(buttons), size.width, size.height);
                race.ui.controlPanel->OpenPanel();
                race.Frames(1);
                // Starts beyond any real edge, so the first button replaces both values.
                float lowest = 1e9f, highest = -1e9f;
                for (const auto& button : race.ui.controlPanel->selectButtons) {
                    const engine::Rect r = button->GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect();
                    EXPECT_GE(r.XMin(), 0.0f);
                    EXPECT_LE(r.XMax(), static_cast<float>(size.width));
                    lowest = std::min(lowest, r.YMin());
                    highest = std::max(highest, r.YMax());
                }
                const float h = static_cast<float>(size.height);
                EXPECT_GE(lowest / h, shape.lowestMin);
                EXPECT_LE(highest / h, shape.highestMax);
                // The same place on every size of one shape: the lift is in the canvas's units.
                if (firstLowest < 0) {
                    firstLowest = lowest / h;
                    firstHighest = highest / h;
                } else {
                    // The tolerance is a share of the height too: 0.002 is about 1.3 pixels at 640
                    // high and 3.8 at 1920.
                    EXPECT_NEAR(lowest / h, firstLowest, 0.002f);
                    EXPECT_NEAR(highest / h, firstHighest, 0.002f);
                }
            }
        }
    }
}

TEST(ControlPanel, TheMarkedButtonKeepsClearOfItsNeighboursAndTheEdgesAndCaptionsKeepClearOfIcons) {
    for (auto [width, height] : {std::pair{1080, 1920}, {1536, 2048}}) {
        for (int buttons : {3, 4, 6}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", " + std::to_string(buttons) +
                         " buttons");
            test::RaceUi race(Kinds(buttons), width, height);
            race.ui.controlPanel->OpenPanel();
            race.Frames(1);
            const auto& row = race.ui.controlPanel->selectButtons;
            auto rectOf = [](const engine::Component& c) {
                return c.GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect();
            };
            // Two percent of the width on either side: 21.6 pixels at 1080 and about 30.7 at 1536.
            const float margin = 0.02f * static_cast<float>(width);
            for (const auto& marked : row) {
                // Each button takes its turn at being marked, because corner, edge and middle
                // buttons have different neighbours and margins. The frame after it lets the mark
                // take effect before the rectangles are read.
                marked->SelectedButton();
                race.Frames(1);
                ASSERT_TRUE(marked->IsSelected());
                const engine::Rect big = rectOf(*marked);
                EXPECT_GE(big.XMin(), margin) << marked->GetGameObject().Name();
                EXPECT_LE(big.XMax(), static_cast<float>(width) - margin) << marked->GetGameObject().Name();
                EXPECT_GE(big.YMin(), 0.0f) << marked->GetGameObject().Name();
                for (const auto& other : row) {
                    // A rectangle overlaps itself, so the marked button has to be left out.
                    if (other.Get() == marked.Get()) continue;
                    EXPECT_FALSE(Overlap(big, rectOf(*other)))
                        << marked->GetGameObject().Name() << " covers " << other->GetGameObject().Name();
                }
            }
            // The last button is still marked at this point, so the captions are measured with a
            // mark in the row.
            for (const auto& button : row) {
                // The caption lies inside the strip its picture's icon keeps clear.
                const engine::Image& image = *button->buttonImage;
                const engine::Rect box = rectOf(image);
                const engine::Text* caption = button->GetGameObject().GetComponentInChildren<engine::Text>();
                ASSERT_NE(caption, nullptr);
                const engine::Rect label = rectOf(*caption);
                EXPECT_GT(image.IconClearBelow(), 0.0f);
                // IconClearBelow is a share of the picture's height. With a bottom at 100, a
                // height of 200 and a share of 0.25, the caption's top may reach 150, plus half a
                // pixel for rounding.
                EXPECT_LE(label.YMax(), box.YMin() + image.IconClearBelow() * box.height + 0.5f);
                EXPECT_GE(label.YMin(), box.YMin() - 0.5f);
                EXPECT_GE(label.XMin(), box.XMin() - 0.5f);
                EXPECT_LE(label.XMax(), box.XMax() + 0.5f);
            }
        }
    }
}

}  // namespace
