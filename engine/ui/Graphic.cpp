#include "engine/ui/Graphic.h"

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
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * fadeAlpha_ * groupAlpha};
}

}  // namespace engine::ui
