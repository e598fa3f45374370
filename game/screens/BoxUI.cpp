/*
 * Runs a round of opening boxes with keys. Showing the view resets it: keys, button places, coin
 * amounts and the best-award preview are drawn anew. A tapped box calls OnChoosePos, which spends
 * a key, pays coins or the best award, and opens the box. Key changes go through SetCurOpenTime,
 * which at zero shows first the advertisement offers and, the next time, the final close button.
 * The count towards the best award is kept in PlayerData and so carries over between rounds.
 */
#include "game/screens/BoxUI.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/GameADManager.h"
#include "game/config/ConfigManger.h"
#include "game/config/Const.h"
#include "game/core/CommonFunction.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/SkinManager.h"
#include "game/ui/HintManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManager_GetUIClass.h"

#include <algorithm>

namespace {

// The advertisement answers frames later; the controller is looked up again by name then, so a
// view destroyed meanwhile is not called.
BoxUI* Controller() { return dynamic_cast<BoxUI*>(UIManager::Instance().GetUIByName(BoxUI::NAME)); }

void SetShown(const engine::Ref<UIButton>& button, bool shown) {
    if (UIButton* b = button.Get()) b->gameObject()->SetActive(shown);
}

std::shared_ptr<engine::Sprite> SpriteOf(const engine::Ref<engine::ui::Image>& holder) {
    engine::ui::Image* image = holder.Get();
    return image ? image->sprite() : nullptr;
}

void ShowSprite(engine::ui::Image* image, std::shared_ptr<engine::Sprite> sprite, float scale) {
    if (!image) return;
    image->SetSprite(std::move(sprite));
    // The argument has been moved from by now, so the image itself is asked whether it holds a
    // sprite.
    if (image->sprite()) image->SetNativeSize();
    image->transform()->SetLocalScale(engine::Vector3(scale));
}

}  // namespace

void BoxUI::OnInitialize(engine::Transform* uiRoot) {
    BoxUIBase::OnInitialize(uiRoot);
    // The places are only position markers; ResetShow deals them out to the offer buttons.
    BtnPos = {Gobj_Pos1, Gobj_Pos2, Gobj_Pos3};
    if (engine::GameObject* original = Gobj_Item.Get()) {
        for (int i = 0; i < BoxCount; ++i) {
            engine::GameObject* copy = CommonFunction::CreateChildObject(original, original->transform()->parent());
            if (!copy) continue;
            copy->SetName("Item" + std::to_string(i + 1));
            // The copy is switched on explicitly, so it shows even if the template was inactive.
            copy->SetActive(true);
            if (BoxItem* item = copy->GetComponent<BoxItem>()) boxitem.emplace_back(item);
            else engine::Log::Error("View \"BoxUI\": the box template \"Content/BG/BoxParent/Item\" has no BoxItem");
        }
        // The template is hidden only after the copying; it is not in boxitem and never takes part
        // in a round.
        original->SetActive(false);
    }
    BindingBtnEvent();
}

void BoxUI::BindingBtnEvent() {
    for (const engine::Ref<UIButton>& close : {Btn_BGClose, Btn_BtnCloseEnd, Btn_BtnClose})
        if (UIButton* button = close.Get()) button->onClick.Add(this, &BoxUI::BtnEvnt_Close);
    if (UIButton* button = Btn_BtnOne.Get()) button->onClick.Add(this, &BoxUI::BtnEvnt_BtnOne);
    if (UIButton* button = Btn_BtnThree.Get()) button->onClick.Add(this, &BoxUI::BtnEvnt_BtnThree);
}

void BoxUI::OnShow(const UIArgs&) { ResetShow(); }

