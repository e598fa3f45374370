/*
 * Turns a death into an impulse, random or given by the caller, and hands it to the linked
 * HumanoidObj; with none linked nothing happens.
 */
#include "game/crowd/RogdollUnit.h"

#include "game/core/CommonFunction.h"
#include "game/crowd/HumanoidObj.h"
#include "game/crowd/RoleAnimator.h"

#include "engine/resources/TypeRegistry.h"

void RogdollUnit::Reflect(engine::TypeBuilder<RogdollUnit>& type) {
    type.Field("HumanoidObj", &RogdollUnit::HumanoidObj)
        .Field("ShootForceMin", &RogdollUnit::ShootForceMin)
        .Field("ShootForceMax", &RogdollUnit::ShootForceMax)
        .Field("_animator", &RogdollUnit::_animator);
}

void RogdollUnit::BeBoom() {
    auto& random = CommonFunction::Random;
    // Each axis is drawn separately, in x, y, z order. The default bounds give x from -3 to 3, y
    // from 4 to 7 and z from 4 to 8, so the body is thrown upward and towards positive z.
    BeBoom({CommonFunction::NextFloat(random, ShootForceMin.x, ShootForceMax.x),
            CommonFunction::NextFloat(random, ShootForceMin.y, ShootForceMax.y),
            CommonFunction::NextFloat(random, ShootForceMin.z, ShootForceMax.z)});
}

void RogdollUnit::BeBoom(const engine::Vector3& dir) {
    if (::HumanoidObj* humanoid = HumanoidObj.Get()) humanoid->CollisionHandler(dir);
}
