/*
 * Slides a material's texture offset from startOffset to zero over the duration each time the
 * component is enabled. Awake settles which material that is; OnEnable does nothing without one.
 */
#include "game/screens/SettlementRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

void SettlementRotate::Reflect(engine::TypeBuilder<SettlementRotate>& type) {
    type.Field("duration", &SettlementRotate::duration)
        .Field("startOffset", &SettlementRotate::startOffset)
        .Field("MatTexName", &SettlementRotate::MatTexName);
}

void SettlementRotate::Awake() {
    auto* image = GetComponent<engine::ui::Image>();
    // A material already set wins, then the image's own, then a new one, which goes to the image
    // if that has none.
    if (!Mat && image) Mat = image->material();
    if (!Mat) Mat = std::make_shared<engine::Material>("SettlementRotate");
    if (image && !image->material()) image->SetMaterial(Mat);
    if (!image)
        engine::Log::Warning("SettlementRotate on \"{}\": no image on its node shows the scroll", gameObject()->name());
}

void SettlementRotate::OnEnable() {
    if (!Mat) return;
    // Stops a slide still under way, so that enabling again does not leave two tweens writing the
    // same offset.
    _scroll.Kill();
    Mat->SetTextureOffset(MatTexName, startOffset);
    _scroll = engine::tween::Vector2To(this, startOffset, engine::Vector2(0, 0), duration,
                                       [this](engine::Vector2 offset) { Mat->SetTextureOffset(MatTexName, offset); });
}
