// Put on effect templates: each time the object is enabled it goes back to GamePools after
// `delaytime` seconds of game time.
#pragma once

#include "engine/core/Component.h"
#include "engine/resources/TypeBuilderFwd.h"

class DespawnObject final : public engine::Component {
public:
    float delaytime = 1;
    bool isopen = false;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<DespawnObject>& type);

private:
    void ReturnToPool();
};
