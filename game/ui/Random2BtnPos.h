// Two buttons that trade places at random each time their node is shown, so the player cannot
// tap the same spot out of habit (the "watch a video" and "no thanks" pair).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

#include <vector>

class Random2BtnPos : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Random2BtnPos>& type);

    void Awake() override;
    void OnEnable() override;

    std::vector<engine::Ref<engine::ui::RectTransform>> Btns;
    std::vector<engine::Vector2> BtnPos;
};
