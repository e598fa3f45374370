// The base of everything a canvas draws and hit-tests on a UI node: a colour, whether pointer
// hits stop here (raycastTarget), and the two multipliers other widgets drive without touching
// the authored colour — the tint of a button's colour transition and the fade of a toggle's
// checkmark. A Graphic on its own draws nothing and still receives hits, which makes invisible
// click areas. One graphic per node. A MeshEffect beside it reworks the triangles it draws
// (a colour gradient) every time it is painted.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/resources/TypeRegistry.h"

#include <cstddef>
#include <vector>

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

/// A component beside a graphic that modifies the graphic's vertex stream before it is drawn.
/// Every enabled effect on the node runs, in component order.
class MeshEffect : public Component {
public:
    /// `vertices`: the graphic's triangles, three vertices each, positioned in the graphic's own
    /// coordinates (y up the graphic even when it is rotated). An effect may change, add or
    /// remove vertices.
    virtual void ModifyMesh(std::vector<UiVertex>& vertices) = 0;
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

protected:
    /// An enabled mesh effect sits on the node.
    [[nodiscard]] bool HasMeshEffect() const;
    /// Runs the node's mesh effects over `vertices` (the geometry of the command at
    /// `commandIndex` in its local coordinates, coloured with `color()` alone), then puts them on
    /// screen with `toScreen` and has the list draw them for that command. The effects set the
    /// vertex colours; the tint, the fade and `groupAlpha` multiply them afterwards, so a faded
    /// panel still fades a recoloured graphic.
    void ApplyMeshEffects(DrawList2D& list, std::size_t commandIndex, const Matrix2D& toScreen,
                          std::vector<UiVertex>& vertices, float groupAlpha) const;
    /// Storage reused for the vertex stream handed to mesh effects, so painting allocates nothing.
    [[nodiscard]] static std::vector<UiVertex>& MeshScratch();

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    float fadeAlpha_ = 1;
};

}  // namespace engine::ui
