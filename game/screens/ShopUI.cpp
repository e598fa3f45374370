/*
 * Drives the shop view from a tab's records down to the buttons under the selected item.
 * UpdateList fills reusable cells, InitGroupList deals them out to pages, and the pager reports
 * back through UpdateMoveState and UpdateContent. Choosing a cell sets curChooseSkin, which the
 * preview, the selection frame and the buttons all follow. Purchases and equipping go through
 * SkinManager and PlayerData first, and the view is then redrawn from their state. Closing runs on
 * a timer that a new showing or destruction cancels.
 */
#include "game/screens/ShopUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/GameADManager.h"
#include "game/config/ConfigManger.h"
#include "game/config/ConfigParse.h"
#include "game/config/Const.h"
#include "game/core/MessageCenter.h"
#include "game/core/MessageID.h"
#include "game/core/Scheduler.h"
#include "game/level/LevelManager.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/SkinManager.h"
#include "game/screens/FlyCoinUI.h"
#include "game/ui/HintManager.h"
#include "game/screens/ShopSkinCamera.h"
#include "game/ui/GameBaseUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManager_GetUIClass.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>

namespace {

// The count passed to the coin flight; the sum credited is Const::AdFreeCoin, independent of it.
constexpr int kFreeCoinFlyCount = 10;

// The advertisement answers frames later; the controller is looked up again by name then, so a
// view destroyed meanwhile is not called.
ShopUI* Controller() { return dynamic_cast<ShopUI*>(UIManager::Instance().GetUIByName(ShopUI::NAME)); }

// An unbound button is passed over, so callers need no null check of their own.
void SetShown(const engine::Ref<UIButton>& button, bool shown) {
    if (UIButton* b = button.Get()) b->gameObject()->SetActive(shown);
}

void SetInteractable(const engine::Ref<UIButton>& button, bool on) {
    if (UIButton* b = button.Get()) b->SetInteractable(on);
}

std::shared_ptr<engine::Sprite> SpriteOf(const engine::Ref<engine::ui::Image>& image) {
    engine::ui::Image* i = image.Get();
    return i ? i->sprite() : nullptr;
}

std::string ShopModelPath(std::string_view model) { return fmt::format(fmt::runtime(Const::Path::ShopModel), model); }

// A model name the preview can show: set, and with a model behind it.
std::string_view Previewable(const std::string& model) {
    // The result points into the caller's string, which must outlive it. An empty result reads as
    // "none" in the preview, so a soldier without a prefab gives way to the weapon.
    if (Config::ConfigParse::StringIsNull(model) || !engine::Resources::Exists<engine::Prefab>(ShopModelPath(model))) return {};
    return model;
}

void PlayVideo(std::string_view position) {
    GameADManager* ads = GameADManager::Instance();
    if (!ads) return;
    ads->PlayAwardVideo(position, [](const std::string& shown) {
        if (ShopUI* view = Controller()) view->Instance_eventAwardVideoSuccess(shown);
    });
}

}  // namespace

void ShopUI::OnInitialize(engine::Transform* uiRoot) {
    ShopUIBase::OnInitialize(uiRoot);
    BindingBtnEvent();
    if (uiRoot) animShopUI = uiRoot->gameObject()->GetComponent<engine::ui::Animator>();
    if (engine::GameObject* scroll = Gobj_ScrollView.Get()) PageView_Content = scroll->GetComponent<PageView_Horizontal>();
    // Kept in static members, so code without a pointer to this view can use them; each is null
    // when its image is unbound or has no sprite.
    Spr_Lock = SpriteOf(Img_ImgLock);
    Spr_Unlock = SpriteOf(Img_ImgUnlock);
    Spr_Equip = SpriteOf(Img_ImgEquip);
    if (const auto* shop = Config::ConfigManger::Instance().GetConfig<Config::ShopDataConfig>()) {
        weaponsDataList = shop->GetListByType(Config::EShopTogType::Weapon);
        skinsDataList = shop->GetListByType(Config::EShopTogType::Skin);
        specialDataList = shop->GetListByType(Config::EShopTogType::Special);
    }
    if (engine::ui::Text* label = Txt_BtnCoinAD_TextFreeCoinNum.Get()) label->SetText(fmt::format("+{}", Const::AdFreeCoin));
    // Read before FitToScreen first moves the button, so this is the unscaled position that later
    // fits start from.
    if (UIButton* close = Btn_Close.Get())
        if (auto* rect = engine::ui::AsRect(close->transform())) _closePosition = rect->anchoredPosition();
    CheckRecords();
}

