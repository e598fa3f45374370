// The shop table: every weapon, soldier skin and special item the player can buy or win.
#pragma once

#include "game/config/ConfigBase.h"
#include "game/config/FieldReader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Config {

/// How an item is obtained in the shop.
enum class EShopType : int { Free = 0, Coin = 1, Other = 2 };
/// The shop tab of an item, and which owned list records it.
enum class EShopTogType : int { Weapon = 0, Skin = 1, Special = 2 };

class ShopData : public ConfigDataBase {
public:
    static constexpr ConfigDataAttribute ConfigData{"ShopData"};

    std::uint32_t ID = 0;
    EShopType ShopType = EShopType::Free;
    int Price = 0;
    EShopTogType ShopTogType = EShopTogType::Weapon;
    std::string Icon;          // sprite "Image/{0}"
    std::string Model_Gun;     // weapon model, "0" for none
    std::string Model_Player;  // soldier model, "0" for none
    std::string Des;           // unlock hint shown in the shop
    int UnlockLevel = 0;       // the item can be had from the level after this one
    int Number = 0;            // the soldier grade the item is equipped on

    [[nodiscard]] std::uint32_t Key() const override { return ID; }
    void ReadFields(Internal::FieldReader& reader);
};

class ShopDataConfig : public ConfigBase<ShopData> {
public:
    /// A new list of the items of that shop type and tab, in table order.
    [[nodiscard]] std::vector<const ShopData*> GetListByType(EShopType shoptype, EShopTogType shoptogtype) const;
    /// A new list of the items of that tab, in table order.
    [[nodiscard]] std::vector<const ShopData*> GetListByType(EShopTogType shoptogtype) const;
    /// Of all items unlocking at `curlv` or later, the one unlocking first (the first in table
    /// order on a tie); null when none is left.
    [[nodiscard]] const ShopData* GeNextUnlockWeapon(int curlv) const;
};

}  // namespace Config
