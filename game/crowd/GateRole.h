// A simple road piece that hides itself once the crowd touches it.
#pragma once

#include "engine/core/Component.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <memory>

namespace engine {
class AudioClip;
class Collider;
}  // namespace engine

class GateRole : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> EnterSound;

    void Awake() override { _triggerComplete = false; }
    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<GateRole>& type);

private:
    bool _triggerComplete = false;
};