// Goes through the three lists OnInitialize has just filled, so it must run after them. It only
// logs: a record with a bad name stays in its list, and Previewable keeps its model out of the
// preview.
void ShopUI::CheckRecords() const {
    for (const auto* list : {&weaponsDataList, &skinsDataList, &specialDataList})
        for (const Config::ShopData* item : *list) {
            if (!engine::Resources::Exists<engine::Sprite>(fmt::format("Image/{}", item->Icon)))
                engine::Log::Error("Shop item {}: the field Icon names the sprite \"Image/{}\", which does not exist", item->ID,
                                   item->Icon);
            for (const auto& [field, model] : {std::pair{"Model_Player", &item->Model_Player}, std::pair{"Model_Gun", &item->Model_Gun}})
                if (!Config::ConfigParse::StringIsNull(*model) && !engine::Resources::Exists<engine::Prefab>(ShopModelPath(*model)))
                    engine::Log::Error("Shop item {}: the field {} names the model \"{}\", which does not exist", item->ID, field,
                                       ShopModelPath(*model));
        }
}

// Adds one handler per control and removes none, so a second call on the same view would add them
// again.
void ShopUI::BindingBtnEvent() {
    if (UIButton* button = Btn_Close.Get()) button->onClick.Add(this, &ShopUI::BtnEvnt_Close);
    if (UIButton* button = Btn_BtnBuy.Get()) button->onClick.Add(this, &ShopUI::BtnEvnt_BtnBuyCoin);
    if (UIButton* button = Btn_BtnBuyAD.Get()) button->onClick.Add(this, &ShopUI::BtnEvnt_BtnBuyAD);
    if (UIButton* button = Btn_BtnLast.Get()) button->onClick.Add(this, &ShopUI::BtnEvnt_Last);
    if (UIButton* button = Btn_BtnNext.Get()) button->onClick.Add(this, &ShopUI::BtnEvnt_Next);
    if (UIButton* button = Btn_BtnCoinAD.Get()) button->onClick.Add(this, &ShopUI::BtnEvnt_BtnCoinAD);
    if (UIButton* button = Btn_BtnEquip.Get()) button->onClick.Add(this, &ShopUI::BtnEvnt_BtnEquip);
    if (UIButton* button = Btn_BtnUnload.Get()) button->onClick.Add(this, &ShopUI::BtnEvnt_BtnUnload);
    if (engine::ui::Toggle* toggle = Tog_Weapon.Get()) toggle->onValueChanged.Add(this, &ShopUI::TogEvnt_Weapon);
    if (engine::ui::Toggle* toggle = Tog_Skin.Get()) toggle->onValueChanged.Add(this, &ShopUI::TogEvnt_Skin);
    if (engine::ui::Toggle* toggle = Tog_Special.Get()) toggle->onValueChanged.Add(this, &ShopUI::TogEvnt_Special);
}

