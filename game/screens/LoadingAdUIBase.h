// The node bindings of the overlay shown while a rewarded advertisement is requested; what it shows is all in its template.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/ui/UIBase.h"

class LoadingAdUIBase : public UIBase {
public:
    void OnInitialize(engine::Transform* uiRoot) override { Tran_UIRoot = uiRoot; }
    [[nodiscard]] EUICanvas GetUICanvas() const override { return EUICanvas::Top; }

protected:
    engine::Ref<engine::Transform> Tran_UIRoot;
};
