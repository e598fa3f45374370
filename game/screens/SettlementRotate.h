// A decorative scroll on the settlement: each time its node shows, the texture of its material
// slides from `startOffset` back to rest over `duration` seconds. Without a material set, it
// gives the image on its node one of its own.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/tween/TweenHandle.h"

#include <memory>
#include <string>

class SettlementRotate : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SettlementRotate>& type);

    void Awake() override;
    void OnEnable() override;

    std::shared_ptr<engine::Material> Mat;
    float duration = 1;
    engine::Vector2 startOffset{0, -5};
    std::string MatTexName = "_MainTex";

private:
    engine::TweenHandle _scroll;
};