void ShopUI::OnShow(const UIArgs&) {
    // A showing that interrupts a close takes the view back whole.
    Scheduler::Instance().RemoveTimer(Extend::Event::Bind<&ShopUI::FinishClose>(this));
    // The interrupted close is dropped without calling its callback; its timer was removed just
    // above.
    _closeCallback = nullptr;
    if (engine::ui::Animator* animator = animShopUI.Get()) animator->Play("Idle");
    FitToScreen();
    if (ShopSkinCamera* preview = ShopSkinCamera::Instance()) preview->SetState(true);
    // Listens only while the view shows. OnClose removes the listener, and OnDestory does so too
    // for a view destroyed without being closed.
    MessageCenter::AddListener(MessageID::CHANGE_SKIN, Extend::Event::Bind<&ShopUI::OnChangeSkin>(this));
    // Set without notifying, since the toggle's handler would call UpdateList as well and build
    // the list twice.
    if (engine::ui::Toggle* tab = ToggleOf(curShopTogType)) tab->SetIsOnWithoutNotify(true);
    UpdateList();
    UIManager::Instance().CloseGameUI("MenuUI");
}

void ShopUI::OnClose() {
    if (ShopSkinCamera* preview = ShopSkinCamera::Instance()) preview->SetState(false);
    MessageCenter::RemoveListener(MessageID::CHANGE_SKIN, Extend::Event::Bind<&ShopUI::OnChangeSkin>(this));
    UIManager::Instance().ShowGameUI("MenuUI");
}

// Keeps the callback until FinishClose runs it after CloseTime. The wait is the timer's, not the
// animator's, so the close also completes without an animator.
void ShopUI::DoCloseAnimation(UIAction callback) {
    if (engine::ui::Animator* animator = animShopUI.Get()) animator->Play("Close");
    _closeCallback = std::move(callback);
    Scheduler::Instance().AddTimer(CloseTime, false, Extend::Event::Bind<&ShopUI::FinishClose>(this));
}

void ShopUI::OnDestory() {
    Scheduler::Instance().RemoveTimer(Extend::Event::Bind<&ShopUI::FinishClose>(this));
    MessageCenter::RemoveListener(MessageID::CHANGE_SKIN, Extend::Event::Bind<&ShopUI::OnChangeSkin>(this));
}

void ShopUI::FitToScreen() {
    const auto* root = engine::ui::AsRect(Tran_UIRoot.Get());
    if (!root) return;
    // The canvas's size for the screen as it is now (the window may have changed since the
    // last frame was laid out).
    engine::ui::Canvas::ForceUpdateCanvases();
    // The smaller ratio decides, capped at 1 so the shop is never enlarged. A 720 by 960 canvas
    // gives min(1, 1, 0.75) = 0.75; a 1440 by 2560 one gives min(1, 2, 2) = 1.
    const engine::Rect canvas = root->rect();
    // The shop is the tallest view: on a wide or square window it shrinks to fit instead of
    // running off the top and bottom.
    const float scale = std::min({1.0f, canvas.width / LayoutSize.x, canvas.height / LayoutSize.y});
    if (Tran_UIRoot)
        if (engine::Transform* content = Tran_UIRoot->Find("Content")) content->SetLocalScale({scale, scale, 1});
    // The button is scaled apart from "Content". Its position is worked out from the stored one,
    // so repeated showings do not add up: at 0.75, an offset of 40 becomes 30 however often this
    // runs.
    if (UIButton* close = Btn_Close.Get()) {
        close->transform()->SetLocalScale({scale, scale, 1});
        if (auto* rect = engine::ui::AsRect(close->transform())) rect->SetAnchoredPosition(_closePosition * scale);
    }
}

void ShopUI::FinishClose() {
    // The callback is taken out of the field before it runs, so if it starts another close, the
    // new callback is not wiped afterwards.
    UIAction callback = std::move(_closeCallback);
    _closeCallback = nullptr;
    if (callback) callback();
}

bool ShopUI::OnBackKey() { return PressBackButton(Btn_Close.Get()); }

const std::vector<const Config::ShopData*>& ShopUI::DataOf(Config::EShopTogType tab) const {
    // Weapon leaves the switch and shares the final return with any value that has no case, so a
    // reference to a real list always comes back. ToggleOf follows the same pattern.
    switch (tab) {
        case Config::EShopTogType::Skin: return skinsDataList;
        case Config::EShopTogType::Special: return specialDataList;
        case Config::EShopTogType::Weapon: break;
    }
    return weaponsDataList;
}

