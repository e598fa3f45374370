/*
 * Offers one shop item and unlocks it after a rewarded video. OnShow takes the item from the
 * arguments, and the buy button starts the video, whose callback looks the view up again and calls
 * GetGift. Accepting and declining both close the view and then hand control back to the
 * settlement through its static method.
 */
#include "game/screens/GiftOpenUI.h"

#include "engine/core/Log.h"
#include "game/ads/GameADManager.h"
#include "game/config/Const.h"
#include "game/core/CommonFunction.h"
#include "game/persistence/SkinManager.h"
#include "game/screens/GameOverUI.h"
#include "game/ui/HintManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManager_GetUIClass.h"

#include <fmt/format.h>

#include <any>
#include <string>
#include <string_view>

namespace {

// The advertisement answers frames later; the controller is looked up again by name then, so a
// view destroyed meanwhile is not called.
GiftOpenUI* Controller() { return dynamic_cast<GiftOpenUI*>(UIManager::Instance().GetUIByName(GiftOpenUI::NAME)); }

const Config::ShopData* OfferedItem(const UIArgs& paras) {
    if (paras.empty()) return nullptr;
    // any_cast matches the exact type, and pointers to const and non-const records are different
    // types, so both are tried.
    if (const auto* item = std::any_cast<const Config::ShopData*>(&paras.front())) return *item;
    if (const auto* item = std::any_cast<Config::ShopData*>(&paras.front())) return *item;
    engine::Log::Error("GiftOpenUI: the view was shown with an argument that is not a shop record");
    return nullptr;
}

}  // namespace

void GiftOpenUI::OnInitialize(engine::Transform* uiRoot) {
    GiftOpenUIBase::OnInitialize(uiRoot);
    BindingBtnEvent();
}

void GiftOpenUI::BindingBtnEvent() {
    if (UIButton* button = Btn_BtnBuy.Get()) button->onClick.Add(this, &GiftOpenUI::BtnEvnt_BtnBuy);
    if (UIButton* button = Btn_BtnClose.Get()) button->onClick.Add(this, &GiftOpenUI::BtnEvnt_BtnClose);
}

void GiftOpenUI::OnShow(const UIArgs& paras) {
    // Assigned on each show, so an invalid argument also clears the item of the previous offer.
    curSkin = OfferedItem(paras);
    if (!curSkin) {
        UIManager::Instance().CloseGameUI(NAME);
        return;
    }
    if (engine::ui::Image* icon = Img_GiftIcon.Get()) {
        icon->SetSprite(CommonFunction::GetSprite(curSkin->Icon));
        if (icon->sprite()) icon->SetNativeSize();
    }
}

void GiftOpenUI::DoShowAnimation() {
    // Without an item the close has already begun; scaling in would cut it off.
    if (curSkin) GiftOpenUIBase::DoShowAnimation();
}

void GiftOpenUI::BtnEvnt_BtnBuy() {
    GameADManager* ads = GameADManager::Instance();
    if (!ads) return;
    ads->PlayAwardVideo(Const::AD_GIFTOPEN, [](const std::string&) {
        if (GiftOpenUI* view = Controller()) view->GetGift();
    });
}

// Cuts at the first full-width comma: "A，B" gives "A". Without one, find returns npos and the
// whole text is the name. The result points into the record's text and must not outlive it.
std::string_view GiftOpenUI::ItemName(const Config::ShopData& item) {
    const std::string_view des = item.Des;
    return des.substr(0, des.find("，"));
}

void GiftOpenUI::GetGift() {
    if (curSkin) {
        SkinManager::Instance().SetUnlock(curSkin->ID);
        // Says what the player won, and where to find it.
        const std::string_view name = ItemName(*curSkin);
        // The name is empty when the description is empty or starts with the comma; a general
        // message then replaces it.
        HintManager::Instance().ShowHint(name.empty() ? std::string("获得新装备！在商店中查看")
                                                      : fmt::format("获得 {}！在商店中查看", name));
    }
    UIManager::Instance().CloseGameUI(NAME);
    // The settlement cleared its flag before opening this view, so this returns at once unless
    // another gift has become due.
    GameOverUI::OpenGiftUI();
}

void GiftOpenUI::BtnEvnt_BtnClose() {
    UIManager::Instance().CloseGameUI(NAME);
    GameOverUI::OpenGiftUI();
}

void GiftOpenUI::OnClose() {
    // Runs for a claimed and a declined gift alike, as both handlers close the view.
    if (GameADManager* ads = GameADManager::Instance()) ads->ShowInterstitialVideoAd(Const::Interstitial::OpenGift);
}

bool GiftOpenUI::OnBackKey() { return PressBackButton(Btn_BtnClose.Get()); }
