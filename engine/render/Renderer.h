// What draws a frame. The null renderer draws nothing, so headless runs execute exactly the
// same game code as windowed ones.
#pragma once

namespace engine {

class World;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void RenderScene(World& world) = 0;
    virtual void RenderCanvases(World& world) = 0;
};

class NullRenderer final : public Renderer {
public:
    void RenderScene(World&) override {}
    void RenderCanvases(World&) override {}
};

}  // namespace engine