void BoxUI::ResetShow() {
    SetShown(Btn_BtnCloseEnd, false);
    // Must be set for each round, since SetCurOpenTime clears it when it makes the one offer.
    canSeeAd = true;
    // The upper bound is exclusive, as the index draws below rely on, so a round starts with 1, 2
    // or 3 keys. It is never 0, so this call cannot trigger the offer.
    SetCurOpenTime(CommonFunction::Random.Next(1, 4));

    // Drawing from a shrinking copy gives each button a different place. If the first draw is 1,
    // the second place is removed and the next draw picks 0 or 1 from the first and third. BtnPos
    // stays whole for the next round.
    std::vector<engine::Ref<engine::GameObject>> places(BtnPos.begin(), BtnPos.end());
    for (const engine::Ref<UIButton>& offer : {Btn_BtnOne, Btn_BtnThree, Btn_BtnClose}) {
        const int pick = CommonFunction::Random.Next(0, static_cast<int>(places.size()));
        engine::GameObject* place = places[static_cast<std::size_t>(pick)].Get();
        places.erase(places.begin() + pick);
        UIButton* button = offer.Get();
        // The place is already used up here, so a missing button does not shift its place to
        // another one.
        if (!button || !place) continue;
        auto* to = engine::ui::AsRect(button->transform());
        const auto* from = engine::ui::AsRect(place->transform());
        if (to && from) to->SetAnchoredPosition(from->anchoredPosition());
    }
    // Hides offers left visible from an earlier round; setting a positive key count does not hide
    // them.
    ShowOfferButtons(false);

    const std::shared_ptr<engine::Sprite> coin = SpriteOf(Img_SpriteNomal);
    for (const engine::Ref<BoxItem>& box : boxitem) {
        BoxItem* item = box.Get();
        if (!item) continue;
        // The amount is fixed before the tap and stored in the box, so the label under the lid and
        // the coins paid agree.
        const int num = Const::Box_Award_Nomal[static_cast<std::size_t>(
            CommonFunction::Random.Next(0, static_cast<int>(Const::Box_Award_Nomal.size())))];
        item->SetValue(num, coin, [this](BoxItem* chosen) { OnChoosePos(chosen); });
    }
    BestSkin();
}

// Stores the key count, updates its label and decides what follows when the keys run out. With 2
// keys, the calls with 1 and 0 follow the taps, and only the second gets past the zero check.
void BoxUI::SetCurOpenTime(int value) {
    _opentimes = value;
    if (engine::ui::Text* label = Txt_TextOpenTimes.Get()) label->SetText("钥匙 ×" + std::to_string(value));
    if (value != 0) return;
    // Clearing the flag limits the offer to one per round. Keys won from it lead to the other
    // branch when they are used up, which leaves only the way out.
    if (canSeeAd) {
        canSeeAd = false;
        ShowOfferButtons(true);
    } else {
        SetShown(Btn_BtnCloseEnd, true);
    }
}

void BoxUI::ShowOfferButtons(bool shown) {
    SetShown(Btn_BtnOne, shown);
    SetShown(Btn_BtnThree, shown);
    SetShown(Btn_BtnClose, shown);
}

void BoxUI::BtnEvnt_BtnOne() {
    if (GameADManager* ads = GameADManager::Instance())
        ads->PlayAwardVideo(Const::AD_BOX_ONE, [](const std::string& position) {
            if (BoxUI* view = Controller()) view->AdOneCallback(position);
        });
}

void BoxUI::BtnEvnt_BtnThree() {
    if (GameADManager* ads = GameADManager::Instance())
        ads->PlayAwardVideo(Const::AD_BOX_THREE, [](const std::string& position) {
            if (BoxUI* view = Controller()) view->AdThreeCallback(position);
        });
}

// Adds the key before hiding the offers. The count is then above zero, so SetCurOpenTime does not
// bring them back, and canSeeAd stays false.
void BoxUI::AdOneCallback(const std::string&) {
    SetCurOpenTime(_opentimes + 1);
    ShowOfferButtons(false);
}

void BoxUI::AdThreeCallback(const std::string&) {
    SetCurOpenTime(_opentimes + 3);
    ShowOfferButtons(false);
}

