#include "game/enemies/ZombieAnimator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/resources/TypeRegistry.h"

#include <algorithm>
#include <cmath>

void ZombieAnimator::Reflect(engine::TypeBuilder<ZombieAnimator>& type) {
    type.Field("Body", &ZombieAnimator::Body)
        .Field("ArmL", &ZombieAnimator::ArmL)
        .Field("ArmR", &ZombieAnimator::ArmR)
        .Field("LegL", &ZombieAnimator::LegL)
        .Field("LegR", &ZombieAnimator::LegR)
        .Field("StepRate", &ZombieAnimator::StepRate);
}

void ZombieAnimator::SetTrigger(std::string_view name) {
    if (_trigger == name) return;
    _trigger = name;
    _poseTime = 0;
    _posed = false;
}

void ZombieAnimator::Update() {
    _poseTime += engine::Time::deltaTime;
    const bool walking = _trigger == "ZombieWalk";
    const bool dead = _trigger == "ZombieDead";
    // Far down the road an idle zombie's sway moves it by less than a pixel: once in its idle
    // pose it holds still there, as the soldiers waiting in their targets do, until the crowd
    // and its camera come near.
    if (!walking && !dead && _posed)
        if (const engine::Camera* camera = engine::Camera::main()) {
            const engine::Vector3 away = transform()->position() - camera->transform()->position();
            if (glm::dot(away, away) > kStillIdleDistance * kStillIdleDistance) return;
        }
    _posed = true;
    const float phase = _poseTime * StepRate * 2 * 3.14159265f;
    const float swing = walking ? std::sin(phase) * 28 : 0;
    const float sway = dead ? 0 : std::sin(_poseTime * 1.3f) * (walking ? 6 : 4);
    // Arms stay reaching forward whatever the pose; they only droop as the body falls.
    const float reach = dead ? -40 : -85;
    if (engine::Transform* arm = ArmL.Get()) arm->SetLocalEulerAngles({reach + sway * 0.5f, 0, 4});
    if (engine::Transform* arm = ArmR.Get()) arm->SetLocalEulerAngles({reach - sway * 0.5f, 0, -4});
    if (engine::Transform* leg = LegL.Get()) leg->SetLocalEulerAngles({swing, 0, 0});
    if (engine::Transform* leg = LegR.Get()) leg->SetLocalEulerAngles({-swing, 0, 0});
    if (engine::Transform* body = Body.Get()) {
        const float fall = dead ? -90 * std::min(1.0f, _poseTime / 0.4f) : 0;
        body->SetLocalEulerAngles({fall + (walking ? 8 : 3), 0, sway});
    }
}
