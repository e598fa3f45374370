#include "game/enemies/Spinner.h"

#include "engine/core/Time.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/resources/TypeRegistry.h"

void Spinner::Reflect(engine::TypeBuilder<Spinner>& type) { type.Field("DegreesPerSecond", &Spinner::DegreesPerSecond); }

void Spinner::Update() {
    const engine::Vector3 angles = DegreesPerSecond * engine::Time::deltaTime;
    if (angles != _lastAngles) {
        _lastAngles = angles;
        _lastTurn = engine::math::Euler(angles);
    }
    engine::Transform* t = transform();
    const engine::Quaternion before = t->localRotation();
    // The same normalised product Rotate stores.
    t->SetLocalRotation(before * _lastTurn);
    // A turn too small to change the stored rotation still counts as a change, as Rotate has it.
    if (t->localRotation() == before) t->Rotate(angles);
}
