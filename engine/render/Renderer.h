// What draws a frame. The null renderer draws nothing but builds the UI's draw list like the
// GL renderer does, so headless runs execute exactly the same game and UI code.
#pragma once

#include "engine/render/DrawList2D.h"

namespace engine {

class World;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void RenderScene(World& world) = 0;
    virtual void RenderCanvases(World& world) = 0;
    /// The UI commands of the last frame.
    [[nodiscard]] const DrawList2D& canvasDrawList() const { return canvasList_; }

protected:
    DrawList2D canvasList_;
};

class NullRenderer final : public Renderer {
public:
    void RenderScene(World&) override {}
    void RenderCanvases(World&) override;
};

}  // namespace engine
