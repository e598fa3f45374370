/*
 * Shows the state of the daily sign-in and passes a claim on to PlayerData. Initialization
 * collects the cards and the two background sprites once; each showing then redraws cards and
 * buttons from the player's record. Both claim buttons end in GetReward, the plain one at once and
 * the other from the advertisement's callback. The _claimed flag stops further presses until the
 * next showing resets it.
 */
#include "game/screens/SignInUI.h"

#include "game/ads/GameADManager.h"
#include "game/config/Const.h"
#include "game/persistence/PlayerData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManager_GetUIClass.h"

#include <string>

namespace {

// The advertisement answers frames later; the controller is looked up again by name then, so a
// view destroyed meanwhile is not called.
SignInUI* Controller() { return dynamic_cast<SignInUI*>(UIManager::Instance().GetUIByName(SignInUI::NAME)); }

// Switches the button's whole game object, so a hidden button takes its child nodes with it.
void SetShown(const engine::Ref<UIButton>& button, bool shown) {
    if (UIButton* b = button.Get()) b->gameObject()->SetActive(shown);
}

}  // namespace

void SignInUI::OnInitialize(engine::Transform* uiRoot) {
    // The base call has to come first: the button, image and gift references used below are read
    // right after it.
    SignInUIBase::OnInitialize(uiRoot);
    BindingBtnEvent();
    // The two images serve as sources for the card backgrounds; only their sprites are kept, for
    // UpdateState to hand out.
    if (engine::ui::Image* on = Img_StateTrue.Get()) SprTrue = on->sprite();
    if (engine::ui::Image* off = Img_StateFalse.Get()) SprFalse = off->sprite();
    if (engine::GameObject* gift = Gobj_Gift.Get())
        for (SignInItem* item : gift->GetComponentsInChildren<SignInItem>(true)) AllSignItem.emplace_back(item);
    // The position in AllSignItem is the 0-based day, here and in UpdateState, so the order of the
    // cards in the view decides which day each one shows.
    for (std::size_t i = 0; i < AllSignItem.size(); ++i)
        if (SignInItem* item = AllSignItem[i].Get()) item->SetValue(static_cast<int>(i));
}

void SignInUI::BindingBtnEvent() {
    if (UIButton* button = Btn_BtnOne.Get()) button->onClick.Add(this, &SignInUI::BtnEvnt_BtnOne);
    if (UIButton* button = Btn_BtnMultip.Get()) button->onClick.Add(this, &SignInUI::BtnEvnt_BtnMultip);
    if (UIButton* button = Btn_BtnClose.Get()) button->onClick.Add(this, &SignInUI::BtnEvnt_Close);
}

void SignInUI::OnShow(const UIArgs&) {
    _claimed = false;
    UpdateState();
}

void SignInUI::UpdateState() {
    PlayerData& player = PlayerData::Instance();
    const int claimed = player.GetSignDayIdx();
    const bool available = player.CanGetSign(player.Now());
    // With claimed = 2 and a claim available, cards 0 and 1 are grey, card 2 is coloured with
    // SprTrue, and later cards are coloured with SprFalse. With no claim available, card 2 gets
    // SprFalse too.
    for (std::size_t i = 0; i < AllSignItem.size(); ++i) {
        const int day = static_cast<int>(i);
        if (SignInItem* item = AllSignItem[i].Get())
            item->SetState(day >= claimed, available && day == claimed ? SprTrue : SprFalse);
    }
    SetShown(Btn_BtnOne, available);
    SetShown(Btn_BtnMultip, available);
    // Close shows exactly when the claim buttons do not, so a player with a reward waiting sees
    // the claim buttons instead of it.
    SetShown(Btn_BtnClose, !available);
}

void SignInUI::BtnEvnt_BtnOne() {
    if (!_claimed) GetReward(1);
}

void SignInUI::BtnEvnt_BtnMultip() {
    GameADManager* ads = GameADManager::Instance();
    // While the panel shrinks after a claim its other button must not play a video for nothing.
    if (!ads || _claimed) return;
    ads->PlayAwardVideo(Const::AD_SIGNIN, [](const std::string&) {
        if (SignInUI* view = Controller()) view->GetReward(2);
    });
}

void SignInUI::GetReward(int multip) {
    // Set before the close begins, so a press that arrives while the panel is leaving finds the
    // claim already made.
    _claimed = true;
    UIManager::Instance().CloseGameUI(NAME);
    PlayerData::Instance().GetSignAward(multip);
}

void SignInUI::BtnEvnt_Close() { UIManager::Instance().CloseGameUI(NAME); }

void SignInUI::OnClose() {
    if (GameADManager* ads = GameADManager::Instance()) ads->ShowInterstitialVideoAd(Const::Interstitial::Signin);
}

bool SignInUI::OnBackKey() { return PressBackButton(Btn_BtnClose.Get()); }
