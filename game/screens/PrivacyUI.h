// The privacy notice: accepting closes it and remembers the consent (`PrivacyState`); refusing
// ends the game, which cannot run without it. The game never opens it by itself.
#pragma once

#include "game/screens/PrivacyUIBase.h"

#include <string_view>

class PrivacyUI : public PrivacyUIBase {
public:
    static constexpr std::string_view NAME = "PrivacyUI";

    void OnInitialize(engine::Transform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;

    /// Refuses: quits the application.
    void BtnEvnt_BtnClose();
    /// Accepts: closes the notice and saves the consent.
    void BtnEvnt_BtnSure();
    /// The agreement link; this build has no page to open.
    void BtnEvnt_URL();
    /// Would open the agreement page; this build has none.
    static void OpenUrlPrivate();

private:
    void BindingBtnEvent();
};
