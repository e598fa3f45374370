// The trigger volume at the end of the road: the first crowd collider or soldier to enter it
// ends the run, once per level.
#pragma once

#include "engine/core/Component.h"

class FinishPoint : public engine::Component {
public:
    bool isTrigger = false;

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
