// One sector of the settlement's multiplier dial: the angles it spans (degrees about the view
// axis, counter-clockwise from straight up) and the multiplier it pays.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"

class LotteryItem : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<LotteryItem>& type);

    /// x: the sector's upper angle, y: its lower angle.
    engine::Vector2 ValueRange{0, 0};
    float MultiCount = 1;
};
