// Poses a soldier model by the animation trigger last set: a running stride, a relaxed idle, an
// aimed stance that kicks back when firing, a victory hop. The model's limbs are plain child
// transforms, so the poses are computed rather than played from clips. Switched off when the
// ragdoll takes over.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <string>
#include <string_view>

class RoleAnimator : public engine::Component {
public:
    engine::Ref<engine::Transform> Body;
    engine::Ref<engine::Transform> ArmL;
    engine::Ref<engine::Transform> ArmR;
    engine::Ref<engine::Transform> LegL;
    engine::Ref<engine::Transform> LegR;
    /// Strides per second while running.
    float StrideRate = 2.2f;
    /// Metres from the camera beyond which an idle soldier holds his pose.
    static constexpr float kStillIdleDistance = 35.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// The trigger that decides the pose; empty before any was set.
    [[nodiscard]] const std::string& CurrentTrigger() const { return _trigger; }

    static void Reflect(engine::TypeBuilder<RoleAnimator>& type);

private:
    enum class Pose { Idle, Run, Fire, Win };
    void Apply(Pose pose, float t);

    std::string _trigger;
    Pose _pose = Pose::Idle;
    float _poseTime = 0;
    bool _posed = false;  // the current pose has been applied since it was set
    engine::Vector3 _bodyBase{0, 0, 0};
};
