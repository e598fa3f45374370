/*
 * Turns the child count, the constraint and the rectangle into numbers of columns and rows, then
 * places each child by its index. PreferredSize and Arrange work these numbers out separately, so
 * a changed rule for a constraint belongs in both. In flexible mode the preferred height depends
 * on the rectangle's current width, so the width has to be set before the height is asked for.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& type) {
    type.Inherit<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

// A setting that affects the arrangement has to be added here, or changing it alone leaves the
// hash as it was.
void GridLayoutGroup::HashSettings(LayoutHash& hash) const {
    hash.Add(cellSize.x);
    hash.Add(cellSize.y);
    hash.Add(spacing.x);
    hash.Add(spacing.y);
    hash.Add(static_cast<int>(startCorner));
    hash.Add(static_cast<int>(startAxis));
    hash.Add(static_cast<int>(constraint));
    hash.Add(constraintCount);
}

namespace {
// Rounds up: 7 children in columns of 3 give (7 + 2) / 3 = 3.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }
}  // namespace

// n cells need only n - 1 gaps, so one spacing is added before dividing. Width 320, cell 100,
// spacing 10 and no padding give 330.001 / 110, so 3; the 0.001 keeps rounding error from losing a
// column that fits exactly.
int GridLayoutGroup::FittingColumns(float width) const {
    return std::max(1, static_cast<int>(
                           std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
}

float GridLayoutGroup::PreferredSize(int axis) const {
    const int count = ChildCount();
    const int fixed = std::max(1, constraintCount);
    if (axis == 0) {
        // With no fixed count the grid aims at a square: 7 children give ceil(2.65) = 3 columns.
        const int columns = constraint == GridConstraint::FixedColumnCount ? fixed
                            : constraint == GridConstraint::FixedRowCount
                                ? CeilDiv(count, fixed)
                                : static_cast<int>(std::ceil(std::sqrt(count)));
        return padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(columns) - spacing.x;
    }
    int rows = 0;
    if (constraint == GridConstraint::FixedColumnCount)
        rows = CeilDiv(count, fixed);
    else if (constraint == GridConstraint::FixedRowCount)
        rows = fixed;
    else
        rows = CeilDiv(count, FittingColumns(rectTransform()->rect().width));
    return padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
}

void GridLayoutGroup::Arrange() {
    const int count = ChildCount();
    // Also keeps the upper bounds of the clamps below at 1 or more.
    if (count == 0) return;
    const Rect own = rectTransform()->rect();
    const int fixed = std::max(1, constraintCount);
    int columns = 1, rows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = fixed;
        rows = CeilDiv(count, columns);
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = fixed;
        columns = CeilDiv(count, rows);
    } else {
        columns = FittingColumns(own.width);
        rows = std::max(1, static_cast<int>(std::floor((own.height - padding.vertical() + spacing.y + 0.001f) /
                                                       (cellSize.y + spacing.y))));
    }

    // Relies on the order of GridCorner: LowerRight is 3, so both flags become 1.
    const int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    int perLine = 0, usedColumns = 0, usedRows = 0;
    // The used counts make alignment move the occupied block, not the whole grid: 2 children where
    // 5 columns fit use 2 columns.
    if (startAxis == Axis::Horizontal) {
        perLine = columns;
        usedColumns = std::clamp(columns, 1, count);
        usedRows = std::clamp(rows, 1, CeilDiv(count, perLine));
    } else {
        perLine = rows;
        usedRows = std::clamp(rows, 1, count);
        usedColumns = std::clamp(columns, 1, CeilDiv(count, perLine));
    }
    const Vector2 required{
        static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x,
        static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y};
    const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};

    int i = 0;
    ForEachChild([&](RectTransform& child) {
        int x = startAxis == Axis::Horizontal ? i % perLine : i / perLine;
        int y = startAxis == Axis::Horizontal ? i / perLine : i % perLine;
        // Mirrors inside the used block: with 3 per line, child 3 sits at column 0 of row 1, and
        // starting from UpperRight moves it to column 2.
        if (cornerX == 1) x = usedColumns - 1 - x;
        if (cornerY == 1) y = usedRows - 1 - y;
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
        ++i;
    });
}

}  // namespace engine::ui