engine::ui::Toggle* ShopUI::ToggleOf(Config::EShopTogType tab) const {
    switch (tab) {
        case Config::EShopTogType::Skin: return Tog_Skin.Get();
        case Config::EShopTogType::Special: return Tog_Special.Get();
        case Config::EShopTogType::Weapon: break;
    }
    return Tog_Weapon.Get();
}

void ShopUI::TogEvnt_Weapon(bool on) {
    // A toggle also reports being switched off; acting on that would rebuild the list for the tab
    // being left.
    if (!on) return;
    curShopTogType = Config::EShopTogType::Weapon;
    UpdateList();
}

void ShopUI::TogEvnt_Skin(bool on) {
    if (!on) return;
    curShopTogType = Config::EShopTogType::Skin;
    UpdateList();
}

void ShopUI::TogEvnt_Special(bool on) {
    if (!on) return;
    curShopTogType = Config::EShopTogType::Special;
    UpdateList();
}

// Reuses the cells of earlier tabs and instantiates only the shortfall, so skinList grows to the
// longest tab seen and does not shrink. Cell i holds record i of the current tab.
void ShopUI::UpdateList() {
    const std::vector<const Config::ShopData*>& data = DataOf(curShopTogType);
    engine::GameObject* cellTemplate = Gobj_SkinItem.Get();
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i >= skinList.size()) {
            if (!cellTemplate) break;
            engine::GameObject* cell = engine::Instantiate(cellTemplate, cellTemplate->transform()->parent());
            // A failed instantiation still takes a slot, which keeps cell and record indices in
            // step; later loops skip the empty reference.
            skinList.emplace_back(cell ? cell->GetComponent<SkinItem>() : nullptr);
        }
        if (SkinItem* cell = skinList[i].Get()) {
            cell->SetValue(data[i], [this](const Config::ShopData* chosen) { OnChooseSkin(chosen); });
            cell->gameObject()->SetActive(true);
        }
    }
    // Cells beyond this tab's records are hidden but still hold the record of an earlier tab,
    // which is why other loops check activeSelf.
    for (std::size_t i = data.size(); i < skinList.size(); ++i)
        if (SkinItem* cell = skinList[i].Get()) cell->gameObject()->SetActive(false);
    // Needs the cells made above, since it deals them out to pages, and sets GroupNum, which the
    // pager and the arrows use below.
    InitGroupList(static_cast<int>(data.size()));
    if (PageView_Horizontal* pager = PageView_Content.Get()) {
        // Both handlers are in place before the pager is started and moved, so a move reported
        // during those calls reaches this view.
        pager->OnMoveEnd = [this](int idx) { UpdateContent(idx); };
        pager->OnMoveStart = [this] { UpdateMoveState(); };
        engine::GameObject* content = Gobj_ContentGroup.Get();
        pager->InitStart(content ? engine::ui::AsRect(content->transform()) : nullptr, GroupNum);
        pager->SetPageTo(0, false);
    }
    // The arrows of the first page at once, not only once the glide there ends.
    SetShown(Btn_BtnLast, false);
    SetShown(Btn_BtnNext, GroupNum > 1);
    // Each rebuild selects the tab's first record. For an empty tab the earlier choice stays, and
    // the UpdateChooseState call below hides the frame because no active cell holds that record.
    if (!data.empty()) OnChooseSkin(data.front());
    UpdateChooseState();
}

