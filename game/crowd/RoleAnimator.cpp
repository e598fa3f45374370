/*
 * Computes limb angles and body height from a pose and the time since it began. SetTrigger picks
 * the pose and restarts its clock, Update advances the clock, and Apply writes the result to
 * whichever limbs are linked. Awake must record the body's rest position before the first Apply,
 * because the bob is added to it.
 */
#include "game/crowd/RoleAnimator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/resources/TypeRegistry.h"

#include <cmath>

void RoleAnimator::Reflect(engine::TypeBuilder<RoleAnimator>& type) {
    type.Field("Body", &RoleAnimator::Body)
        .Field("ArmL", &RoleAnimator::ArmL)
        .Field("ArmR", &RoleAnimator::ArmR)
        .Field("LegL", &RoleAnimator::LegL)
        .Field("LegR", &RoleAnimator::LegR)
        .Field("StrideRate", &RoleAnimator::StrideRate);
}

void RoleAnimator::Awake() {
    if (engine::Transform* body = Body.Get()) _bodyBase = body->localPosition();
}

// Restarts the pose chosen last, so a trigger set before the object was disabled still holds.
void RoleAnimator::OnEnable() {
    _poseTime = 0;
    Apply(_pose, 0);
}

void RoleAnimator::SetTrigger(std::string_view name) {
    _trigger = std::string(name);
    // Guns name their own triggers ("RunRifle", "FireRifle"); the pose follows the family.
    if (name.find("Run") != std::string_view::npos) _pose = Pose::Run;
    else if (name.find("Fire") != std::string_view::npos || name.find("Shoot") != std::string_view::npos) _pose = Pose::Fire;
    else if (name == "Win") _pose = Pose::Win;
    else _pose = Pose::Idle;
    _poseTime = 0;
    // Forces at least one Apply, so a distant soldier switched to idle does not freeze in his
    // previous pose.
    _posed = false;
}

void RoleAnimator::ResetTrigger(std::string_view name) {
    // Clears only the name; the pose plays on until another trigger is set.
    if (_trigger == name) _trigger.clear();
}

void RoleAnimator::Update() {
    _poseTime += engine::Time::deltaTime;
    // Far down the road an idle soldier's breathing moves him by less than a pixel: once in his
    // idle pose he holds still there, so the bones of the soldiers waiting in their targets stay
    // put for physics until the crowd comes near.
    if (_pose == Pose::Idle && _posed)
        if (const engine::Camera* camera = engine::Camera::main()) {
            const engine::Vector3 away = transform()->position() - camera->transform()->position();
            // Compares squared lengths to avoid a root: 35 metres gives 1225.
            if (glm::dot(away, away) > kStillIdleDistance * kStillIdleDistance) return;
        }
    Apply(_pose, _poseTime);
}

void RoleAnimator::Apply(Pose pose, float t) {
    constexpr float kTau = 6.2831853f;
    float legSwing = 0, bob = 0, armPitch = -80, armRoll = 0;
    switch (pose) {
        case Pose::Run:
            legSwing = 38 * std::sin(t * StrideRate * kTau);
            // The absolute value lifts the body twice per stride, once for each leg.
            bob = 0.04f * std::abs(std::sin(t * StrideRate * kTau));
            break;
        case Pose::Idle:
            bob = 0.015f * std::sin(t * 1.6f * kTau * 0.5f);
            armPitch = -70;
            break;
        case Pose::Fire: {
            // Runs from 0 to 1 six times a second: the arms jump to -80 degrees at each shot and
            // settle back towards -88, passing -84 halfway.
            const float kick = std::fmod(t * 6, 1.0f);
            armPitch = -88 + 8 * (1 - kick);
            break;
        }
        case Pose::Win:
            // One hop lasts two thirds of a second and peaks at 0.25.
            bob = 0.25f * std::abs(std::sin(t * 1.5f * kTau * 0.5f));
            armPitch = -170;
            armRoll = 15;
            break;
    }
    if (engine::Transform* legL = LegL.Get()) legL->SetLocalEulerAngles({legSwing, 0, 0});
    if (engine::Transform* legR = LegR.Get()) legR->SetLocalEulerAngles({-legSwing, 0, 0});
    // The arms swing against each other at 30% of the leg angle, up to 11.4 degrees when running.
    if (engine::Transform* armL = ArmL.Get()) armL->SetLocalEulerAngles({armPitch + legSwing * 0.3f, 0, armRoll});
    if (engine::Transform* armR = ArmR.Get()) armR->SetLocalEulerAngles({armPitch - legSwing * 0.3f, 0, -armRoll});
    // Written from the rest position each time, so the bob never accumulates.
    if (engine::Transform* body = Body.Get()) body->SetLocalPosition(_bodyBase + engine::Vector3{0, bob, 0});
    _posed = true;
}
