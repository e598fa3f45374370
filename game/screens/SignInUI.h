// The seven-day sign-in pop-up: one card per day, claimed days grey and today's claimable day
// highlighted. Today's reward is claimed plainly or doubled after a rewarded advertisement; the
// rules and the saved record belong to the player data, this view shows them and forwards the
// claim. After the last claim only the close button remains.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/screens/SignInItem.h"
#include "game/screens/SignInUIBase.h"

#include <memory>
#include <string_view>
#include <vector>

class SignInUI : public SignInUIBase {
public:
    static constexpr std::string_view NAME = "SignInUI";

    void OnInitialize(engine::Transform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;
    void OnClose() override;

    void UpdateState();
    void BtnEvnt_BtnOne();
    void BtnEvnt_BtnMultip();
    /// Closes the view, then claims today's reward `multip` times.
    void GetReward(int multip);
    void BtnEvnt_Close();
    /// Esc does what the close button does, while it shows.
    bool OnBackKey() override;

    /// The day cards, in the order of the view's tree.
    std::vector<engine::Ref<SignInItem>> AllSignItem;
    std::shared_ptr<engine::Sprite> SprTrue;
    std::shared_ptr<engine::Sprite> SprFalse;

private:
    void BindingBtnEvent();

    bool _claimed = false;  // this showing's claim is made; the panel is on its way out
};
