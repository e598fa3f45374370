// The settlement shown after every level, won or lost. A first panel shows the result with the
// cup; its button leads to the reward panel, which pays the level's coins once or multiplied by
// the swinging needle behind a rewarded advertisement, and after a win first fills the progress
// bar towards the next unlockable item (the gift). Once the coins have flown to the coin bar the
// view closes and the game goes on: the next level and the key boxes after a win, the same
// level again after a loss.
//
// Shown with (won: bool, level id: int) by the level controller.
#pragma once

#include "game/config/ShopData.h"
#include "game/screens/GameOverUIBase.h"

#include <string>
#include <string_view>

class GameOverUI : public GameOverUIBase {
public:
    static constexpr std::string_view NAME = "GameOverUI";
    /// Coins that fly to the coin bar when the reward is claimed.
    static constexpr int AwardFlyCoinCount = 10;
    /// A gift ratio from here on counts as full.
    static constexpr float GiftFullRatio = 0.99f;

    void OnInitialize(engine::Transform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;
    void OnClose() override;
    void OnDestory() override;
    void BindingBtnEvent();

    void BtnEvnt_Next();
    void BtnEvnt_BtnMultip();
    void BtnEvnt_BtnOne();
    void Instance_eventAwardVideoFailed(std::string position);
    void CheckNextUnlock();
    void ShowGiftProgess();
    /// Pays `curCoin` × `multip` (truncated), flies coins from the pressed button and moves on
    /// once they have landed.
    void GetAward(float multip);
    /// The needle reports the multiplier under it.
    void OnMultiChange(float m);

    /// Shows "GiftOpenUI" with the gift's item when the gift bar has just filled; once.
    static void OpenGiftUI();
    /// Advances to the next level and shows "MenuUI" and "BoxUI"; once per settlement.
    static void OpenBoxUI();

    /// The gift bar has just filled and the gift view is due; the gift view reads it too.
    static inline bool isFull = false;
    static inline bool canOpenBox = false;
    /// The next item to unlock; null when none is left.
    static inline const Config::ShopData* nextUnlock = nullptr;

    std::string str_percent = "{0}%";
    /// Coins of this settlement before any multiplier.
    int curCoin = 0;
    /// Seconds before the gift progress moves.
    float TimeDelay_ChangeProgress = 2;
    /// The multiplier under the needle now.
    float _adMultiCount = 3;
    /// The multiplier frozen when the advertisement button was pressed.
    float endMultiCount = 0;
    bool isWin = false;
    int curLevel = 1;

private:
    void SetClaimInteractable(bool interactable);
    void SetClaimShown(bool shown);
    void ShowClaim();
    void OnGiftCount(int percent);
    void OnGiftCountDone(float ratio);
    /// The coins have landed: close and go on.
    void AwardFinish();

    bool _giftChanged = false;
    int _giftFromPercent = 0;
};
