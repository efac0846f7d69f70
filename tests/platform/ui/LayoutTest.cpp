#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/UiSystem.h"

using namespace engine;

namespace {

void ExpectPixel(Vec3 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 2e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 2e-3f) << what;
}

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 2e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 2e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 2e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 2e-3f) << what;
}

TEST(Layout, NodesSitAtTheirPixelsOnEachScreen) {
    test::UiScene ui;
    RectTransform* corner = CreateUiNode("corner", ui.Root(), {300, 150});
    corner->SetAnchors({0, 0}, {0, 0});
    corner->SetPivot({0, 0});
    corner->SetAnchoredPosition({100, 200});
    RectTransform* topRight = CreateUiNode("topRight", ui.Root(), {200, 100});
    topRight->SetAnchors({1, 1}, {1, 1});
    topRight->SetPivot({1, 1});
    topRight->SetAnchoredPosition({-50, -80});
    RectTransform* row = CreateUiNode("row", ui.Root(), {1000, 300});
    row->SetAnchors({0.5f, 0}, {0.5f, 0});
    row->SetPivot({0.5f, 0});
    row->SetAnchoredPosition({0, 440});
    RectTransform* inRow = CreateUiNode("inRow", &row->GetTransform(), {100, 100});
    RectTransform* stretch = CreateUiNode("stretch", ui.Root(), {-100, -100});
    stretch->SetAnchors({0, 0}, {1, 1});

    struct Case {
        int width, height;
        float match;
        Vec2 corner, topRight, row, inRow;
        Rect stretch;
    };
    const float s = 1536.0f / 1080.0f;  // the tablet, following the width
    const float h = 2048.0f / 1920.0f;  // the tablet, following the height
    const Case cases[] = {
        {1080, 1920, 0, {100, 200}, {1030, 1840}, {540, 440}, {540, 590}, {50, 50, 980, 1820}},
        {540, 960, 0, {50, 100}, {515, 920}, {270, 220}, {270, 295}, {25, 25, 490, 910}},
        {1536,
         2048,
         0,
         {100 * s, 200 * s},
         {1536 - 50 * s, 2048 - 80 * s},
         {768, 440 * s},
         {768, 590 * s},
         {50 * s, 50 * s, 1536 - 100 * s, 2048 - 100 * s}},
        {1536,
         2048,
         1,
         {100 * h, 200 * h},
         {1536 - 50 * h, 2048 - 80 * h},
         {768, 440 * h},
         {768, 590 * h},
         {50 * h, 50 * h, 1536 - 100 * h, 2048 - 100 * h}},
    };
    for (const Case& c : cases) {
        std::string what =
            std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match);
        ui.canvas->SetMatchWidthOrHeight(c.match);
        Screen::SetSize(c.width, c.height);
        // The world position of a node is its pivot's pixel, read straight off the Transform.
        ExpectPixel(corner->GetTransform().Position(), c.corner, what + " corner");
        ExpectPixel(topRight->GetTransform().Position(), c.topRight, what + " top right");
        ExpectPixel(row->GetTransform().Position(), c.row, what + " row");
        ExpectPixel(inRow->GetTransform().Position(), c.inRow, what + " child of the row");
        ExpectRect(stretch->ScreenRect(), c.stretch, what + " stretched");
        // Anchored values are untouched by the screen.
        EXPECT_EQ(row->AnchoredPosition(), (Vec2{0, 440})) << what;
    }
}

TEST(Layout, SettingAWorldPositionMovesTheAnchoredPosition) {
    test::UiScene ui;
    Screen::SetSize(1536, 2048);
    const float s = 1536.0f / 1080.0f;
    RectTransform* panel = CreateUiNode("controlPanel", ui.Root(), {1000, 300});
    panel->SetAnchors({0.5f, 0}, {0.5f, 0});
    panel->SetPivot({0.5f, 0});
    panel->SetAnchoredPosition({0, 100});
    RectTransform* child = CreateUiNode("button", &panel->GetTransform(), {100, 100});
    Transform& t = panel->GetTransform();

    t.SetPosition({t.Position().x, 400, t.Position().z});
    EXPECT_NEAR(panel->AnchoredPosition().y, 400 / s, 1e-3f);
    EXPECT_NEAR(panel->AnchoredPosition().x, 0, 1e-3f);
    ui.world.Tick(1.0 / 60);  // the layout pass keeps the move
    EXPECT_NEAR(t.Position().y, 400, 1e-3f);
    EXPECT_NEAR(child->GetTransform().Position().y, 400 + 150 * s, 1e-3f) << "children move with it";

    panel->SetAnchoredPosition({panel->AnchoredPosition().x, 440});
    EXPECT_NEAR(t.Position().y, 440 * s, 1e-3f);

    // A node walked 10 pixels per frame by world position ends where the steps add up to.
    RectTransform* hand = CreateUiNode("hand", ui.Root(), {80, 80});
    hand->GetTransform().SetPosition({100, 100, 0});
    for (int frame = 0; frame < 9; ++frame) {
        Vec3 p = hand->GetTransform().Position();
        hand->GetTransform().SetPosition({p.x + 10, p.y, p.z});
        ui.world.Tick(1.0 / 60);
    }
    EXPECT_NEAR(hand->GetTransform().Position().x, 190, 1e-3f);
    EXPECT_NEAR(hand->GetTransform().Position().y, 100, 1e-3f);
    EXPECT_NEAR(hand->ScreenCenter().x, 190, 1e-3f);
}

