/*
 * Works out how many columns and rows a set of equal cells needs, then places each child by its
 * index. PreferredSize and Arrange both take the shape from GridShape, so the size reported and
 * the cells laid out agree for the same count and element size. Arrange aligns the whole block
 * inside the padding first, then turns each index into a column and row, mirrored when filling
 * starts from the right or the bottom.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Rounds up so a partly filled line still counts: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : 0;
}

/// How many cells of `cell` size, `spacing` apart, fit into `space` (at least one).
int CellsThatFit(float space, float cell, float spacing) {
    const float step = cell + spacing;
    if (step <= 0.f) return 1;
    // One spacing is added to the space because n cells have only n - 1 gaps: 320 units with cells
    // of 100 and spacing 10 give 330 / 110 = 3 cells. The small extra keeps rounding error from
    // losing a cell that fits exactly.
    return std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / step)));
}

}  // namespace

glm::ivec2 GridLayoutGroup::GridShape(int count, Vec2 ownSize) const {
    // A constraint count of zero or less is treated as 1, which also keeps the divisor below
    // positive.
    const int fixed = std::max(1, constraintCount);
    int columns = 1, rows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = fixed;
        rows = CeilDiv(count, columns);
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = fixed;
        columns = CeilDiv(count, rows);
    } else if (startAxis == GridAxis::Horizontal) {
        columns = CellsThatFit(ownSize.x - padding.horizontal(), cellSize.x, spacing.x);
        rows = CeilDiv(count, columns);
    } else {
        rows = CellsThatFit(ownSize.y - padding.vertical(), cellSize.y, spacing.y);
        columns = CeilDiv(count, rows);
    }
    // Only as many lines along the start axis as there are cells.
    if (startAxis == GridAxis::Horizontal)
        columns = std::min(columns, std::max(count, 1));
    else
        rows = std::min(rows, std::max(count, 1));
    // With no cells both counts are 0, so PreferredSize comes down to the padding alone.
    return {count > 0 ? columns : 0, count > 0 ? rows : 0};
}

Vec2 GridLayoutGroup::PreferredSize(RectTransform& self, Vec2 ownSize) {
    const glm::ivec2 shape = GridShape(static_cast<int>(Children(self).size()), ownSize);
    const auto extent = [&](int n, int axis) {
        return n > 0 ? static_cast<float>(n) * cellSize[axis] + static_cast<float>(n - 1) * spacing[axis]
                     : 0.f;
    };
    return {extent(shape.x, 0) + padding.horizontal(), extent(shape.y, 1) + padding.vertical()};
}

void GridLayoutGroup::Arrange(RectTransform& self, Vec2 ownSize) {
    const std::vector<RectTransform*>& children = Children(self);
    const int count = static_cast<int>(children.size());
    // Must come before the index arithmetic below, which divides by the shape's counts; these are
    // at least 1 once there is a child.
    if (count == 0) return;
    const glm::ivec2 shape = GridShape(count, ownSize);
    const Vec2 step = cellSize + spacing;
    const Vec2 block(static_cast<float>(shape.x) * cellSize.x + static_cast<float>(shape.x - 1) * spacing.x,
                     static_cast<float>(shape.y) * cellSize.y + static_cast<float>(shape.y - 1) * spacing.y);
    const Vec2 inner = ownSize - Vec2(padding.horizontal(), padding.vertical());
    // The space left around the block is shared out by the alignment fraction. A block larger than
    // the inner area makes it negative, and the block then reaches past the padding.
    const Vec2 start = Vec2(padding.left, padding.top) + (inner - block) * AlignmentFraction();
    const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;

    for (int i = 0; i < count; ++i) {
        // With 3 columns filled horizontally, index 5 lands in column 2, row 1; starting from the
        // right mirrors that to column 0.
        int column = startAxis == GridAxis::Horizontal ? i % shape.x : i / shape.y;
        int row = startAxis == GridAxis::Horizontal ? i / shape.x : i % shape.y;
        if (fromRight) column = shape.x - 1 - column;
        if (fromBottom) row = shape.y - 1 - row;
        const Vec2 topLeft = start + Vec2(static_cast<float>(column), static_cast<float>(row)) * step;
        Place(*children[static_cast<size_t>(i)], topLeft, cellSize);
    }
}

}  // namespace engine::ui
