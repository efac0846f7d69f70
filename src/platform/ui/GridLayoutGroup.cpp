/*
 * Turns a node's active children into a block of equal cells. The setters store a value and run
 * Layout, which gathers the children, lets CountCells settle the columns and rows, then writes
 * anchors, size and position to each child. Columns and Rows repeat the first two steps and place
 * nothing. All three refill the same member list, so a reference to it holds only until the next
 * gathering.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <cmath>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
// Division rounded up, for a positive b: 7 children in lines of 3 give (7 + 2) / 3 = 3 lines.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }
}  // namespace

// When the RectTransform is added later, its own OnCreate finds this grid, so either order of
// adding links the two.
void GridLayoutGroup::OnCreate() {
    if (auto* rect = GetGameObject().GetComponent<RectTransform>()) rect->grid = this;
}

const RectTransform* GridLayoutGroup::Self() const { return GetGameObject().GetComponent<RectTransform>(); }

void GridLayoutGroup::CollectChildren() const {
    laidOut.clear();
    auto take = [this](Transform& t, RectTransform* rect) {
        const GameObject& child = t.GetGameObject();
        if (rect && child.ActiveSelf() && !child.IsDestroyRequested()) laidOut.push_back(rect);
    };
    // The node's RectTransform keeps its children's look-ups between walks; without one, each
    // child is searched again below.
    if (const RectTransform* self = Self()) {
        self->ForEachChild(take);
        return;
    }
    const Transform& t = GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i)
        take(*t.GetChild(i), t.GetChild(i)->GetGameObject().GetComponent<RectTransform>());
}

void GridLayoutGroup::SetCellSize(Vec2 v) {
    cellSize = v;
    Layout();
}
void GridLayoutGroup::SetSpacing(Vec2 v) {
    spacing = v;
    Layout();
}
void GridLayoutGroup::SetPadding(Padding p) {
    padding = p;
    Layout();
}
void GridLayoutGroup::SetStartCorner(Corner c) {
    startCorner = c;
    Layout();
}
void GridLayoutGroup::SetStartAxis(Axis a) {
    startAxis = a;
    Layout();
}
void GridLayoutGroup::SetChildAlignment(TextAnchor a) {
    childAlignment = a;
    Layout();
}
void GridLayoutGroup::SetConstraint(Constraint c) {
    constraint = c;
    Layout();
}
void GridLayoutGroup::SetConstraintCount(int count) {
    // CountCells divides by this count, so it must not reach 0.
    constraintCount = count < 1 ? 1 : count;
    Layout();
}

void GridLayoutGroup::CountCells(int n, int& columns, int& rows) const {
    columns = rows = 0;
    if (n <= 0) return;
    if (constraint == Constraint::FixedColumnCount) {
        // Fewer children than the fixed count use fewer columns: 2 children at a count of 5 give 2
        // columns and 1 row.
        columns = std::min(constraintCount, n);
        rows = CeilDiv(n, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::min(constraintCount, n);
        columns = CeilDiv(n, constraintCount);
    } else {
        const RectTransform* rect = Self();
        float width = rect ? rect->Size().x - padding.left - padding.right : cellSize.x;
        float step = cellSize.x + spacing.x;
        // A row has one gap fewer than cells, so one spacing is added before dividing: width 320,
        // cells 100 and spacing 10 give floor(330.001 / 110) = 3. The small term keeps an exact
        // fit from losing a column to rounding. A step of zero or less cannot divide, so all
        // children go in one row.
        int fit = step > 0.0f ? static_cast<int>(std::floor((width + spacing.x + 1e-3f) / step)) : n;
        columns = std::clamp(fit, 1, n);
        rows = CeilDiv(n, columns);
    }
}

int GridLayoutGroup::Columns() const {
    int c, r;
    CollectChildren();
    CountCells(static_cast<int>(laidOut.size()), c, r);
    return c;
}

int GridLayoutGroup::Rows() const {
    int c, r;
    CollectChildren();
    CountCells(static_cast<int>(laidOut.size()), c, r);
    return r;
}

void GridLayoutGroup::Layout() {
    if (!IsEnabled()) return;
    CollectChildren();
    // The children's setters below never lay this grid out again, so the kept list holds.
    const std::vector<RectTransform*>& children = laidOut;
    const int n = static_cast<int>(children.size());
    int columns, rows;
    CountCells(n, columns, rows);
    if (n == 0) return;

    const RectTransform* self = Self();
    Vec2 size = self ? self->Size() : Vec2{0, 0};
    Vec2 used{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    // Negative when the block is larger than the padded rectangle; the alignment fraction then
    // shares out the overflow.
    float freeX = size.x - padding.left - padding.right - used.x;
    float freeY = size.y - padding.top - padding.bottom - used.y;
    float startX = padding.left + freeX * AnchorFractionX(childAlignment);
    float startDown = padding.top + freeY * AnchorFractionDown(childAlignment);
    bool mirrorX = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool mirrorY = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int i = 0; i < n; ++i) {
        // With 3 columns and 2 rows, child 4 lands at column 1, row 1 along the horizontal axis,
        // and at column 2, row 0 along the vertical one.
        int col = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        if (mirrorX) col = columns - 1 - col;
        if (mirrorY) row = rows - 1 - row;
        RectTransform* child = children[static_cast<size_t>(i)];
        Vec2 pivot = child->Pivot();
        float left = startX + col * (cellSize.x + spacing.x);
        float top = startDown + row * (cellSize.y + spacing.y);
        child->SetAnchors({0, 1}, {0, 1});
        child->SetSizeDelta(cellSize);
        // The offset runs from the upper-left anchor to the child's pivot, and y points up, so the
        // distance down is negated. The first 100 x 100 cell with a centred pivot and no padding
        // or free space gives (50, -50).
        child->SetAnchoredPosition({left + pivot.x * cellSize.x, -(top + (1.0f - pivot.y) * cellSize.y)});
    }
}

}  // namespace engine
