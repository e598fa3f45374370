// Lives on "/UIRoot": a press of Esc goes to the view manager, which lets the top-most pop-up
// that has a close or back button answer it as that button would.
#pragma once

#include "engine/core/Component.h"

class UIBackKey : public engine::Component {
public:
    void Update() override;
};
