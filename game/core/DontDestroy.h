// Keeps its object alive across level loads: when enabled it moves the object (a root, such as
// "Main" or the UI root) into the persistent scene. Enabling it again changes nothing more.
#pragma once

#include "engine/core/Component.h"

class DontDestroy : public engine::Component {
public:
    void OnEnable() override;
};
