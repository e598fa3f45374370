/*
 * Runs the settlement view from showing the result to leaving the level. OnShow stores the result
 * and the level, BtnEvnt_Next works out the coins and either shows the claim buttons or first
 * animates the gift bar, whose end brings the buttons back. Both claim buttons lead to GetAward,
 * one directly and one through the video callback, and a timer then calls AwardFinish to close the
 * view. The gift item and the two one-shot flags are static, so the gift pop-up can call back
 * without holding this view. Node references are tested before use, so a missing node skips its
 * own step.
 */
#include "game/screens/GameOverUI.h"

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"
#include "game/ads/GameADManager.h"
#include "game/config/Const.h"
#include "game/config/ConfigManger.h"
#include "game/core/Callback.h"
#include "game/core/CommonFunction.h"
#include "game/core/Scheduler.h"
#include "game/level/LevelManager.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/SkinManager.h"
#include "game/screens/FlyCoinUI.h"
#include "game/ui/GameBaseUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManager_GetUIClass.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>

namespace {

void SetShown(engine::GameObject* node, bool shown) {
    if (node) node->SetActive(shown);
}

void SetLabel(engine::ui::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

}  // namespace

void GameOverUI::OnInitialize(engine::Transform* uiRoot) {
    // The base binds the nodes first: the button hookup and the lottery callback below read those
    // references.
    GameOverUIBase::OnInitialize(uiRoot);
    BindingBtnEvent();
    if (LotteryRotate* lottery = LotteryObj.Get()) lottery->OnMultiChange = [this](float m) { OnMultiChange(m); };
}

void GameOverUI::BindingBtnEvent() {
    if (UIButton* next = Btn_Next.Get()) next->onClick.Add(this, &GameOverUI::BtnEvnt_Next);
    if (UIButton* multip = Btn_Multip.Get()) multip->onClick.Add(this, &GameOverUI::BtnEvnt_BtnMultip);
    if (UIButton* one = Btn_One.Get()) one->onClick.Add(this, &GameOverUI::BtnEvnt_BtnOne);
}

void GameOverUI::OnShow(const UIArgs& paras) {
    GameADManager* ads = GameADManager::Instance();
    if (ads) ads->eventAwardVideoFailed.Add(this, &GameOverUI::Instance_eventAwardVideoFailed);
    // A claim leaves both buttons disabled, so a view shown again has to enable them here.
    SetClaimInteractable(true);
    isFull = false;
    canOpenBox = true;
    SkinManager::Instance().ResetTryOut();
    if (ads) ads->ShowInterstitialVideoAd(Const::Interstitial::GameOver);
    // Without arguments the panels, the result and the level keep their former values; the resets
    // above have already run.
    if (paras.empty()) return;

    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a wrong
    // argument ends in the logged error.
    const bool* won = std::any_cast<bool>(&paras[0]);
    const int* level = paras.size() > 1 ? std::any_cast<int>(&paras[1]) : nullptr;
    if (!won || (paras.size() > 1 && !level)) {
        engine::Log::Error("GameOverUI: shown with ({}, {}) where (won: bool, level id: int) was expected",
                           paras[0].type().name(), paras.size() > 1 ? paras[1].type().name() : "-");
        return;
    }
    isWin = *won;
    if (level) curLevel = *level;

    SetShown(Gobj_Win.Get(), isWin);
    SetShown(Gobj_Fail.Get(), !isWin);
    SetShown(Gobj_ContentWin.Get(), false);
    SetShown(Gobj_Upgrade.Get(), true);
    SetLabel(Txt_Next.Get(), isWin ? "下一步" : "继续");
    if (engine::ui::Image* cup = Img_Cup.Get()) cup->SetGrey(!isWin);
}

void GameOverUI::OnClose() {
    // Pairs with the Add in OnShow; without it each further show would register the handler once
    // more.
    if (GameADManager* ads = GameADManager::Instance()) ads->eventAwardVideoFailed.RemoveAll(this);
    if (LotteryRotate* lottery = LotteryObj.Get()) lottery->Pause();
}

void GameOverUI::OnDestory() {
    // The award timer, the label's count and the lottery callback all hold this view, so each is
    // detached before the view goes away.
    Scheduler::Instance().RemoveTimer(Extend::Event::Bind<&GameOverUI::AwardFinish>(this));
    if (GameADManager* ads = GameADManager::Instance()) ads->eventAwardVideoFailed.RemoveAll(this);
    if (engine::ui::Image* fill = Img_GiftProgress.Get()) engine::tween::Kill(fill);
    if (engine::ui::Text* label = Txt_GiftProgress.Get()) engine::tween::Kill(label);
    if (LotteryRotate* lottery = LotteryObj.Get()) lottery->OnMultiChange = nullptr;
}

void GameOverUI::BtnEvnt_Next() {
    SetShown(Gobj_ContentWin.Get(), true);
    SetShown(Gobj_Upgrade.Get(), false);
    SetClaimInteractable(true);
    // The base reward is scaled by the saved scene level: with a win constant of 50 and a level of
    // 3, curCoin is 150. It must be set before the needle restarts, because OnMultiChange
    // multiplies it.
    curCoin = (isWin ? Const::GameWinCoinNum : Const::GameFailCoinNum) * PlayerData::Instance().SceneLevel.GetValue();
    SetLabel(Txt_MultipNum.Get(), std::to_string(curCoin));
    SetLabel(Txt_OneNum.Get(), std::to_string(curCoin));
    // Refreshes nextUnlock, which the condition below and ShowGiftProgess both read.
    CheckNextUnlock();
    const int lastGift = PlayerData::Instance().LastGiftOpen.GetValue();
    // An unlock level equal to the last opened one would make the span in ShowGiftProgess zero, so
    // that case goes straight to the claim.
    if (isWin && nextUnlock && nextUnlock->UnlockLevel != lastGift) {
        SetShown(Gobj_Gift.Get(), true);
        // The claim buttons stay hidden while the bar moves; OnGiftCountDone shows them again.
        SetClaimShown(false);
        if (LotteryRotate* lottery = LotteryObj.Get()) lottery->Close();
        ShowGiftProgess();
    } else {
        SetShown(Gobj_Gift.Get(), false);
        ShowClaim();
    }
}

// Looks up the item for the current level and gives its icon to both the background and the
// progress image, so the two shapes cover each other. Without a shop table or a further item
// nextUnlock becomes null, and the gift is skipped.
void GameOverUI::CheckNextUnlock() {
    const auto* shop = Config::ConfigManger::Instance().GetConfig<Config::ShopDataConfig>();
    nextUnlock = shop ? shop->GeNextUnlockWeapon(curLevel) : nullptr;
    if (!nextUnlock) return;
    std::shared_ptr<engine::Sprite> icon = CommonFunction::GetSprite(nextUnlock->Icon);
    for (engine::ui::Image* image : {Img_GiftBG.Get(), Img_GiftProgress.Get()}) {
        if (!image) continue;
        image->SetSprite(icon);
        if (icon) image->SetNativeSize();
    }
}

// Animates the bar from the previous level's share to the current one. With the last gift at level
// 2, the next unlock at 6 and the current level 4, done is 2 and span 4: the text runs from 25% to
// 50% while the image's fill drops from 0.75 to 0.5.
void GameOverUI::ShowGiftProgess() {
    if (!nextUnlock) return;
    const int last = PlayerData::Instance().LastGiftOpen.GetValue();
    const int done = curLevel - last;
    const int span = nextUnlock->UnlockLevel - last;
    if (span <= 0) {
        // The saved gift level lies past the next item: there is no progress to show.
        engine::Log::Warning("GameOverUI: the gift was last opened at level {}, after the next item's unlock level {}",
                             last, nextUnlock->UnlockLevel);
        SetShown(Gobj_Gift.Get(), false);
        ShowClaim();
        return;
    }
    float ratio = static_cast<float>(done) / static_cast<float>(span);
    if (ratio >= GiftFullRatio) ratio = 1;
    // The old share is one level back; at done 0 it would be negative, hence the clamp.
    const float old = std::clamp(static_cast<float>(done - 1) / static_cast<float>(span), 0.0f, 1.0f);
    ratio = std::clamp(ratio, 0.0f, 1.0f);

    if (engine::ui::Image* fill = Img_GiftProgress.Get()) {
        engine::tween::Kill(fill);
        // The fill is the part still missing, so it shrinks as the progress grows.
        fill->SetFillAmount(1 - old);
        engine::ui::DOFillAmount(fill, 1 - ratio, 1).SetDelay(TimeDelay_ChangeProgress).SetEase(engine::Ease::Linear);
    }
    const int fromPercent = static_cast<int>(old * 100);
    const int toPercent = static_cast<int>(ratio * 100);
    _giftChanged = false;
    _giftFromPercent = fromPercent;
    engine::ui::Text* label = Txt_GiftProgress.Get();
    // With no label there is no count to wait for, so the closing step runs at once and the claim
    // buttons still appear.
    if (!label) {
        OnGiftCountDone(ratio);
        return;
    }
    // Stops a count left from an earlier run, which would otherwise write to the same label.
    engine::tween::Kill(label);
    SetLabel(label, fmt::format(fmt::runtime(str_percent), fromPercent));
    // Delay, length and easing match those of the fill, so number and image move together. The
    // completion callback is what carries the flow on to the claim.
    engine::tween::IntTo(label, fromPercent, toPercent, 1, [this](int percent) { OnGiftCount(percent); })
        .SetDelay(TimeDelay_ChangeProgress)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, ratio] { OnGiftCountDone(ratio); });
}

