// The bot's shopping between levels: an affordable coin item that is open and not owned yet is
// bought and worn, pressed through the menu's shop button and the shop's own buttons.
#include "app/Autoplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/config/ConfigManger.h"
#include "game/level/LevelManager.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/SkinManager.h"
#include "game/screens/ShopUI.h"
#include "game/screens/SkinItem.h"
#include "game/ui/PageView_Horizontal.h"
#include "game/ui/UIManager.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace app {

namespace {

// AtShop reads a null result as an item to give up on.
const Config::ShopData* Item(std::uint32_t id) { return Config::ConfigManger::Instance().GetData<Config::ShopData>(id); }

// The break lets Weapon share the final return, so a tab value outside the three cases also leads
// to the weapon tab.
const char* TabNode(Config::EShopTogType tab) {
    switch (tab) {
        case Config::EShopTogType::Skin: return "ShopUI/Content/Toggle/Skin";
        case Config::EShopTogType::Special: return "ShopUI/Content/Toggle/Special";
        case Config::EShopTogType::Weapon: break;
    }
    return "ShopUI/Content/Toggle/Weapon";
}

// The item's page in its tab.
int PageOf(const Config::ShopData& item) {
    const auto* shop = Config::ConfigManger::Instance().GetConfig<Config::ShopDataConfig>();
    if (!shop) return 0;
    const auto tab = shop->GetListByType(item.ShopTogType);
    // Compares addresses, so `item` must be the config's own object; a copy would match nothing
    // and give page 0. If a page held 6 items, index 7 would give 7 / 6 = page 1.
    for (std::size_t i = 0; i < tab.size(); ++i)
        if (tab[i] == &item) return static_cast<int>(i) / ShopUI::SKIN_ONEPAGENUM;
    return 0;
}

}  // namespace

// Takes the first item in list order that qualifies, not the cheapest. True means the shop button
// was pressed and AtShop has an item to work on.
bool Autoplay::GoShopping() {
    const auto* shop = Config::ConfigManger::Instance().GetConfig<Config::ShopDataConfig>();
    if (!shop) return false;
    const int coins = PlayerData::Instance().Gold.GetValue();
    const int level = LevelManager::Instance().LevelID.GetValue();
    for (const Config::ShopData* item : shop->GetDataList()) {
        // An item with UnlockLevel 5 is still closed at level 5 and opens at level 6; a price
        // equal to the coins held is affordable.
        if (item->ShopType != Config::EShopType::Coin || item->UnlockLevel >= level || item->Price > coins ||
            SkinManager::Instance().IsUnlock(item->ID))
            continue;
        _shopItem = item->ID;
        Press("MenuUI/Right/Shop");
        return true;
    }
    return false;
}

// Makes at most one press per call and then returns. Each call reads the view and the save afresh
// to find the first step still undone, so the order of the checks is the order of the presses.
void Autoplay::AtShop() {
    const auto* view = dynamic_cast<const ShopUI*>(UIManager::Instance().GetUIByName("ShopUI"));
    const Config::ShopData* item = Item(_shopItem);
    if (!view || !item) {
        _shopItem = 0;
        Press("ShopUI/Close");
        return;
    }
    SkinManager& skins = SkinManager::Instance();
    // The tab comes first because the page index and the cells belong to the tab that is showing.
    if (view->CurShopTogType() != item->ShopTogType) {
        Press(TabNode(item->ShopTogType));
        return;
    }
    if (view->CurChooseSkin() != item) {
        // Moves one page per call: going from page 0 to page 2 takes two calls.
        const int page = PageOf(*item);
        if (page != view->CurPage()) {
            Press(page > view->CurPage() ? "ShopUI/Content/SkinGroup/BtnNext" : "ShopUI/Content/SkinGroup/BtnLast");
            return;
        }
        std::string error;
        engine::GameObject* content = FindViewNode("ShopUI/Content", error);
        for (SkinItem* cell : content ? content->GetComponentsInChildren<SkinItem>() : std::vector<SkinItem*>{})
            if (cell->shopData == item) {
                Press(*cell->gameObject());
                return;
            }
        Stop(fmt::format("autoplay: the shop shows no cell for item {}", item->ID));
        return;
    }
    // Once the purchase has unlocked the item, a later call falls through to equipping it.
    if (!skins.IsUnlock(item->ID)) {
        Press("ShopUI/Content/SkinGroup/Btn/BtnBuy");
        return;
    }
    if (!skins.IsEquip(item->ID)) {
        Press("ShopUI/Content/SkinGroup/Btn/BtnEquip");
        return;
    }
    // Reached when the item is both owned and worn; clearing `_shopItem` ends the errand.
    Emit(fmt::format("shop: bought {}, equipped {}", item->ID, item->ID));
    _shopItem = 0;
    Press("ShopUI/Close");
}

}  // namespace app
