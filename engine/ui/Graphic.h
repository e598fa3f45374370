// The base of everything a canvas draws and hit-tests on a UI node: a colour, whether pointer
// hits stop here (raycastTarget), and the two multipliers other widgets drive without touching
// the authored colour — the tint of a button's colour transition and the fade of a toggle's
// checkmark. A Graphic on its own draws nothing and still receives hits, which makes invisible
// click areas. One graphic per node.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/resources/TypeRegistry.h"

namespace engine::ui {

class Canvas;
class RectTransform;

/// What a graphic needs to add itself to the draw list.
struct PaintContext {
    DrawList2D& list;
    /// From the node's local rectangle to screen pixels.
    Matrix2D toScreen{1};
    /// The canvas groups' alpha above the node.
    float alpha = 1;
    /// Screen pixels per canvas unit, so text is rasterised at the size it appears.
    float pixelScale = 1;
};

class Graphic : public Component {
public:
    static void Reflect(TypeBuilder<Graphic>& type);

    [[nodiscard]] Color color() const { return color_; }
    void SetColor(Color value) { color_ = value; }
    /// Pointer hits land on this node (and bubble up from it) when true.
    bool raycastTarget = true;

    /// Multiplies the colour when drawn; driven by a selectable's colour transition.
    [[nodiscard]] Color tint() const { return tint_; }
    void SetTint(Color value) { tint_ = value; }
    /// Multiplies the alpha when drawn; driven by a toggle's checkmark.
    [[nodiscard]] float fadeAlpha() const { return fadeAlpha_; }
    void SetFadeAlpha(float value) { fadeAlpha_ = value; }

    /// The node's rectangle; null (with a warning at Awake) on a node without one. Usable before
    /// the graphic wakes (an image in a hidden panel being given its native size).
    [[nodiscard]] RectTransform* rectTransform() const;
    /// The nearest canvas above (or on) the node.
    [[nodiscard]] Canvas* canvas() const;

    /// Adds the graphic's draw commands; the base draws nothing.
    virtual void Populate(PaintContext& context) const;
    /// A hit inside the rectangle counts unless this says otherwise (`local` is in the node's
    /// local coordinates).
    [[nodiscard]] virtual bool IsRaycastLocationValid(Vector2 local) const;
    /// Preferred size for layout groups and size fitters; negative when the graphic has none.
    [[nodiscard]] virtual float PreferredSize(int axis) const;

    /// The colour it is drawn with: colour × tint, alpha × fade × `groupAlpha`.
    [[nodiscard]] Color DrawColor(float groupAlpha) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    float fadeAlpha_ = 1;
};

}  // namespace engine::ui
