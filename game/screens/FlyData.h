// One request for a coin flight: how many coins were earned, where they come from and go to,
// the cameras those two places are seen through (none: the UI camera) and the coin picture.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <memory>

struct FlyData {
    int mCount = 0;
    engine::Ref<engine::Camera> mFromCamera;
    engine::Ref<engine::Camera> mToCamera;
    engine::Ref<engine::Transform> mFromTrans;
    engine::Ref<engine::Transform> mTargetTrans;
    std::shared_ptr<engine::Sprite> mIconSprite;
};

/// One flying coin: its node and its picture.
struct IconTransform {
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::ui::Image> image;
};
