// The root of a tree of UI that is drawn on the screen. A root canvas sizes its rectangle to the
// screen (divided by its CanvasScaler's factor) and places itself either directly in screen
// pixels (ScreenSpaceOverlay) or in front of a camera at `planeDistance`, filling its view
// (ScreenSpaceCamera: the game's UI camera), so that projecting a UI node through that camera
// gives its place on screen. Root canvases are drawn in order of `sortingOrder` (then of
// enabling), each one's nodes in sibling order, later ones on top. A canvas below another canvas
// only groups its subtree (a view's own canvas); it is drawn with the root's.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ActiveList.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasPainter.h"
#include "engine/resources/TypeRegistry.h"

#include <cstdint>
#include <vector>

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas final : public Component, public CanvasPainter {
public:
    static void Reflect(TypeBuilder<Canvas>& type);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// The camera of ScreenSpaceCamera; without one the canvas behaves as an overlay.
    Ref<Camera> worldCamera;
    /// Distance in front of the camera, in world units.
    float planeDistance = 100;
    int sortingOrder = 0;

    [[nodiscard]] RectTransform* rectTransform() const { return rect_; }
    /// No enabled canvas above it.
    [[nodiscard]] bool isRootCanvas() const;
    [[nodiscard]] Canvas* rootCanvas();
    /// The camera screen points go through for this canvas's nodes: the camera of a
    /// ScreenSpaceCamera root canvas, else null (screen pixels are world units).
    [[nodiscard]] Camera* eventCamera();
    /// Screen pixels per canvas unit of the CanvasScaler on the root (1 without one).
    [[nodiscard]] float scaleFactor();

    /// Fits a root canvas to the current screen and camera (drawing and pointer events do this
    /// themselves); then its root-to-screen matrix is current. A placement whose inputs are all
    /// as they were last time is kept as it is.
    void UpdatePlacement();
    /// From the root's local coordinates to screen pixels, as of the last placement.
    [[nodiscard]] const Matrix2D& canvasToScreen() const { return canvasToScreen_; }
    /// Screen pixels per root unit, as of the last placement.
    [[nodiscard]] float pixelScale() const { return pixelScale_; }

    /// Every enabled root canvas in drawing order, bottom first, into `out` (cleared first).
    static void RootCanvases(std::vector<Canvas*>& out);
    /// Places every root canvas and runs pending layout, for code that reads UI rectangles and
    /// positions outside the frame's own drawing.
    static void ForceUpdateCanvases();

    void PaintCanvas(DrawList2D& list) override;
    void LayOutCanvas() override;
    [[nodiscard]] int CanvasSortOrder() const override { return sortingOrder; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// What the last placement was computed from; the same inputs give the same placement.
    struct PlacedFrom {
        bool valid = false;
        float width = 0, height = 0, factor = 0, planeDistance = 0;
        Camera* camera = nullptr;
        bool orthographic = false;
        float orthographicSize = 0, fieldOfView = 0;
        glm::mat4 projection{1};
        std::uint64_t clock = 0;  // the transforms' change clock after placing
    };

    static ActiveList<Canvas>& All();
    /// scaleFactor and eventCamera of a root canvas.
    [[nodiscard]] float OwnScaleFactor(float width, float height) const;
    [[nodiscard]] Camera* OwnEventCamera() const;
    [[nodiscard]] bool StillPlaced(const PlacedFrom& inputs) const;

    RectTransform* rect_ = nullptr;
    PlacedFrom placedFrom_;
    Matrix2D canvasToScreen_{1};
    float pixelScale_ = 1;
    int slot_ = -1;
    std::uint64_t sequence_ = 0;
};

}  // namespace engine::ui