void GameOverUI::OnGiftCount(int percent) {
    // Plays the change animation once per count, at the first number that differs from the start;
    // a count that stays at its start value plays nothing.
    if (!_giftChanged && percent != _giftFromPercent) {
        _giftChanged = true;
        if (engine::ui::Animator* anim = animGift.Get()) anim->Play("Gift_Change");
    }
    SetLabel(Txt_GiftProgress.Get(), fmt::format(fmt::runtime(str_percent), percent));
}

void GameOverUI::OnGiftCountDone(float ratio) {
    if (ratio >= 1) {
        if (engine::ui::Animator* anim = animGift.Get()) anim->Play("Gift_Full");
        // The flag has to be set before OpenGiftUI below, which returns at once while it is false.
        isFull = true;
        PlayerData::Instance().ChangeGiftProgress(curLevel);
    }
    OpenGiftUI();
    ShowClaim();
}

void GameOverUI::ShowClaim() {
    SetClaimShown(true);
    if (LotteryRotate* lottery = LotteryObj.Get()) lottery->Restart();
}

void GameOverUI::BtnEvnt_BtnMultip() {
    if (LotteryRotate* lottery = LotteryObj.Get()) lottery->Pause();
    // The payout uses this copy, so a later needle report cannot alter what the press has won.
    endMultiCount = _adMultiCount;
    // Blocks a second claim while the video runs; the failure event or the checks below enable the
    // buttons again.
    SetClaimInteractable(false);
    GameADManager* ads = GameADManager::Instance();
    if (!ads) {
        engine::Log::Error("GameOverUI: there is no advertisement manager to play \"{}\"", Const::AD_GAMEOVER);
        SetClaimInteractable(true);
        return;
    }
    // Without a ready video the manager only flashes its cover and reports nothing: the
    // player must be able to claim again, as after a failed video.
    const bool ready = ads->HasAwardVideoAD(Const::AD_GAMEOVER);
    // The video ends frames later: the view is looked up again then, since it may be gone.
    ads->PlayAwardVideo(Const::AD_GAMEOVER, [](const std::string&) {
        if (auto* view = dynamic_cast<GameOverUI*>(UIManager::Instance().GetUIByName(NAME)))
            view->GetAward(view->endMultiCount);
    });
    if (!ready) SetClaimInteractable(true);
}

