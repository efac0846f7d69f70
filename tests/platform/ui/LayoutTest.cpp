#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/UiSystem.h"
#include "platform/render/RenderState.h"
#include "platform/scene/GameObject.h"

#include <string>
#include <vector>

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

// The pass lays out only what shows; what a hidden panel's nodes went through meanwhile (a move
// through the Transform, a grid's new cell) must still be laid out once it matters.
TEST(Layout, AHiddenPanelKeepsWhatHappenedToItsNodesWhileNotLaidOut) {
    test::UiScene ui;
    RectTransform* panel = test::UiScene::Node("panel", ui.Root(), {540, 960}, {800, 800});
    RectTransform* item = CreateUiNode("item", &panel->GetTransform(), {100, 100});
    item->SetAnchors({1, 1}, {1, 1});
    item->SetAnchoredPosition({-100, -100});
    RectTransform* list = CreateUiNode("list", &panel->GetTransform(), {300, 300});
    auto* grid = list->GetGameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({120, 120});
    CreateUiNode("cell0", &list->GetTransform(), {10, 10});
    panel->GetGameObject().SetActive(false);
    ui.world.Tick(1.0 / 60);

    item->GetTransform().SetLocalPosition({250, 300, 0});  // 50 to the left of its place
    RectTransform* added = CreateUiNode("cell1", &list->GetTransform(), {10, 10});
    ui.world.Tick(1.0 / 60);
    ui.world.Tick(1.0 / 60);
    panel->SetSizeDelta({400, 400});  // the corner the item hangs from comes 200 nearer
    EXPECT_NEAR(item->GetTransform().LocalPosition().x, 50, 1e-3f) << "the move is kept through the resize";
    EXPECT_NEAR(item->GetTransform().LocalPosition().y, 100, 1e-3f);

    panel->GetGameObject().SetActive(true);
    ui.world.Tick(1.0 / 60);
    EXPECT_NEAR(item->AnchoredPosition().x, -150, 1e-3f);
    EXPECT_NEAR(item->AnchoredPosition().y, -100, 1e-3f);
    // The grid places its new cell beside the first once the panel shows: 120 to 240 from the
    // list's left edge, 150 left of its centre.
    EXPECT_NEAR(added->GetTransform().LocalPosition().x, 30, 1e-3f);
    EXPECT_EQ(added->SizeDelta(), (Vec2{120, 120}));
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

namespace {

// Every interface node below `t`, parents first.
void Nodes(Transform& t, std::vector<RectTransform*>& out) {
    if (auto* rect = t.GetGameObject().GetComponent<RectTransform>()) out.push_back(rect);
    for (size_t i = 0; i < t.ChildCount(); ++i) Nodes(*t.GetChild(i), out);
}

// The layout pass keeps sizes and look-ups; a node placed from a kept value that no longer
// holds would move when placed again outside a pass (which works everything out afresh).
void ExpectPassPlacesAsAFreshLayout(test::UiScene& ui, const std::string& step) {
    UiSystem::Of(ui.world).UpdateLayout();
    std::vector<RectTransform*> nodes;
    Nodes(*ui.Root(), nodes);
    // Every placement first: a fresh sync of a parent re-places its children.
    std::vector<Vec3> placed;
    for (RectTransform* node : nodes) placed.push_back(node->GetTransform().Position());
    for (RectTransform* node : nodes) node->Sync();  // outside the pass: everything afresh
    for (size_t i = 0; i < nodes.size(); ++i)
        ExpectPixel(nodes[i]->GetTransform().Position(), {placed[i].x, placed[i].y},
                    step + ": " + nodes[i]->Name() + " was placed from a stale size");
}

}  // namespace

// Inside a pass a change forgets the kept sizes below the node changed and keeps those above
// it; a size read afterwards, at any depth, is what a fresh layout gives.
TEST(Layout, SizesKeptInAPassFollowEachChange) {
    test::UiScene ui;
    RectTransform* outer = CreateUiNode("outer", ui.Root(), {400, 400});
    RectTransform* middle = CreateUiNode("middle", &outer->GetTransform(), {-100, -100});
    middle->SetAnchors({0, 0}, {1, 1});
    RectTransform* inner = CreateUiNode("inner", &middle->GetTransform(), {-50, 0});
    inner->SetAnchors({0, 0}, {1, 1});
    RectTransform* beside = CreateUiNode("beside", &outer->GetTransform(), {0, -200});
    beside->SetAnchors({0, 0}, {1, 1});

    RectTransform::LayoutPass pass;
    EXPECT_EQ(inner->Size(), (Vec2{250, 300}));
    EXPECT_EQ(beside->Size(), (Vec2{400, 200}));
    middle->SetSizeDelta({-200, -100});
    EXPECT_EQ(inner->Size(), (Vec2{150, 300})) << "below the change";
    EXPECT_EQ(outer->Size(), (Vec2{400, 400})) << "above it";
    outer->SetSizeDelta({600, 500});
    EXPECT_EQ(inner->Size(), (Vec2{350, 400})) << "two levels below";
    EXPECT_EQ(beside->Size(), (Vec2{600, 300})) << "beside the node changed before";
    EXPECT_NEAR(inner->GetTransform().Position().x, outer->GetTransform().Position().x, 1e-3f)
        << "placed from the new sizes (centred all the way down)";
}

TEST(Layout, APassWithKeptSizesPlacesEveryNodeAsAFreshLayoutThroughEveryChange) {
    test::UiScene ui;
    RectTransform* panel = CreateUiNode("panel", ui.Root(), {-100, -400});
    panel->SetAnchors({0, 0}, {1, 1});
    RectTransform* gridNode = CreateUiNode("grid", &panel->GetTransform(), {-40, 600});
    gridNode->SetAnchors({0, 0}, {1, 0});
    gridNode->SetPivot({0.5f, 0});
    auto* grid = gridNode->GetGameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({200, 160});
    grid->SetSpacing({20, 20});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) {
        RectTransform* cell = CreateUiNode("cell" + std::to_string(i), &gridNode->GetTransform());
        RectTransform* inset = CreateUiNode("inset" + std::to_string(i), &cell->GetTransform(), {-20, -20});
        inset->SetAnchors({0, 0}, {1, 1});
        RectTransform* label = CreateUiNode("label" + std::to_string(i), &inset->GetTransform(), {0, 40});
        label->SetAnchors({0, 0}, {1, 0});
        label->SetPivot({0.5f, 0});
        cells.push_back(cell);
    }
    RectTransform* other = CreateUiNode("other", ui.Root(), {300, 300});
    other->SetAnchors({1, 1}, {1, 1});
    RectTransform* stretched = CreateUiNode("stretched", &other->GetTransform(), {-10, -10});
    stretched->SetAnchors({0, 0}, {1, 1});
    ExpectPassPlacesAsAFreshLayout(ui, "built");

    RenderState::Of(ui.world).SetScreenSize(1536, 2048);
    ExpectPassPlacesAsAFreshLayout(ui, "tablet screen");
    EXPECT_NEAR(stretched->Size().x, 290, 1e-3f);

    grid->SetCellSize({300, 100});
    ExpectPassPlacesAsAFreshLayout(ui, "bigger cells");
    EXPECT_NEAR(cells[0]->GetComponentInChildren<RectTransform>()->Size().x, 300, 1e-3f);

    // A cell resized by hand between passes: the grid sizes it back inside the pass, after the
    // pass has already worked out (and kept) its old size.
    cells[1]->SetSizeDelta({50, 50});
    ExpectPassPlacesAsAFreshLayout(ui, "cell resized by hand");
    EXPECT_NEAR(cells[1]->GetComponentInChildren<RectTransform>()->Size().x, 300, 1e-3f);

    // Moved under a parent of another size: the kept parent look-up is dropped.
    stretched->GetTransform().SetParent(&panel->GetTransform(), false);
    ExpectPassPlacesAsAFreshLayout(ui, "new parent");
    EXPECT_NEAR(stretched->Size().x, panel->Size().x - 10, 1e-3f);

    // A child added to the grid while it stands, and one hidden: the grid's kept list follows.
    RectTransform* late = CreateUiNode("late", &gridNode->GetTransform());
    RectTransform* lateInset = CreateUiNode("lateInset", &late->GetTransform(), {-20, -20});
    lateInset->SetAnchors({0, 0}, {1, 1});
    cells[2]->GetGameObject().SetActive(false);
    ExpectPassPlacesAsAFreshLayout(ui, "grid children changed");
    EXPECT_NEAR(lateInset->Size().x, 280, 1e-3f);
    EXPECT_NEAR(late->Size().y, 100, 1e-3f) << "the grid sized the new cell";
    EXPECT_NEAR(cells[3]->GetTransform().Position().x, cells[2]->GetTransform().Position().x, 1e-3f)
        << "the cell after the hidden one moved into its place";
    for (RectTransform* cell : cells) {
        if (!cell->GetGameObject().ActiveSelf()) continue;
        EXPECT_GT(Distance(cell->GetTransform().Position(), late->GetTransform().Position()), 1.0f)
            << "the new cell has a place of its own, not " << cell->Name() << "'s";
    }
}

TEST(Layout, ANodeUnderAPlainHolderFollowsARectangleAddedToTheHolderLater) {
    test::UiScene ui;
    GameObject* holder = GameObject::Create("holder", ui.Root());
    RectTransform* child = CreateUiNode("child", &holder->GetTransform(), {-20, 0});
    child->SetAnchors({0, 0}, {1, 1});
    UiSystem::Of(ui.world).UpdateLayout();
    EXPECT_NEAR(child->Size().x, -20, 1e-3f) << "under a plain object the parent rectangle is empty";
    auto* holderRect = holder->AddComponent<RectTransform>();
    holderRect->SetSizeDelta({500, 300});
    UiSystem::Of(ui.world).UpdateLayout();
    EXPECT_NEAR(child->Size().x, 480, 1e-3f);
    EXPECT_NEAR(child->Size().y, 300, 1e-3f);
}