// Picks the next best award and the number of openings it needs. It must run again whenever
// ownership or BoxBestCount changes, because both results are kept in members that OnChoosePos
// uses.
void BoxUI::BestSkin() {
    std::vector<int> skins;
    SkinManager::Instance().GetLockData(skins, Config::EShopType::Other, false);
    // Cleared first, so an empty prize list leaves null, which here and in OnChoosePos means the
    // big coin award.
    bestSkinData = nullptr;
    if (!skins.empty()) {
        const int id = skins[static_cast<std::size_t>(CommonFunction::Random.Next(0, static_cast<int>(skins.size())))];
        bestSkinData = Config::ConfigManger::Instance().GetData<Config::ShopData>(static_cast<std::uint32_t>(id));
    }
    if (bestSkinData)
        ShowSprite(Img_ImgBest.Get(), CommonFunction::GetSprite(bestSkinData->Icon), 1);
    else
        ShowSprite(Img_ImgBest.Get(), SpriteOf(Img_SpriteBig), 2);
    // A damaged save could hold a negative count; it reads as no best award given yet.
    const int given = std::clamp(PlayerData::Instance().BoxBestCount.GetValue(), 0,
                                 static_cast<int>(Const::BoxBestAwardCount.size()) - 1);
    // The index is the number of best awards already given, held at the last entry: with a table
    // of 4, the fifth and later awards reuse entry 3.
    BestAwardNeedCount = Const::BoxBestAwardCount[static_cast<std::size_t>(given)];
}

void BoxUI::OnChoosePos(BoxItem* item) {
    if (!item) return;
    // Boxes stay tappable at zero keys, so the count is checked here before anything is changed.
    if (_opentimes <= 0) {
        HintManager::Instance().ShowHint(TipNoKeys);
        return;
    }
    PlayerData& player = PlayerData::Instance();
    // The opening and what it gives are saved together.
    engine::PrefsBatch batch;
    player.OpenBoxCount.ChangeValue(1);
    // If this was the last key, the offers or the final close button appear now, before the award
    // is worked out.
    SetCurOpenTime(_opentimes - 1);
    // This opening is already counted, so with a need of 5 the fifth box gives the best award.
    // That award replaces the box's own coins, which are not paid.
    if (player.OpenBoxCount.GetValue() < BestAwardNeedCount) {
        player.ChangeCoin(item->Num, false);
    } else {
        if (const Config::ShopData* best = bestSkinData) {
            ShowSprite(item->ImgAward.Get(), CommonFunction::GetSprite(best->Icon), 1);
            if (engine::ui::Text* label = item->TextAward.Get()) label->SetText("");
            // Unlocking must come before BestSkin runs below, which draws from items not yet owned
            // and could otherwise pick this one again.
            SkinManager::Instance().SetUnlock(best->ID);
        } else {
            ShowSprite(item->ImgAward.Get(), SpriteOf(Img_SpriteBig), 2);
            if (engine::ui::Text* label = item->TextAward.Get()) label->SetText(std::to_string(Const::Box_AwardBest));
            player.ChangeCoin(Const::Box_AwardBest, false);
        }
        // Counting restarts from zero for the next award, whose need BestSkin looks up from the
        // raised BoxBestCount.
        player.OpenBoxCount.SetValue(0);
        player.BoxBestCount.ChangeValue(1);
        // The preview would otherwise keep offering the item just won, at the old count.
        BestSkin();
    }
    // Opening comes last, so the award picture and label are already in place when they appear.
    item->ShowState(true);
}

void BoxUI::BtnEvnt_Close() { UIManager::Instance().CloseGameUI(NAME); }

void BoxUI::OnClose() {
    if (GameADManager* ads = GameADManager::Instance()) ads->ShowInterstitialVideoAd(Const::Interstitial::Box);
}

bool BoxUI::OnBackKey() {
    // The offer's and the final close come first: they are the ones the player is looking at.
    for (const engine::Ref<UIButton>& close : {Btn_BtnCloseEnd, Btn_BtnClose, Btn_BGClose})
        if (PressBackButton(close.Get())) return true;
    return false;
}
