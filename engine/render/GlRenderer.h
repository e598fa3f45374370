// The OpenGL 3.3 core renderer. The 3D scene: every enabled camera by depth (onto the screen or
// into its target texture's framebuffer), mesh renderers grouped by mesh and texture into
// instanced draws, see-through surfaces, particles and text labels blended back to front, one
// directional light, ambient light and fog. Then the UI: the canvas painters' draw list,
// batched by texture and clip rectangle, in submission order.
// Needs the GL context of the window (SdlPlatform) to be current.
#pragma once

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <filesystem>
#include <memory>

namespace engine {

/// What the last frame cost the GL driver: every draw call (scene and UI), the instances the
/// scene's draws drew, and the UI's share.
struct RenderStats {
    int drawCalls = 0;
    int uiDrawCalls = 0;
    int instances = 0;
    int uiVertices = 0;
    int cachedTexts = 0;
};

class GlRenderer final : public Renderer {
public:
    ~GlRenderer() override;
    void RenderScene(World& world) override;
    void RenderCanvases(World& world) override;

    /// The frame drawn so far, rows top to bottom; call after rendering and before presenting.
    [[nodiscard]] Image ReadFrame() const;
    /// Writes the next finished frame (scene and UI) to a PNG file.
    void RequestScreenshot(std::filesystem::path file);
    /// True once the requested screenshot has been written.
    [[nodiscard]] bool screenshotPending() const { return !screenshotFile_.empty(); }
    [[nodiscard]] const RenderStats& stats() const { return stats_; }

private:
    friend std::unique_ptr<GlRenderer> CreateGlRenderer();
    struct State;
    GlRenderer();
    bool Init();

    std::unique_ptr<State> state_;
    std::filesystem::path screenshotFile_;
    RenderStats stats_;
};

/// The GL renderer for the current context; null, with an error line, when shaders fail.
[[nodiscard]] std::unique_ptr<GlRenderer> CreateGlRenderer();

}  // namespace engine
