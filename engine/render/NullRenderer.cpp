#include "engine/render/CanvasPainter.h"
#include "engine/render/Renderer.h"

namespace engine {

void NullRenderer::RenderCanvases(World&) { CanvasPainter::PaintAll(canvasList_); }

}  // namespace engine
