// The seam between the UI toolkit and the renderers: anything that draws screen-space UI (a
// canvas) registers as a painter while enabled. Each frame the renderer asks every painter, in
// order of `CanvasSortOrder` (then registration), to add its commands to one draw list, and
// draws that list in submission order. The null renderer fills the list too, so headless runs
// execute the same UI code and tests can look at what would have been drawn; a null renderer
// told not to paint only has every painter lay itself out, in the same order, so that what the
// game reads of the UI (its rectangles) is the same as when it is drawn.
#pragma once

#include "engine/render/DrawList2D.h"

#include <vector>

namespace engine {

class CanvasPainter {
public:
    virtual ~CanvasPainter();
    virtual void PaintCanvas(DrawList2D& list) = 0;
    /// Lower orders are drawn first (under higher ones).
    [[nodiscard]] virtual int CanvasSortOrder() const { return 0; }
    /// Everything `PaintCanvas` would update except the draw list (a painter with no state of
    /// its own has nothing to do).
    virtual void LayOutCanvas() {}

    /// Painters register themselves, typically in OnEnable / OnDisable.
    static void Register(CanvasPainter* painter);
    static void Unregister(CanvasPainter* painter);
    /// Clears `list` and has every registered painter fill it.
    static void PaintAll(DrawList2D& list);
    /// Clears `list` and has every registered painter lay itself out without drawing.
    static void LayOutAll(DrawList2D& list);
};

}  // namespace engine
