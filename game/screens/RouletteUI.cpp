/*
 * Runs the pop-up around RouletteContent. A free spin starts at the press, a paid one when the
 * advertisement answers through StartPaidSpin; both set locking, which holds off further spins and
 * closing. When the wheel stops it calls OnSpinComplete, which pays the prize and ends in
 * UpdateRouletteShow, where the lock is released and the wheel laid out again.
 */
#include "game/screens/RouletteUI.h"

#include "game/ads/GameADManager.h"
#include "game/config/Const.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/PrefsBool.h"
#include "game/persistence/SkinManager.h"
#include "game/screens/FlyCoinUI.h"
#include "game/screens/RewardUI.h"
#include "game/ui/GameBaseUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManager_GetUIClass.h"

#include <string>


namespace {

// The advertisement answers frames later; the controller is looked up again by name then, so a
// view destroyed meanwhile is not called.
RouletteUI* Controller() { return dynamic_cast<RouletteUI*>(UIManager::Instance().GetUIByName(RouletteUI::NAME)); }

}  // namespace

void RouletteUI::OnInitialize(engine::Transform* uiRoot) {
    RouletteUIBase::OnInitialize(uiRoot);
    BindingBtnEvent();
    if (RouletteContent* content = _rouletteContent.Get()) {
        // Has to run before the first OnShow, whose call to Show works on the lists prepared here.
        content->Init();
        content->OnSpinComplete = [this](const RouletteItemInfo& reward) { OnSpinComplete(reward); };
    }
    // The free spin belongs to this run only: it is written off at once, so a restart without
    // spinning loses it.
    Extend::PlayerPrefsValues::PrefsBool firstSpin(std::string(FirstSpinKey), true);
    _isFree = firstSpin.GetValue();
    if (_isFree) firstSpin.SetValue(false);
}

void RouletteUI::BindingBtnEvent() {
    if (UIButton* button = Btn_Spin.Get()) button->onClick.Add(this, &RouletteUI::BtnEvnt_Spin);
    if (UIButton* button = Btn_Back.Get()) button->onClick.Add(this, &RouletteUI::BtnEvnt_Close);
    if (UIButton* button = Btn_Close.Get()) button->onClick.Add(this, &RouletteUI::BtnEvnt_Close);
}

void RouletteUI::OnShow(const UIArgs&) {
    UpdateRouletteShow();
    PlayerData::Instance().HasShowRoulette();
}

// Runs at each showing and after each spin. The price label changes only here, so it keeps its
// free text while the free spin turns.
void RouletteUI::UpdateRouletteShow() {
    locking = false;
    if (engine::GameObject* ad = Gobj_Ad.Get()) ad->SetActive(!_isFree);
    if (engine::ui::Text* price = Txt_Price.Get()) {
        price->SetText(std::string(_isFree ? FreeText : AdText));
        price->alignment = _isFree ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleRight;
    }
    if (RouletteContent* content = _rouletteContent.Get()) content->Show();
}

void RouletteUI::BtnEvnt_Spin() {
    if (locking) return;
    if (_isFree) {
        if (RouletteContent* content = _rouletteContent.Get()) content->Play(true);
        _isFree = false;
        locking = true;
        return;
    }
    // The lock is not taken while the advertisement is pending, so StartPaidSpin checks it again,
    // along with whether the pop-up still shows.
    if (GameADManager* ads = GameADManager::Instance())
        ads->PlayAwardVideo(Const::AD_ROULETTE, [](const std::string&) {
            if (RouletteUI* view = Controller()) view->StartPaidSpin();
        });
}

void RouletteUI::StartPaidSpin() {
    // A second request answered while the first spin runs must not start another.
    if (locking || !UIManager::Instance().IsTheUIShowing(NAME)) return;
    if (RouletteContent* content = _rouletteContent.Get()) content->Play(false);
    locking = true;
}

void RouletteUI::BtnEvnt_Close() {
    if (locking) return;
    UIManager::Instance().CloseGameUI(NAME);
}

// During a spin the key counts as handled but closes nothing. Otherwise the back button is tried
// only if the close button did not take the press.
bool RouletteUI::OnBackKey() {
    if (locking) return true;
    return PressBackButton(Btn_Close.Get()) || PressBackButton(Btn_Back.Get());
}

void RouletteUI::OnSpinComplete(const RouletteItemInfo& reward) {
    if (reward.Type == EAwardType::Coin) {
        // The whole amount is added at once; the flight is only a picture, with FlyCoins coins
        // drawn whether 50 or 500 were won.
        PlayerData::Instance().ChangeCoin(reward.Num, false);
        UIButton* spin = Btn_Spin.Get();
        FlyCoinUI::ShowFlyOneCoin(spin ? spin->transform() : nullptr, GameBaseUI::TransCoin.Get(), FlyCoinUI::SprCoin(),
                                  FlyCoins);
    } else {
        const auto id = static_cast<std::uint32_t>(reward.Num);
        // Set before ShowGameUI, which passes no id, because RewardUI::OnShow reads it.
        RewardUI::SkinID = id;
        // The unlock has to come before UpdateRouletteShow, so that refreshing the prizes no
        // longer finds this item among the unowned ones.
        SkinManager::Instance().SetUnlock(id);
        UIManager::Instance().ShowGameUI(RewardUI::NAME);
    }
    UpdateRouletteShow();
}

void RouletteUI::OnClose() {
    if (GameADManager* ads = GameADManager::Instance()) ads->ShowInterstitialVideoAd(Const::Interstitial::Roulette);
}
