// Turns its object at a steady rate about a local axis: the coins waiting on the road, the saw
// blades between the lanes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeBuilderFwd.h"

class Spinner : public engine::Component {
public:
    /// Degrees per second about each local axis.
    engine::Vector3 DegreesPerSecond{0, 180, 0};

    void Update() override;

    static void Reflect(engine::TypeBuilder<Spinner>& type);
};
