// One stink bomb: thrown forward and up from where it was made, tumbling, it falls on the road
// ahead and is gone after `duration`. It touches nothing (it has no collider).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/TypeBuilderFwd.h"

class ShitBullet : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ShitBullet>& type);

    /// Metres per second of the throw, forward.
    float Speed = 9;
    /// Seconds until the bomb is gone.
    float duration = 1.6f;
    /// Kept with the skill's data; a bomb harms nothing.
    int mDamage = 0;
    engine::Ref<engine::Rigidbody> _rigidbody;

    void Start() override;
    /// Throws the bomb: forward at Speed, up at half of it, a little to either side, tumbling.
    void StartMove();
    void RecycleSelf();
    void OnDisable() override;
};
