/*
 * Binds one shop record to a cell and draws the cell from the player's progress. SetValue stores
 * the record and callback, loads the icon and then calls UpdateState, which can be called again
 * alone when ownership, equipment or level changes. A press goes back to the owner through the
 * stored callback.
 */
#include "game/screens/SkinItem.h"

#include "engine/resources/Resources.h"
#include "game/core/CommonFunction.h"
#include "game/level/LevelManager.h"
#include "game/persistence/SkinManager.h"
#include "game/screens/ShopUI.h"

#include <fmt/format.h>

void SkinItem::Reflect(engine::TypeBuilder<SkinItem>& type) {
    type.Field("BtnChoose", &SkinItem::BtnChoose)
        .Field("ImgBG", &SkinItem::ImgBG)
        .Field("ImgIcon", &SkinItem::ImgIcon)
        .Field("ObjLock", &SkinItem::ObjLock);
}

void SkinItem::Start() {
    if (UIButton* button = BtnChoose.Get()) button->onClick.Add(this, &SkinItem::BtnEvnt_Choose);
}

void SkinItem::BtnEvnt_Choose() {
    // A press before SetValue, or after it was given a null record or an empty callback, does
    // nothing.
    if (OnChooseFunc && shopData) OnChooseFunc(shopData);
}

void SkinItem::SetValue(const Config::ShopData* shopdata, ChooseFunc onchoose) {
    shopData = shopdata;
    OnChooseFunc = std::move(onchoose);
    // A null record still replaces the old record and callback, so the cell stops answering
    // presses, but the picture and the two type fields keep their previous values.
    if (!shopdata) return;
    togType = shopdata->ShopTogType;
    buyType = shopdata->ShopType;
    if (engine::ui::Image* icon = ImgIcon.Get()) {
        // A record naming a sprite that is not there keeps its cell, without a picture.
        const bool found = engine::Resources::Exists<engine::Sprite>(fmt::format("Image/{}", shopdata->Icon));
        icon->SetSprite(found ? CommonFunction::GetSprite(shopdata->Icon) : nullptr);
        // Without a sprite the image is switched off, so no blank rectangle is drawn in its place;
        // a later record with a sprite switches it on again.
        icon->SetEnabled(found);
        if (found) icon->SetNativeSize();
    }
    UpdateState();
}

void SkinItem::UpdateState() {
    if (!shopData) return;
    SkinManager& skins = SkinManager::Instance();
    const int level = LevelManager::Instance().LevelID.GetValue();
    const bool owned = skins.IsUnlock(shopData->ID);
    const bool equipped = skins.IsEquip(shopData->ID);
    // With the current level at 5, an unowned item with UnlockLevel 5 or more shows the lock, and
    // one with 4 does not. Ownership removes it at any level.
    if (engine::GameObject* lock = ObjLock.Get()) lock->SetActive(!owned && shopData->UnlockLevel >= level);
    // Equipped wins over owned, and owned over locked. The frame sprites are statics of ShopUI
    // read at this moment, so they have to be filled before a cell is updated.
    if (engine::ui::Image* frame = ImgBG.Get())
        frame->SetSprite(equipped ? ShopUI::Spr_Equip : owned ? ShopUI::Spr_Unlock : ShopUI::Spr_Lock);
    if (engine::ui::Image* icon = ImgIcon.Get()) icon->SetColor(!owned && !equipped ? ShopUI::color_lock : ShopUI::color_unlock);
}
