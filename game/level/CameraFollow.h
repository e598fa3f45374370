// Trails the crowd anchor after every other per-frame handler: centres on its x, keeps its own
// height and its distance behind along z, easing towards the goal at `mSpeed`.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeBuilderFwd.h"

class CameraFollow : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float mSpeed = 1.5f;
    engine::Vector3 Offset{0, 0, 0};

    static void Reflect(engine::TypeBuilder<CameraFollow>& type);

    void OnStart();
    void OnStop();
    void SetFollow(bool follow) { _startFollow = follow; }
    [[nodiscard]] bool IsFollowing() const { return _startFollow; }
    void OnSetTarget(engine::Transform* newTarget);
    /// Tweens the camera's world position to `pos` over 1 s.
    void DoCameraMoveToTarget(engine::Vector3 pos);
    /// Tweens the camera's local x back to 0 over 1 s, centring it on the road.
    void DoCameraMoveY();
    /// Tweens the camera's world position and rotation to those of `point`, and its field of
    /// view to `fieldOfView` degrees (0 keeps it).
    void DoCameraFrame(engine::Transform* point, float fieldOfView);

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    bool _startFollow = false;
    bool _offsetTaken = false;
    engine::Ref<engine::Transform> _transform;
    engine::Vector3 dir{0, 0, -1};
    engine::Vector3 tmp{0, 0, 0};
};
