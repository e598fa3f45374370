// What prefabs may set on colliders and rigid bodies, under the names content authors know.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/TypeRegistry.h"

namespace engine {

// Ties each quoted name to a member pointer, with the three shapes taking the shared collider
// fields through Inherit, so a member can be renamed freely while its string must keep matching
// authored data.
void Collider::Reflect(TypeBuilder<Collider>& type) {
    // A solid contact averages the two frictions but takes the larger bounciness: 0.2 against 0.6
    // gives 0.4 and 0.6.
    type.Field("isTrigger", &Collider::isTrigger_)
        .Field("friction", &Collider::friction)
        .Field("bounciness", &Collider::bounciness);
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
    type.Inherit<Collider>().Field("center", &BoxCollider::center_).Field("size", &BoxCollider::size_);
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& type) {
    type.Inherit<Collider>().Field("center", &SphereCollider::center_).Field("radius", &SphereCollider::radius_);
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& type) {
    type.Inherit<Collider>()
        .Field("center", &CapsuleCollider::center_)
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& type) {
    // Values are not range-checked here: the physics step raises mass to at least 1e-4 and counts
    // negative drag or angularDrag as 0.
    type.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("constraints", &Rigidbody::constraints);
}

}  // namespace engine
