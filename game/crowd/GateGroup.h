// A row of gates across the road: the first gate the crowd enters closes the whole group, which
// pulses the device, plays that gate's sound and sinks into the road.
#pragma once

#include "engine/core/Component.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <vector>

class Gate;

class GateGroup : public engine::Component {
public:
    std::vector<engine::Ref<Gate>> Gates;

    void Awake() override;
    void OnGateTrigger(Gate* gate);

    [[nodiscard]] bool TriggerComplete() const { return _triggerComplete; }

    static void Reflect(engine::TypeBuilder<GateGroup>& type);

private:
    bool _triggerComplete = false;
};
