#pragma once
// Children in a grid of equal cells of `cellSize`, `spacing` apart. Cells fill from
// `startCorner` along `startAxis` (Horizontal: a row, then the next row), wrapping after as
// many cells as fit the inner width (or height), or after `constraintCount` columns or rows
// when the constraint says so. The block of cells is placed by childAlignment.
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    /// Canvas units.
    Vec2 cellSize{100.f, 100.f};
    /// Canvas units between columns (x) and rows (y).
    Vec2 spacing{0.f, 0.f};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    /// Columns (FixedColumnCount) or rows (FixedRowCount); at least 1.
    int constraintCount = 2;

    Vec2 PreferredSize(RectTransform& self, Vec2 ownSize) override;
    /// Columns and rows for `count` cells in an element of `ownSize`.
    glm::ivec2 GridShape(int count, Vec2 ownSize) const;

protected:
    void Arrange(RectTransform& self, Vec2 ownSize) override;
};

}  // namespace engine::ui
