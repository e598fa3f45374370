#include "engine/render/Renderer.h"

#include "engine/input/Input.h"
#include "engine/render/CanvasPainter.h"

#include <algorithm>

namespace engine {

void Renderer::PaintCanvases() {
    CanvasPainter::PaintAll(canvasList_);
    if (pausedCover_.empty()) return;
    const float width = static_cast<float>(std::max(Input::screenWidth, 1)),
                height = static_cast<float>(std::max(Input::screenHeight, 1));
    QuadCommand cover;
    cover.rect = {0, 0, width, height};
    cover.color = {0, 0, 0, 0.6f};
    canvasList_.AddQuad(cover);
    // Sized by the picture, so the caption reads the same in a small window and on a 4K screen.
    TextStyle style;
    style.fontSize = std::max(12, static_cast<int>(height / 22));
    style.bold = true;
    style.outlineWidth = std::max(1, style.fontSize / 14);
    canvasList_.AddText(Matrix2D(1), {0, height * 0.4f, width, height * 0.2f}, pausedCover_, Color::White(), style);
}

}  // namespace engine
