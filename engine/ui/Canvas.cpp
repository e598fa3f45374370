/*
 * Fits root canvases to the screen or to a camera's view, then walks their nodes to paint them or
 * only lay them out. Enabling a canvas fills the slot on its rectangle, which is how canvases
 * further down find out that they are not roots. Painting and layout both place the canvas first,
 * because the walk works from the matrix and pixel scale that placement leaves behind. A placement
 * is skipped while its inputs and the rectangle it wrote are unchanged.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/NodeSlots.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Grows with each enabling, so a canvas enabled again comes above others of equal sortingOrder.
std::uint64_t gSequence = 0;

// Without a list it only lays out, visiting exactly the nodes painting would, so that skipping
// the picture changes nothing the game reads; it composes matrices only for the masks, whose
// clips decide what painting would skip.
struct PaintWalk {
    DrawList2D* list;
    const Matrix2D& canvasToScreen;
    float pixelScale;

    // Visits depth first, a node's own graphic before its children, so children and later siblings
    // land on top. Each call's state lives on the stack and serves as the parent state of the
    // calls below it.
    void Node(Transform& node, detail::NodeState* parent) {
        if (!detail::Walkable(node)) return;
        RectTransform* rect = AsRect(&node);
        detail::NodeState state = detail::Descend(parent, node, rect, canvasToScreen);
        // Nothing below a fully transparent group can show.
        if (state.alpha <= 0) return;
        if (rect && list) {
            const Graphic* graphic = rect->slots().graphic;
            const Matrix2D* toScreen = graphic ? &detail::ToScreen(state) : nullptr;
            // A graphic wholly outside the clip is skipped, but its children are still visited,
            // since they may reach beyond its rectangle.
            if (graphic &&
                (!state.clipped || detail::Overlaps(state.clip, detail::ScreenBounds(*toScreen, rect->rect())))) {
                PaintContext context{*list, *toScreen, state.alpha, pixelScale};
                graphic->Populate(context);
            }
        }
        // Comes after Populate, so a node's mask clips its children and not its own graphic.
        const bool masked = detail::ApplyMask(state, rect);
        if (masked) {
            // Returning before the push keeps PushClipRect and PopClipRect paired.
            if (state.clip.width <= 0 || state.clip.height <= 0) return;
            if (list) list->PushClipRect(state.clip);
        }
        for (Transform* child : node.children()) Node(*child, &state);
        if (masked && list) list->PopClipRect();
    }
};

}  // namespace

void Canvas::Reflect(TypeBuilder<Canvas>& type) {
    type.Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

ActiveList<Canvas>& Canvas::All() {
    static ActiveList<Canvas> list;
    return list;
}

void Canvas::Awake() { rect_ = detail::RequireRect(*this, "A canvas"); }

void Canvas::OnEnable() {
    // Without a rectangle the canvas is neither listed nor registered for painting.
    if (!rect_) return;
    detail::Attach(rect_->slots().canvas, this, "canvas");
    sequence_ = ++gSequence;
    All().Add(this, slot_);
    CanvasPainter::Register(this);
}

void Canvas::OnDisable() {
    CanvasPainter::Unregister(this);
    All().Remove(slot_);
    if (rect_) detail::Detach(rect_->slots().canvas, this);
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent, so the canvas does not find itself. Slots are filled only
    // while a canvas is enabled, so disabling the upper canvas turns a nested one into a root.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (const RectTransform* rect = AsRect(t); rect && rect->slots().canvas) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Runs to the top instead of stopping at the first hit: for A above B above C, C gets A.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (const RectTransform* rect = AsRect(t); rect && rect->slots().canvas) root = rect->slots().canvas;
    return root;
}

// Asks the root, so a nested canvas's own renderMode and worldCamera have no effect here.
Camera* Canvas::eventCamera() { return rootCanvas()->OwnEventCamera(); }

Camera* Canvas::OwnEventCamera() const {
    if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    Camera* camera = worldCamera.Get();
    // A disabled camera counts as none, and placement then falls back to overlay.
    return camera && camera->isActiveAndEnabled() ? camera : nullptr;
}

float Canvas::scaleFactor() {
    // At least 1, so a screen reported as 0 wide or high cannot cause a division by zero.
    return rootCanvas()->OwnScaleFactor(static_cast<float>(std::max(Input::screenWidth, 1)),
                                        static_cast<float>(std::max(Input::screenHeight, 1)));
}

float Canvas::OwnScaleFactor(float width, float height) const {
    const CanvasScaler* scaler = rect_ ? rect_->slots().scaler : nullptr;
    return scaler ? scaler->ScaleFactorFor(width, height) : 1;
}

// Compares the inputs first, then checks that neither the camera nor the rectangle has moved since
// the last placement. `valid` is false until one has been made, so the first call places.
bool Canvas::StillPlaced(const PlacedFrom& inputs) const {
    const PlacedFrom& last = placedFrom_;
    if (!last.valid || inputs.width != last.width || inputs.height != last.height || inputs.factor != last.factor ||
        inputs.planeDistance != last.planeDistance || inputs.camera != last.camera)
        return false;
    const Camera* camera = inputs.camera;
    if (camera && (inputs.orthographic != last.orthographic || inputs.orthographicSize != last.orthographicSize ||
                   inputs.fieldOfView != last.fieldOfView || inputs.projection != last.projection ||
                   camera->transform()->MovedSince(last.clock)))
        return false;
    // Fields of the rectangle that do not move the transform.
    const Vector2 half{0.5f, 0.5f};
    // Same expression as in UpdatePlacement, so exact comparison works.
    const Vector2 size{inputs.width / inputs.factor, inputs.height / inputs.factor};
    return !rect_->MovedSince(last.clock) && rect_->pivot() == half && rect_->anchorMin() == half &&
           rect_->anchorMax() == half && rect_->sizeDelta() == size;
}

void Canvas::UpdatePlacement() {
    if (!rect_ || !isRootCanvas()) return;
    const float width = static_cast<float>(std::max(Input::screenWidth, 1));
    const float height = static_cast<float>(std::max(Input::screenHeight, 1));
    const float factor = OwnScaleFactor(width, height);
    Camera* camera = OwnEventCamera();
    PlacedFrom inputs{true, width, height, factor, planeDistance, camera};
    if (camera) {
        inputs.orthographic = camera->orthographic;
        inputs.orthographicSize = camera->orthographicSize;
        inputs.fieldOfView = camera->fieldOfView;
        inputs.projection = camera->projectionMatrix();
    }
    // Placing every frame and for every pointer hit test would otherwise dominate the UI's cost.
    if (StillPlaced(inputs)) return;

    // Overlay case: world units are pixels. A 1920 wide screen with factor 2 gives 960 units,
    // scaled by 2 and centred at 960.
    Vector3 position{width / 2, height / 2, 0};
    Quaternion rotation = math::Identity();
    float worldPerUnit = factor;
    if (camera) {
        const Transform* eye = camera->transform();
        rotation = eye->rotation();
        position = eye->position() + eye->forward() * planeDistance;
        const float viewHeight = camera->orthographic
                                     ? 2 * camera->orthographicSize
                                     : 2 * planeDistance * std::tan(glm::radians(camera->fieldOfView) / 2);
        // World size of one canvas unit. With orthographicSize 5, height 1080 and factor 2, the
        // view is 10 high and a unit is 10 / 1080 * 2, about 0.0185; the canvas's 540 units then
        // span those 10.
        worldPerUnit = viewHeight / height * factor;
    }

    // Written only when they differ, so a still screen leaves the layout alone.
    const Vector2 half{0.5f, 0.5f};
    if (rect_->pivot() != half) rect_->SetPivot(half);
    if (rect_->anchorMin() != half || rect_->anchorMax() != half) rect_->SetAnchors(half, half);
    const Vector2 size{width / factor, height / factor};
    if (rect_->sizeDelta() != size) rect_->SetSizeDelta(size);
    if (rect_->position() != position) rect_->SetPosition(position);
    if (rect_->rotation() != rotation) rect_->SetRotation(rotation);
    const Vector3 parentScale = rect_->parent() ? rect_->parent()->lossyScale() : Vector3{1, 1, 1};
    // Cancels the parent's scale: 1 wanted under a parent scale of 2 gives 0.5. A parent scale of
    // 0 gives 0 instead of infinity.
    auto divide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    const Vector3 scale{divide(worldPerUnit, parentScale.x), divide(worldPerUnit, parentScale.y),
                        divide(worldPerUnit, parentScale.z)};
    if (rect_->localScale() != scale) rect_->SetLocalScale(scale);

    // Composed as matrices rather than by projecting points, which would lose precision.
    const glm::mat4 toWorld = rect_->localToWorldMatrix();
    if (!camera) {
        canvasToScreen_ = detail::Affine2D(toWorld);
    } else {
        // The canvas faces the camera, so depth is the same all over it and the projection is
        // affine on its plane.
        const glm::mat4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix() * toWorld;
        const float w = std::abs(clip[3][3]) > 1e-12f ? clip[3][3] : 1e-12f;
        const Vector2 half{width / 2, height / 2};
        canvasToScreen_[0] = {Vector2{clip[0][0], clip[0][1]} / w * half, 0};
        canvasToScreen_[1] = {Vector2{clip[1][0], clip[1][1]} / w * half, 0};
        // Moves clip space's -1 to 1 onto pixels: at width 1920, -1 becomes 0, 0 becomes 960 and 1
        // becomes 1920. The axis columns above are directions, so they take no offset.
        canvasToScreen_[2] = {(Vector2{clip[3][0], clip[3][1]} / w + Vector2{1, 1}) * half, 1};
    }
    pixelScale_ = glm::length(Vector2(canvasToScreen_[0]));
    // Read after the writes above, so that they do not count as movement in the next StillPlaced.
    inputs.clock = Transform::ChangeClock();
    placedFrom_ = inputs;
}

void Canvas::PaintCanvas(DrawList2D& list) {
    if (!rect_ || !isRootCanvas()) return;
    UpdatePlacement();
    PaintWalk walk{&list, canvasToScreen_, pixelScale_};
    walk.Node(*rect_, nullptr);
}

void Canvas::LayOutCanvas() {
    if (!rect_ || !isRootCanvas()) return;
    UpdatePlacement();
    PaintWalk walk{nullptr, canvasToScreen_, pixelScale_};
    walk.Node(*rect_, nullptr);
}

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    const ActiveList<Canvas>& all = All();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i]->isRootCanvas()) out.push_back(all[i]);
    // Sequence numbers differ between canvases, so equal sortingOrder still gives a fixed order
    // although std::sort is not stable.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->sequence_ < b->sequence_;
    });
}

void Canvas::ForceUpdateCanvases() {
    static std::vector<Canvas*> roots;
    RootCanvases(roots);
    for (Canvas* canvas : roots) {
        // Placement sets the root's size, which the layout below it depends on.
        canvas->UpdatePlacement();
        detail::UpdateLayoutBelow(*canvas->transform());
    }
}

}  // namespace engine::ui