void GameOverUI::Instance_eventAwardVideoFailed(std::string /*position*/) { SetClaimInteractable(true); }

void GameOverUI::BtnEvnt_BtnOne() {
    if (LotteryRotate* lottery = LotteryObj.Get()) lottery->Close();
    // Disabled for good in this settlement: the award is paid at once, and a second press would
    // pay it again.
    SetClaimInteractable(false);
    GetAward(1);
}

void GameOverUI::GetAward(float multip) {
    // The product is cut to whole coins: 25 coins at 1.5 give 37.5 and pay 37. The balance changes
    // before the coins fly, so the flight is display alone.
    PlayerData::Instance().ChangeCoin(static_cast<int>(static_cast<float>(curCoin) * multip), false);
    UIButton* pressed = multip != 1 ? Btn_Multip.Get() : Btn_One.Get();
    FlyCoinUI::ShowFlyOneCoin(pressed ? pressed->transform() : nullptr, GameBaseUI::TransCoin.Get(),
                              FlyCoinUI::SprCoin(), AwardFlyCoinCount);
    // AwardFinish waits for the length of the coin flight, so the view stays open until then.
    Scheduler::Instance().AddTimer(FlyCoinUI::AllFlyTime(), false, Extend::Event::Bind<&GameOverUI::AwardFinish>(this));
}

void GameOverUI::AwardFinish() {
    UIManager::Instance().CloseGameUI(NAME);
    if (isWin) OpenBoxUI();
    else LevelManager::Instance().ReStartGame();
}

void GameOverUI::OnMultiChange(float m) {
    _adMultiCount = m;
    SetLabel(Txt_Multip.Get(), fmt::format("×{}", m));
    // Truncates in the same way as GetAward, so the number on the button is the number paid.
    SetLabel(Txt_MultipNum.Get(), std::to_string(static_cast<int>(m * static_cast<float>(curCoin))));
}

void GameOverUI::OpenGiftUI() {
    if (!isFull) return;
    // Cleared before the pop-up opens: the pop-up calls this method again when it is done, and
    // that call must not open it a second time.
    isFull = false;
    UIManager::Instance().ShowGameUI("GiftOpenUI", {nextUnlock});
}

void GameOverUI::OpenBoxUI() {
    if (!canOpenBox) return;
    // OnShow sets the flag again; until then a repeated call cannot skip a further level.
    canOpenBox = false;
    LevelManager::Instance().ToNextLevel();
    UIManager::Instance().ShowGameUI("MenuUI");
    UIManager::Instance().ShowGameUI("BoxUI");
}

void GameOverUI::SetClaimInteractable(bool interactable) {
    for (UIButton* button : {Btn_Multip.Get(), Btn_One.Get()})
        if (button) button->SetInteractable(interactable);
}

void GameOverUI::SetClaimShown(bool shown) {
    for (UIButton* button : {Btn_Multip.Get(), Btn_One.Get()})
        if (button) button->gameObject()->SetActive(shown);
}
