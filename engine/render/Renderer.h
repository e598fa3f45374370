// What draws a frame. The null renderer draws nothing but builds the UI's draw list like the
// GL renderer does, so headless runs execute exactly the same game and UI code and tests can
// read what would have been drawn. Headless game runs and the level benchmarks, where nothing
// looks at the picture, switch painting off: the canvases are then placed and laid out as when
// painted (taps, scenarios and the bot find buttons by their rectangles) and the draw list stays
// empty. While the application is paused the frame is drawn with a dimmed cover and a caption
// over it, so a window in the background says why nothing moves.
#pragma once

#include "engine/render/DrawList2D.h"

#include <string>

namespace engine {

class World;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void RenderScene(World& world) = 0;
    virtual void RenderCanvases(World& world) = 0;
    /// The UI commands of the last frame.
    [[nodiscard]] const DrawList2D& canvasDrawList() const { return canvasList_; }
    /// Frames drawn from now on carry a dimmed cover with `caption` over the UI; empty for none.
    void SetPausedCover(std::string caption) { pausedCover_ = std::move(caption); }
    [[nodiscard]] const std::string& pausedCover() const { return pausedCover_; }
    /// False when the last frame showed exactly what the screen already shows and was not
    /// drawn: there is nothing new to present.
    [[nodiscard]] bool frameChanged() const { return frameChanged_; }
    /// The next frame is drawn even if nothing in it changed (the window was uncovered, resized
    /// or must be shown again).
    void Invalidate() { invalid_ = true; }

protected:
    /// Paints every canvas into the draw list, then the paused cover when there is one.
    void PaintCanvases();

    DrawList2D canvasList_;
    bool frameChanged_ = true;
    bool invalid_ = true;

private:
    std::string pausedCover_;
};

class NullRenderer final : public Renderer {
public:
    /// Told not to paint, it draws nothing at all, and particles stop moving while it lives
    /// (see ParticleSystem::SetMotion).
    explicit NullRenderer(bool paintCanvases = true);
    ~NullRenderer() override;
    void RenderScene(World&) override {}
    void RenderCanvases(World&) override;
    [[nodiscard]] bool paintsCanvases() const { return paintCanvases_; }

private:
    bool paintCanvases_;
};

}  // namespace engine
