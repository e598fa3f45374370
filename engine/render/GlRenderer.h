// The OpenGL 3.3 core renderer. The 3D scene: every enabled camera by depth (onto the screen or
// into its target texture's framebuffer), mesh renderers grouped by mesh and texture into
// instanced draws (small spheres and capsules in fewer pieces), see-through surfaces, particles
// and text labels blended back to front, one directional light, ambient light and fog; what is
// fully see-through is left out. Then the UI: the canvas painters' draw list,
// batched by texture and clip rectangle, in submission order. Texts, in the world and in the
// UI, come from one atlas. Each frame is recorded first and drawn only when it differs from
// the one on screen (or the window asked for a redraw), so a still screen costs no drawing.
// Needs the GL context of the window (SdlPlatform) to be current.
#pragma once

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace engine {

/// What the last frame cost the GL driver: every draw call (scene and UI), the UI's share, the
/// instances and triangles the scene's draws drew; all 0 for a frame that was the same as the one on
/// screen and was not drawn (`unchanged`).
struct RenderStats {
    int drawCalls = 0;
    int uiDrawCalls = 0;
    int instances = 0;
    /// Triangles of the scene's draws (every instance's).
    int triangles = 0;
    int uiVertices = 0;
    int cachedTexts = 0;
    /// Nothing changed, or only calmly (SetCalmInterval) since a recent frame.
    bool unchanged = false;
};

class GlRenderer final : public Renderer {
public:
    ~GlRenderer() override;
    void RenderScene(World& world) override;
    void RenderCanvases(World& world) override;

    /// The frame drawn so far, rows top to bottom; call after rendering and before presenting
    /// (a frame that was not drawn because it was unchanged is drawn again for it).
    [[nodiscard]] Image ReadFrame() const;
    /// Writes the next finished frame (scene and UI) to a PNG file.
    void RequestScreenshot(std::filesystem::path file);
    /// True once the requested screenshot has been written.
    [[nodiscard]] bool screenshotPending() const { return !screenshotFile_.empty(); }
    [[nodiscard]] const RenderStats& stats() const { return stats_; }
    /// A calm frame — the cameras and the UI's batches as on screen, at most a third of the
    /// instances and of the UI's vertices changed, no finger on the screen for three seconds (a
    /// menu's breathing soldier and pulsing hand) — is drawn only every `frames`-th frame, and
    /// every 4 × `frames`-th once nothing touched the screen for ten seconds, so an idle window
    /// spends little on drawing; 1 (the default) draws every changed frame.
    void SetCalmInterval(int frames) { calmInterval_ = std::max(frames, 1); }
    /// Logs every `frames` frames what they cost on average: draw calls per drawn frame (the
    /// UI's share), instances, and how many frames were unchanged and not drawn; 0 stops it.
    void ReportStatsEvery(int frames);

private:
    friend std::unique_ptr<GlRenderer> CreateGlRenderer();
    struct State;
    GlRenderer();
    bool Init();

    std::unique_ptr<State> state_;
    void AddToReport();

    /// True when `next` may wait for a later frame: calm, and drawn recently enough.
    [[nodiscard]] bool CanWait() const;

    std::filesystem::path screenshotFile_;
    RenderStats stats_;
    int calmInterval_ = 1;
    struct Report {
        int every = 0, frames = 0, drawn = 0;
        double drawCalls = 0, uiDrawCalls = 0, instances = 0, triangles = 0;
    } report_;
};

/// The GL renderer for the current context; null, with an error line, when shaders fail.
[[nodiscard]] std::unique_ptr<GlRenderer> CreateGlRenderer();

}  // namespace engine