TEST(Layout, ANodeUnderANewParentKeepsItsPixels) {
    test::UiScene ui;
    RectTransform* a = test::UiScene::Node("a", ui.Root(), {300, 300}, {400, 400});
    RectTransform* b = test::UiScene::Node("b", ui.Root(), {800, 1500}, {200, 200});
    RectTransform* item = test::UiScene::Node("item", &a->GetTransform(), {100, 100}, {50, 50});
    Vec3 before = item->GetTransform().Position();
    item->GetTransform().SetParent(&b->GetTransform(), true);
    ExpectPixel(item->GetTransform().Position(), {before.x, before.y}, "kept");
    // The item is 200 px from the left; b's lower-left corner, its new anchor, is at 700.
    EXPECT_NEAR(item->AnchoredPosition().x, 200 - 700, 1e-3f);
    EXPECT_NEAR(item->GetTransform().Position().x, 200, 1e-3f);
    // Later layout follows the new parent.
    b->SetAnchoredPosition({900, 1500});
    EXPECT_NEAR(item->GetTransform().Position().x, 300, 1e-3f);
}

TEST(GridLayout, ConstraintCountFixesTheCellsPerLine) {
    // The vehicle-button row: 4 buttons get 2 per line, other counts 3.
    for (int count : {1, 2, 3, 4, 5, 6}) {
        test::UiScene ui;
        RectTransform* row = CreateUiNode("row", ui.Root(), {1000, 400});
        auto* grid = row->GetGameObject().AddComponent<GridLayoutGroup>();
        grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetCellSize({300, 180});
        grid->SetSpacing({20, 20});
        grid->SetChildAlignment(TextAnchor::MiddleCenter);
        for (int i = 0; i < count; ++i) CreateUiNode("b" + std::to_string(i), &row->GetTransform());
        grid->SetConstraintCount(count == 4 ? 2 : 3);
        int columns = count == 4 ? 2 : std::min(count, 3);
        int rows = count == 4 ? 2 : (count + 2) / 3;
        EXPECT_EQ(grid->Columns(), columns) << count;
        EXPECT_EQ(grid->Rows(), rows) << count;
    }
}

TEST(GridLayout, CellsArePlacedFromTheUpperLeftAndSkipHiddenChildren) {
    test::UiScene ui;
    RectTransform* row = CreateUiNode("row", ui.Root(), {1000, 400});  // centred on the screen
    auto* grid = row->GetGameObject().AddComponent<GridLayoutGroup>();
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    grid->SetCellSize({300, 180});
    grid->SetSpacing({20, 20});
    grid->SetChildAlignment(TextAnchor::MiddleCenter);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i) cells.push_back(CreateUiNode("b" + std::to_string(i), &row->GetTransform()));
    ui.world.Tick(1.0 / 60);  // children added after the last setting are placed by the frame's pass

    // The 2×2 block (620 × 380) is centred in the 1000 × 400 row whose centre is (540, 960).
    const Vec2 expected[] = {{380, 1060}, {700, 1060}, {380, 860}, {700, 860}};
    for (int i = 0; i < 4; ++i) {
        ExpectPixel(cells[static_cast<size_t>(i)]->GetTransform().Position(), expected[i], "cell " + std::to_string(i));
        EXPECT_EQ(cells[static_cast<size_t>(i)]->Size(), (Vec2{300, 180}));
    }
    cells[1]->GetGameObject().SetActive(false);
    Canvas::ForceUpdateCanvases();
    ExpectPixel(cells[2]->GetTransform().Position(), {700, 1060}, "moved up into the gap");
    ExpectPixel(cells[3]->GetTransform().Position(), {380, 860}, "and the last to the next line");

    grid->SetConstraintCount(0);
    EXPECT_EQ(grid->ConstraintCount(), 1);
    EXPECT_EQ(grid->Rows(), 3);
}

}  // namespace
