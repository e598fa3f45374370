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

private:
    // The turn of the last frame: frames of one length turn by the same angles, and working
    // the quaternion out again (a sine and a cosine) was most of a spin.
    engine::Vector3 _lastAngles{0, 0, 0};
    engine::Quaternion _lastTurn{1, 0, 0, 0};
};
