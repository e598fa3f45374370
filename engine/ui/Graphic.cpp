/*
 * Holds what drawable UI nodes have in common: the graphic slot on the node's RectTransform, the
 * lookup of the nearest canvas, and the final colour. The virtual methods here are neutral
 * defaults that draw nothing, accept each hit and report no preferred size. Mesh effects take a
 * separate path, which edits the vertices in local coordinates before they are tinted and moved to
 * the screen.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/NodeSlots.h"

namespace engine::ui {

void Graphic::Reflect(TypeBuilder<Graphic>& type) {
    type.Property("color", &Graphic::color, &Graphic::SetColor).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return AsRect(transform()); }

void Graphic::Awake() { detail::RequireRect(*this, "A graphic"); }

void Graphic::OnEnable() {
    if (RectTransform* rect = rectTransform()) detail::Attach(rect->slots().graphic, this, "graphic");
}

void Graphic::OnDisable() {
    if (RectTransform* rect = rectTransform()) detail::Detach(rect->slots().graphic, this);
}

Canvas* Graphic::canvas() const {
    for (const Transform* t = transform(); t; t = t->parent())
        if (const RectTransform* rect = AsRect(t); rect && rect->slots().canvas) return rect->slots().canvas;
    return nullptr;
}

void Graphic::Populate(PaintContext&) const {}

bool Graphic::IsRaycastLocationValid(Vector2) const { return true; }

float Graphic::PreferredSize(int) const { return -1; }

Color Graphic::DrawColor(float groupAlpha) const {
    // The factors multiply: alpha 0.5 with a white tint, fade 0.5 and group alpha 0.5 is drawn at
    // 0.125.
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * fadeAlpha_ * groupAlpha};
}


bool Graphic::HasMeshEffect() const {
    for (const auto& component : gameObject()->components())
        if (const auto* effect = dynamic_cast<const MeshEffect*>(component.get()); effect && effect->enabled()) return true;
    return false;
}

void Graphic::ApplyMeshEffects(DrawList2D& list, std::size_t commandIndex, const Matrix2D& toScreen,
                               std::vector<UiVertex>& vertices, float groupAlpha) const {
    for (const auto& component : gameObject()->components())
        if (auto* effect = dynamic_cast<MeshEffect*>(component.get()); effect && effect->enabled()) effect->ModifyMesh(vertices);
    // `color_` is left out because the vertices already carry it; including it would apply it
    // twice.
    const Color k{tint_.r, tint_.g, tint_.b, tint_.a * fadeAlpha_ * groupAlpha};
    for (UiVertex& v : vertices) {
        v.position = Vector2(toScreen * glm::vec3(v.position, 1));
        v.color = {v.color.r * k.r, v.color.g * k.g, v.color.b * k.b, v.color.a * k.a};
    }
    list.SetVertices(commandIndex, vertices);
}

std::vector<UiVertex>& Graphic::MeshScratch() {
    // One buffer shared by all graphics, so a caller must be done with it before another fills it,
    // and must expect leftover contents.
    static std::vector<UiVertex> scratch;
    return scratch;
}

}  // namespace engine::ui