void ShopUI::InitGroupList(int maxcount) {
    // Rounds up to whole pages: 13 items give (13 + 5) / 6 = 3, 12 give 17 / 6 = 2, and none give
    // 0.
    GroupNum = (maxcount + SKIN_ONEPAGENUM - 1) / SKIN_ONEPAGENUM;
    engine::GameObject* pageTemplate = Gobj_GroupItem.Get();
    engine::GameObject* dotTemplate = Gobj_PageItem.Get();
    engine::GameObject* scroll = Gobj_ScrollView.Get();
    const engine::ui::RectTransform* view = scroll ? engine::ui::AsRect(scroll->transform()) : nullptr;
    const float pageWidth = view ? view->rect().width : 0;
    for (int p = 0; p < GroupNum; ++p) {
        const auto index = static_cast<std::size_t>(p);
        // Pages and dots are kept between tabs like the cells, so one is made only when this index
        // has not been reached before.
        if (index >= allGroup.size() && pageTemplate && Gobj_ContentGroup) {
            engine::GameObject* page = engine::Instantiate(pageTemplate, Gobj_ContentGroup->transform());
            allGroup.emplace_back(page ? page->GetComponent<ShopGroupItem>() : nullptr);
        }
        if (index >= allPage.size() && dotTemplate && Gobj_PageParent) {
            engine::GameObject* dot = engine::Instantiate(dotTemplate, Gobj_PageParent->transform());
            allPage.emplace_back(dot ? dot->GetComponent<engine::ui::Toggle>() : nullptr);
        }
        if (index < allGroup.size())
            if (ShopGroupItem* page = allGroup[index].Get()) {
                // With 13 items, page 2 starts at 12 and takes min(6, 1, 1) = 1 cell. The
                // subtraction from maxcount cannot wrap below zero, because a page below GroupNum
                // starts before maxcount; the skinList bounds cover a list cut short for want of a
                // cell template.
                const std::size_t first = std::min(index * SKIN_ONEPAGENUM, skinList.size());
                const std::size_t n = std::min({std::size_t{SKIN_ONEPAGENUM}, static_cast<std::size_t>(maxcount) - first, skinList.size() - first});
                page->SetValue(std::span(skinList).subspan(first, n));
                // Pages stand side by side, one viewport wide each, as the pager expects.
                if (auto* rect = engine::ui::AsRect(page->transform())) rect->SetAnchoredPosition({pageWidth * static_cast<float>(p), 0});
                page->gameObject()->SetActive(true);
            }
        // A single page needs no dots, so they appear from two pages on.
        if (index < allPage.size())
            if (engine::ui::Toggle* dot = allPage[index].Get()) dot->gameObject()->SetActive(GroupNum >= 2);
    }
    for (std::size_t p = static_cast<std::size_t>(GroupNum); p < allGroup.size(); ++p)
        if (ShopGroupItem* page = allGroup[p].Get()) page->gameObject()->SetActive(false);
    for (std::size_t p = static_cast<std::size_t>(GroupNum); p < allPage.size(); ++p)
        if (engine::ui::Toggle* dot = allPage[p].Get()) dot->gameObject()->SetActive(false);
}

void ShopUI::UpdateMoveState() {
    // The arrows stay disabled while the pager moves, so a press cannot start from a ContentIndex
    // that is about to change; UpdateContent enables them on arrival.
    SetInteractable(Btn_BtnLast, false);
    SetInteractable(Btn_BtnNext, false);
}

void ShopUI::UpdateContent(int idx) {
    SetInteractable(Btn_BtnLast, true);
    SetInteractable(Btn_BtnNext, true);
    ContentIndex = idx;
    // The dots are set on every arrival, not only on a change of page: a tab switch may land on
    // the page number the last tab was on, with dots made since.
    for (std::size_t i = 0; i < allPage.size(); ++i)
        if (engine::ui::Toggle* dot = allPage[i].Get()) dot->SetIsOnWithoutNotify(static_cast<int>(i) == idx);
    // With three pages, page 0 shows only the next arrow, page 1 both, and page 2 only the last
    // arrow.
    SetShown(Btn_BtnLast, ContentIndex > 0);
    SetShown(Btn_BtnNext, ContentIndex < GroupNum - 1);
}

