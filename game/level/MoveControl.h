// Shifts the crowd anchor sideways by the steering input's offsets, inside the road's width
// less the level's margin.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeBuilderFwd.h"

class MoveControl : public engine::Component {
public:
    float RoadWidth = 10;
    float MoveSpeed = 5;
    /// The crowd anchor, a child of the moved rig.
    engine::Ref<engine::Transform> mTargetTransform;

    static void Reflect(engine::TypeBuilder<MoveControl>& type);

    void OnStart();
    void OnStop();
    void SetMoveDeltaX(float xDelta) { _xDelta = xDelta; }
    void SetMove(bool move) { _isMove = move; }
    [[nodiscard]] bool IsMoving() const { return _isMove; }
    [[nodiscard]] engine::Transform* TargetTransform() const { return mTargetTransform.Get(); }
    /// The anchor's x limit on either side: RoadWidth / 2 − the level's margin.
    [[nodiscard]] float Limit() const;

    void OnEnable() override;
    void Update() override;

private:
    float _xDelta = 0;
    bool _isMove = false;
    engine::Vector3 tmpPos{0, 0, 0};
};
