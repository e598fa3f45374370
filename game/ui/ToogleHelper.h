// A two-state "watch a video" tick box: the claim button and the tick show while it is
// selected, the close button while it is not; each tap flips it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class ToogleHelper : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ToogleHelper>& type);

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void ShowToggle();
    void OnClickBtnToggle();
    [[nodiscard]] bool GetIsSelected() const { return IsSelected; }

    engine::Ref<engine::GameObject> BtnClaim;
    engine::Ref<engine::GameObject> BtnClose;
    engine::Ref<engine::GameObject> ObjSign;
    engine::Ref<engine::ui::Button> BtnToggle;
    bool IsSelected = false;
};
