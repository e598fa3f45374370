// A 2D image for the UI: decoded RGBA pixels plus the rectangle and pivot used to draw it. The
// GL renderer uploads `pixels` to a texture on first use and keeps it in `texture`.
#pragma once

#include "engine/core/Math.h"
#include "engine/resources/Resources.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite final : public Asset {
public:
    std::string name;
    int width = 0, height = 0;           // pixels
    std::vector<std::uint8_t> pixels;    // RGBA, rows top to bottom
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border{0, 0, 0, 0};          // nine-slice border in pixels: left, bottom, right, top
    /// Owned by the renderer; null until uploaded.
    std::shared_ptr<void> texture;
    /// Drawn by a camera (a RenderTexture's): no pixels; `texture` holds the renderer's framebuffer.
    bool renderTarget = false;
};

}  // namespace engine
