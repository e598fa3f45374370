// Children in a grid of equal cells (the shop's pages of items): every child is given
// `cellSize`, cells are `spacing` apart, filled row by row or column by column from one corner,
// with as many columns as fit, or a fixed number of columns or rows.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup final : public LayoutGroup {
public:
    static void Reflect(TypeBuilder<GridLayoutGroup>& type);

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    GridCorner startCorner = GridCorner::UpperLeft;
    /// Horizontal fills a row before starting the next.
    Axis startAxis = Axis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    [[nodiscard]] float PreferredSize(int axis) const override;

protected:
    void Arrange() override;
    void HashSettings(LayoutHash& hash) const override;

private:
    [[nodiscard]] int FittingColumns(float width) const;
};

}  // namespace engine::ui
