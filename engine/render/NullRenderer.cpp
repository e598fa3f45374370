#include "engine/render/CanvasPainter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Renderers that paint nothing, alive now: one may be made before the one it replaces is gone.
int gSilent = 0;

}  // namespace

NullRenderer::NullRenderer(bool paintCanvases) : paintCanvases_(paintCanvases) {
    if (!paintCanvases_ && gSilent++ == 0) ParticleSystem::SetMotion(false);
}

NullRenderer::~NullRenderer() {
    if (!paintCanvases_ && --gSilent == 0) ParticleSystem::SetMotion(true);
}

void NullRenderer::RenderCanvases(World&) {
    if (paintCanvases_)
        PaintCanvases();
    else
        CanvasPainter::LayOutAll(canvasList_);
}

}  // namespace engine
