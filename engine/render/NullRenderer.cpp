#include "engine/render/CanvasPainter.h"
#include "engine/render/Renderer.h"

namespace engine {

void NullRenderer::RenderCanvases(World&) {
    if (paintCanvases_)
        PaintCanvases();
    else
        CanvasPainter::LayOutAll(canvasList_);
}

}  // namespace engine
