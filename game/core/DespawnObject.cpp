/*
 * Queues one delayed return per enable and cancels it on disable, so a leftover call cannot cut
 * short the object's next use.
 */
#include "game/core/DespawnObject.h"

#include "engine/resources/TypeRegistry.h"
#include "game/core/GamePools.h"

void DespawnObject::Reflect(engine::TypeBuilder<DespawnObject>& type) {
    type.Field("delaytime", &DespawnObject::delaytime);
}

void DespawnObject::OnEnable() {
    isopen = true;
    CancelInvoke(&DespawnObject::ReturnToPool);
    Invoke(&DespawnObject::ReturnToPool, delaytime);
}

void DespawnObject::OnDisable() { CancelInvoke(&DespawnObject::ReturnToPool); }

void DespawnObject::ReturnToPool() {
    // With no GamePools instance the object is left as it is, and no retry is queued.
    if (GamePools* pools = GamePools::Instance()) pools->Despawn(gameObject());
}
