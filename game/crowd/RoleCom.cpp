#include "game/crowd/RoleCom.h"

#include "game/crowd/RoleAnimator.h"
#include "game/crowd/RogdollUnit.h"

#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/TypeRegistry.h"

void RoleCom::Reflect(engine::TypeBuilder<RoleCom>& type) {
    type.Field("mAnimator", &RoleCom::mAnimator)
        .Field("GunPoint", &RoleCom::GunPoint)
        .Field("FirePoint", &RoleCom::FirePoint)
        .Field("TxtBack_Number", &RoleCom::TxtBack_Number)
        .Field("TxtFront_Number", &RoleCom::TxtFront_Number)
        .Field("TxtBackTrn", &RoleCom::TxtBackTrn)
        .Field("TxtFrontTrn", &RoleCom::TxtFrontTrn)
        .Field("rogdollUnit", &RoleCom::rogdollUnit);
}

void RoleCom::Awake() {
    // A model made ahead of time has not yet held a gun: room for one more child of the hand
    // now, so that arming it in play (a merge) allocates nothing.
    if (engine::Transform* hand = GunPoint.Get()) hand->ReserveChildren(hand->children().size() + 1);
}
