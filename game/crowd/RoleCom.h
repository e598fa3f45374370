// The parts of one exchangeable soldier model: where the gun goes and fires from, the two number
// labels (over the head for a neutral soldier, on the back for a crowd soldier), the animator and
// the ragdoll.
#pragma once

#include "engine/core/Component.h"
#include "engine/resources/TypeBuilderFwd.h"

namespace engine {
class TextMesh;
}
class RoleAnimator;
class RogdollUnit;

class RoleCom : public engine::Component {
public:
    engine::Ref<RoleAnimator> mAnimator;
    engine::Ref<engine::Transform> GunPoint;
    engine::Ref<engine::Transform> FirePoint;
    engine::Ref<engine::TextMesh> TxtBack_Number;
    engine::Ref<engine::TextMesh> TxtFront_Number;
    engine::Ref<engine::GameObject> TxtBackTrn;
    engine::Ref<engine::GameObject> TxtFrontTrn;
    engine::Ref<RogdollUnit> rogdollUnit;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<RoleCom>& type);
};
