/*
 * Draws the active sprite, or a plain colour without one, as a single quad command. Populate fits
 * the rectangle to the sprite if asked, fills in the command and adds it to the paint list. When
 * the node has a mesh effect, the same quad is then built again as vertices in local coordinates
 * and passed on with the command's index.
 */
#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/render/CanvasGeometry.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

// Fill amount is registered through its setter, so values set by way of the property are clamped
// too.
void Image::Reflect(TypeBuilder<Image>& type) {
    type.Inherit<Graphic>()
        .Property("sprite", &Image::sprite, &Image::SetSprite)
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
        .Property("grey", &Image::grey, &Image::SetGrey);
}

void Image::SetFillAmount(float value) { fillAmount_ = std::clamp(value, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    const Sprite* s = activeSprite();
    RectTransform* rect = rectTransform();
    // A missing rectangle returns silently; only a missing sprite is logged.
    if (!s || !rect) {
        if (!s) Log::Warning("SetNativeSize on \"{}\": the image has no sprite", transform()->Path());
        return;
    }
    rect->SetSizeWithCurrentAnchors(Axis::Horizontal, static_cast<float>(s->width));
    rect->SetSizeWithCurrentAnchors(Axis::Vertical, static_cast<float>(s->height));
}

// Sliced images are meant to stretch, so like images with no sprite they return -1 in place of a
// pixel size.
float Image::PreferredSize(int axis) const {
    const Sprite* s = activeSprite();
    if (!s || type == ImageType::Sliced) return -1;
    return static_cast<float>(axis == 0 ? s->width : s->height);
}

void Image::Populate(PaintContext& context) const {
    const RectTransform* rect = rectTransform();
    // An empty fill leaves before any command is added.
    if (!rect || (type == ImageType::Filled && fillAmount_ <= 0)) return;
    const Sprite* s = activeSprite();
    Rect r = rect->rect();
    if (preserveAspect && s && type != ImageType::Sliced && s->width > 0 && s->height > 0 && r.width > 0 &&
        r.height > 0) {
        // Shrink one side, keeping the pivot where it was.
        const float spriteRatio = static_cast<float>(s->width) / static_cast<float>(s->height);
        const Vector2 pivot = rect->pivot();
        // A square sprite in a 200 by 100 rectangle is drawn 100 wide; with pivot 0.5 its left
        // edge moves in by 50.
        if (r.width / r.height > spriteRatio) {
            const float width = r.height * spriteRatio;
            r.x += (r.width - width) * pivot.x;
            r.width = width;
        } else {
            const float height = r.width / spriteRatio;
            r.y += (r.height - height) * pivot.y;
            r.height = height;
        }
    }
    QuadCommand quad;
    quad.transform = context.toScreen;
    quad.rect = r;
    quad.sprite = s;
    quad.color = DrawColor(context.alpha);
    quad.type = type;
    quad.borderScale = pixelsPerUnitMultiplier;
    quad.fillMethod = fillMethod;
    quad.fillOrigin = fillOrigin;
    // Other types ignore a fill amount left over from earlier use.
    quad.fillAmount = type == ImageType::Filled ? fillAmount_ : 1.0f;
    quad.fillClockwise = fillClockwise;
    quad.grey = grey_;
    if (material_) quad.uvOffset = material_->GetTextureOffset(property::kMainTex);
    // Taken before the quad is added, so it is the position an appended command lands on.
    const std::size_t index = context.list.commands().size();
    context.list.AddQuad(quad);
    if (!HasMeshEffect()) return;
    std::vector<UiVertex>& vertices = MeshScratch();
    vertices.clear();
    // The context's alpha is handed to ApplyMeshEffects separately, so the colour here goes
    // without it.
    quad.color = color();
    quad.transform = Matrix2D(1);  // the effects work in the image's own coordinates
    BuildQuadGeometry(quad, vertices);
    ApplyMeshEffects(context.list, index, context.toScreen, vertices, context.alpha);
}

}  // namespace engine::ui
