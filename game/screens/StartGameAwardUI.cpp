/*
 * Offers a multiplied starting number in exchange for a video, then starts the level. Each showing
 * draws a new multiplier into addValue, and the label and the later reward both use that value.
 * Watching the video and declining both pass through Leave, which closes the view and starts the
 * level. The _answered flag lets only one of them through per showing.
 */
#include "game/screens/StartGameAwardUI.h"

#include "game/ads/GameADManager.h"
#include "game/config/ConfigManger.h"
#include "game/config/Const.h"
#include "game/config/ScriptConfigManager.h"
#include "game/config/StartRewardData.h"
#include "game/level/LevelManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManager_GetUIClass.h"

#include <string>

namespace {

// The advertisement answers frames later; the controller is looked up again by name then, so a
// view destroyed meanwhile is not called.
StartGameAwardUI* Controller() {
    return dynamic_cast<StartGameAwardUI*>(UIManager::Instance().GetUIByName(StartGameAwardUI::NAME));
}

}  // namespace

void StartGameAwardUI::OnInitialize(engine::Transform* uiRoot) {
    StartGameAwardUIBase::OnInitialize(uiRoot);
    BindingBtnEvent();
}

void StartGameAwardUI::BindingBtnEvent() {
    if (UIButton* button = Btn_AdGet.Get()) button->onClick.Add(this, &StartGameAwardUI::BtnEvnt_AdGet);
    if (UIButton* button = Btn_Close.Get()) button->onClick.Add(this, &StartGameAwardUI::BtnEvnt_Close);
}

void StartGameAwardUI::OnShow(const UIArgs&) {
    // The interstitial is requested on each showing, before the offer is drawn; without an
    // advertisement manager the offer still appears.
    if (GameADManager* ads = GameADManager::Instance())
        ads->ShowInterstitialVideoAd(Const::Interstitial::StartGameAward);
    _answered = false;
    UpdateShow();
}

void StartGameAwardUI::UpdateShow() {
    const auto* rewards = Config::ConfigManger::Instance().GetConfig<Config::StartRewardDataConfig>();
    // Without the reward table the multiplier falls back to 1, which leaves the starting number as
    // it is.
    addValue = rewards ? static_cast<int>(rewards->GetRandom()) : 1;
    const int start = ScriptConfigManager::Instance().InitRoleNumberConfig.GetDataByLevelID(
        LevelManager::Instance().LevelID.GetValue());
    // The label shows the resulting number, not the multiplier: a level starting with 5 and a
    // drawn 3 shows 15.
    if (engine::ui::Text* label = Txt_AddYearCount.Get()) label->SetText(std::to_string(start * addValue));
    if (engine::GameObject* trySkin = Gobj_TrySkinObj.Get()) trySkin->SetActive(false);
}

void StartGameAwardUI::BtnEvnt_AdGet() {
    GameADManager* ads = GameADManager::Instance();
    // The flag is not set here, since asking for the video is no answer yet. If no callback comes,
    // the offer stays open and can still be declined.
    if (!ads || _answered) return;
    ads->PlayAwardVideo(Const::AD_STARTREWARD, [](const std::string&) {
        if (StartGameAwardUI* view = Controller()) view->GetReward();
    });
}

void StartGameAwardUI::GetReward() {
    // The player may have declined while the video was pending; the level has then been started
    // and must not receive a reward or a second start.
    if (_answered) return;
    // The reward is handed over before Leave, so LevelManager has it when StartLevel runs.
    LevelManager::Instance().StartReward(addValue);
    Leave();
}

void StartGameAwardUI::BtnEvnt_Close() {
    if (!_answered) Leave();
}

void StartGameAwardUI::Leave() {
    // Set first, so that anything the next two calls trigger already finds the offer answered.
    _answered = true;
    UIManager::Instance().CloseGameUI(NAME);
    LevelManager::Instance().StartLevel();
}

bool StartGameAwardUI::OnBackKey() { return PressBackButton(Btn_Close.Get()); }
