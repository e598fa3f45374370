// A trigger volume before a corner: the first time the crowd's collider enters, the rig turns
// onto `mTarget`'s pose.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <vector>

class CameraQuaternionTrigger : public engine::Component {
public:
    bool istrigger = false;
    float mRotationTime = 0.4f;
    engine::Ref<engine::Transform> mTarget;
    std::vector<engine::Ref<engine::GameObject>> mEnemySpawner;

    static void Reflect(engine::TypeBuilder<CameraQuaternionTrigger>& type);

    void OnTriggerEnter(engine::Collider* other) override;
};
