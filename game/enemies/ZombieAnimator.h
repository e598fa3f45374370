// Poses a zombie model by the trigger last set: a swaying idle, a shambling walk with the arms
// held forward, a fall backwards on death. The limbs are plain child transforms, so the poses
// are computed rather than played from clips.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <string>
#include <string_view>

class ZombieAnimator : public engine::Component {
public:
    engine::Ref<engine::Transform> Body;
    engine::Ref<engine::Transform> ArmL;
    engine::Ref<engine::Transform> ArmR;
    engine::Ref<engine::Transform> LegL;
    engine::Ref<engine::Transform> LegR;
    /// Steps per second while walking.
    float StepRate = 1.6f;
    /// Beyond this distance from the main camera an idle zombie holds its pose.
    static constexpr float kStillIdleDistance = 35.0f;

    void SetTrigger(std::string_view name);
    [[nodiscard]] const std::string& CurrentTrigger() const { return _trigger; }

    void Update() override;

    static void Reflect(engine::TypeBuilder<ZombieAnimator>& type);

private:
    std::string _trigger;
    float _poseTime = 0;
    bool _posed = false;  // the current trigger's pose has been applied once
};
