// Carries the player rig forward along its own facing at a constant speed, and turns it at
// corners over 2 s (no forward movement during the turn).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeBuilderFwd.h"

class ForwardMovement : public engine::Component {
public:
    float MoveSpeed = 5;

    static void Reflect(engine::TypeBuilder<ForwardMovement>& type);

    /// The moved rig.
    [[nodiscard]] engine::Transform* mTarget() const { return _transform.Get(); }
    /// For scenes built in code; content sets `_transform`.
    void SetTarget(engine::Transform* target) { _transform = target; }
    [[nodiscard]] bool IsMoving() const { return _isMove; }
    void SetMove(bool move) { _isMove = move; }

    /// Turns the rig onto `target`'s pose over 2 s, then runs on along the new facing.
    void DoRotation(engine::Transform* target);
    void OnStart();
    void OnStop();
    /// Kills the rig's tweens and stops.
    void GameFail();

    void Update() override;

private:
    engine::Ref<engine::Transform> _transform;
    bool _isMove = false;
};
