// The node bindings of the best-score view "BestScoreUI": only its root.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/ui/UIBase.h"

class BestScoreUIBase : public UIBase {
public:
    void OnInitialize(engine::Transform* uiRoot) override { Tran_UIRoot = uiRoot; }

protected:
    engine::Ref<engine::Transform> Tran_UIRoot;
};