void ShopUI::BtnEvnt_Last() {
    // ContentIndex is left alone here; it changes in UpdateContent once the pager reports its
    // arrival. The test also covers the initial -1.
    if (ContentIndex > 0)
        if (PageView_Horizontal* pager = PageView_Content.Get()) pager->SetPageTo(ContentIndex - 1, false);
}

void ShopUI::BtnEvnt_Next() {
    if (ContentIndex < GroupNum - 1)
        if (PageView_Horizontal* pager = PageView_Content.Get()) pager->SetPageTo(ContentIndex + 1, false);
}

void ShopUI::OnChooseSkin(const Config::ShopData* data) {
    // Stored first, because the buttons and the frame updated below read it rather than the
    // parameter.
    curChooseSkin = data;
    ShowPreview(data);
    UpdateSkinData();
    UpdateChooseState();
}

void ShopUI::ShowPreview(const Config::ShopData* data) {
    ShopSkinCamera* preview = ShopSkinCamera::Instance();
    if (!preview || !data) return;
    preview->ShowModel(Previewable(data->Model_Player), Previewable(data->Model_Gun));
    // Nothing to turn in front of the camera: the preview shows its plain picture instead.
    if (engine::GameObject* fallback = Gobj_Default.Get()) fallback->SetActive(preview->ShownModel() == nullptr);
}

// The id is ignored: equipping one item may alter the state of another, so all active cells and
// the buttons are refreshed.
void ShopUI::OnChangeSkin(std::uint32_t) { UpdateSkinData(); }

void ShopUI::UpdateChooseState() {
    engine::GameObject* frame = Gobj_Choose.Get();
    if (!frame) return;
    for (const engine::Ref<SkinItem>& item : skinList) {
        SkinItem* cell = item.Get();
        // Records are compared by address, which works because the cells are given pointers from
        // the same lists as the choice. The activity test keeps the frame off a hidden cell that
        // still holds an old record.
        if (!cell || !curChooseSkin || cell->shopData != curChooseSkin || !cell->gameObject()->activeSelf()) continue;
        // The frame becomes a child of the chosen cell, so it moves with the page; scale and
        // position are then reset relative to that cell.
        frame->transform()->SetParent(cell->transform(), false);
        frame->transform()->SetLocalScale({1, 1, 1});
        frame->transform()->SetLocalPosition({0, 0, 0});
        frame->SetActive(true);
        frame->transform()->SetAsFirstSibling();
        return;
    }
    // Reached when no active cell holds the choice, or nothing is chosen yet.
    frame->SetActive(false);
}

void ShopUI::UpdateSkinData() {
    for (const engine::Ref<SkinItem>& item : skinList)
        if (SkinItem* cell = item.Get(); cell && cell->gameObject()->activeSelf()) cell->UpdateState();
    UpdateSkinBtnState();
}

void ShopUI::UpdateSkinBtnState() {
    const Config::ShopData* c = curChooseSkin;
    SkinManager& skins = SkinManager::Instance();
    const int level = LevelManager::Instance().LevelID.GetValue();
    const bool owned = c && skins.IsUnlock(c->ID);
    const bool equipped = c && skins.IsEquip(c->ID);
    // Strictly below: an item with UnlockLevel 3 is still closed at level 3 and opens at level 4.
    const bool open = c && c->UnlockLevel < level;
    // An owned item shows exactly one of equip and unload, whatever its level. An item not owned
    // shows purchase buttons only when open: the video for Free, the price and the free coins for
    // Coin.
    SetShown(Btn_BtnEquip, owned && !equipped);
    SetShown(Btn_BtnUnload, owned && equipped);
    SetShown(Btn_BtnBuyAD, open && !owned && c->ShopType == Config::EShopType::Free);
    const bool forCoins = open && !owned && c->ShopType == Config::EShopType::Coin;
    SetShown(Btn_BtnBuy, forCoins);
    SetShown(Btn_BtnCoinAD, forCoins);
    if (engine::ui::Text* des = Txt_TextDes.Get()) {
        // The description appears for an item not owned that cannot be bought here, either because
        // its level is not reached or because its type is Other. The test of c comes first and
        // guards the reads after it.
        des->SetEnabled(c && !owned && (!open || c->ShopType == Config::EShopType::Other));
        des->SetText(c ? c->Des : std::string());
    }
    if (engine::ui::Text* price = Txt_BtnBuy_TextBuyCoinNum.Get()) price->SetText(c ? std::to_string(c->Price) : std::string());
}

