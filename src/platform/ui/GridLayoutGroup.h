#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

class RectTransform;

/// Arranges the active child nodes of its node in a grid of equal cells, in child order.
///
/// Each child is anchored to the node's upper-left corner, sized to the cell and placed at its
/// cell. Cells fill from the start corner along the start axis. The constraint fixes how many
/// cells a line holds: FixedColumnCount n gives n columns, FixedRowCount n gives n rows (the
/// count is at least 1); Flexible fits as many columns as the width allows. The block of used
/// cells is aligned inside the padded rectangle by childAlignment.
/// It lays out when a setting changes, in the canvases' layout pass each frame, and at a press.
class GridLayoutGroup final : public Component {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Vec2 CellSize() const { return cellSize; }
    void SetCellSize(Vec2 v);
    Vec2 Spacing() const { return spacing; }
    void SetSpacing(Vec2 v);
    Padding GetPadding() const { return padding; }
    void SetPadding(Padding p);
    Corner StartCorner() const { return startCorner; }
    void SetStartCorner(Corner c);
    Axis StartAxis() const { return startAxis; }
    void SetStartAxis(Axis a);
    TextAnchor ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(TextAnchor a);
    Constraint GetConstraint() const { return constraint; }
    void SetConstraint(Constraint c);
    int ConstraintCount() const { return constraintCount; }
    /// At least 1.
    void SetConstraintCount(int count);

    /// Places the children now.
    void Layout();
    /// Columns and rows the current children occupy.
    int Columns() const;
    int Rows() const;

protected:
    void OnCreate() override;

private:
    void CountCells(int childCount, int& columns, int& rows) const;
    /// The active children with a RectTransform, in order, into `laidOut`.
    void CollectChildren() const;
    const RectTransform* Self() const;

    /// Reused from pass to pass, so a steady layout allocates nothing.
    mutable std::vector<RectTransform*> laidOut;

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Padding padding;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
};

}  // namespace engine