void ShopUI::BtnEvnt_BtnBuyCoin() {
    const Config::ShopData* c = curChooseSkin;
    if (!c) return;
    PlayerData& player = PlayerData::Instance();
    // A balance equal to the price is enough: 300 coins buy an item costing 300 and leave 0.
    if (player.Gold.GetValue() < c->Price) {
        HintManager::Instance().ShowHint(Const::TipCoinNotEnough);
        return;
    }
    // The price and the item it buys are saved together or not at all.
    engine::PrefsBatch batch;
    // The deduction and the unlock must both stay within the batch's lifetime, which ends when
    // this function returns.
    player.ChangeCoin(-c->Price, false);
    OnBuyNewSkin(c->ID);
}

void ShopUI::OnBuyNewSkin(std::uint32_t id) {
    // Unlocked before the refresh, because the button states are read back from SkinManager.
    SkinManager::Instance().SetUnlock(id);
    UpdateSkinData();
}

void ShopUI::BtnEvnt_BtnBuyAD() {
    if (!curChooseSkin) return;
    // Remembered apart from the selection, which may change before the video answers; the reward
    // then still goes to the item it was requested for.
    curBuyID = curChooseSkin->ID;
    PlayVideo(Const::AD_SHOPSKIN);
}

void ShopUI::BtnEvnt_BtnCoinAD() { PlayVideo(Const::AD_COINFREE); }

// The position string tells which button asked for the video, and one that matches neither
// constant changes nothing.
void ShopUI::Instance_eventAwardVideoSuccess(const std::string& position) {
    if (position == Const::AD_SHOPSKIN) {
        OnBuyNewSkin(curBuyID);
    } else if (position == Const::AD_COINFREE) {
        // Credited before the coin flight starts, so the balance does not depend on the animation.
        PlayerData::Instance().ChangeCoin(Const::AdFreeCoin, false);
        UIButton* from = Btn_BtnCoinAD.Get();
        FlyCoinUI::ShowFlyOneCoin(from ? from->transform() : nullptr, GameBaseUI::TransCoin.Get(), FlyCoinUI::SprCoin(),
                                  kFreeCoinFlyCount);
    }
}

void ShopUI::BtnEvnt_BtnEquip() {
    if (!curChooseSkin) return;
    // Recorded first, so the level's skin changes and the refresh below run with the new state in
    // place. Both role and gun are updated, whichever kind of item was chosen.
    SkinManager::Instance().SetEquip(curChooseSkin->ID);
    LevelManager::Instance().ChangeRoleSkin();
    LevelManager::Instance().ChangeGunSkin();
    UpdateSkinData();
}

void ShopUI::BtnEvnt_BtnUnload() {
    if (!curChooseSkin) return;
    // Same order as for equipping: the record changes first, then the level's role and gun, then
    // the cells and buttons.
    SkinManager::Instance().SetUnload(curChooseSkin->ID);
    LevelManager::Instance().ChangeRoleSkin();
    LevelManager::Instance().ChangeGunSkin();
    UpdateSkinData();
}

void ShopUI::BtnEvnt_Close() {
    // The close is requested before the advertisement, and it goes ahead when there is no
    // advertisement manager.
    UIManager::Instance().CloseGameUI(NAME);
    if (GameADManager* ads = GameADManager::Instance()) ads->ShowInterstitialVideoAd(Const::Interstitial::Shop);
}
