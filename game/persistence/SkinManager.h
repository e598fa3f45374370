// Which shop items (weapons, soldier skins, special items) the player owns and has equipped on
// each soldier number, and which models a soldier of a given number wears. Ownership lives in
// one record saved under "key_skin"; every change is saved at once and announced with
// "CHANGE_SKIN" (the item id). Items are the records of the shop table; ids that are not in it
// are ignored by every operation.
#pragma once

#include "game/config/DefaultModelData.h"
#include "game/config/ShopData.h"
#include "game/core/Singleton.h"
#include "game/persistence/PrefsString.h"
#include "game/persistence/SkinPackJD.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// The models of one soldier number; empty names when nothing is known.
struct Skin {
    std::string Model_Weapon;
    std::string Model_Player;
};

class SkinManager : public Singleton<SkinManager> {
public:
    /// What the skins reach outside this folder, installed by the game at start-up.
    struct Links {
        /// Re-applies the soldier models of the running level (the level manager); unset: nothing.
        std::function<void()> ChangeRoleSkin;
    };

    /// Binds "key_skin" (default: a fresh record, not written until the first change) and reads
    /// the record. Unreadable text is logged, kept under "key_skin.corrupt" and replaced by a
    /// fresh record.
    void Initialize() override;
    void SetLinks(Links links);

    /// Whether `id` is in the owned list of its tab; false for ids not in the shop table.
    [[nodiscard]] bool IsUnlock(std::uint32_t id);
    /// Adds `id` to the owned list of its tab (once), saves and sends "CHANGE_SKIN", also when it
    /// was owned already.
    void SetUnlock(std::uint32_t id);
    /// Equips an owned `id` on its soldier number in its tab, replacing the item there; an item
    /// not owned is refused with the error "还未拥有 id = <id>". Either way saves and sends
    /// "CHANGE_SKIN".
    void SetEquip(std::uint32_t id);
    /// Empties the slot of `id`'s tab on its soldier number, saves and sends "CHANGE_SKIN".
    void SetUnload(std::uint32_t id);
    /// Whether `id` is what its tab has equipped on its soldier number.
    [[nodiscard]] bool IsEquip(std::uint32_t id);

    /// The models of soldier number `num`: an equipped special item decides both; otherwise the
    /// equipped weapon and skin, with the number's default models filling what is still empty.
    [[nodiscard]] Skin GetSkinData(int num);
    /// The default models of soldier number `num`; empty when the number has none.
    [[nodiscard]] Skin GetDefaultData(int num) const;

    /// The items of that shop type and tab the player does not own, in table order; the
    /// sign-in skin only when `includeSign`.
    [[nodiscard]] std::vector<const Config::ShopData*> GetLockData(Config::EShopTogType togtype,
                                                                   Config::EShopType shoptype, bool includeSign);
    /// Fills `skins` with the ids of the not-owned items won only as prizes (shop type Other),
    /// without the sign-in skin: skins first, then weapons, then special items. Boxes and the
    /// prize wheel draw from this; the two switches are not consulted, so every caller gets the
    /// same prize list.
    void GetLockData(std::vector<int>& skins, Config::EShopType shoptype, bool includeSign);

    /// Starts trying out `id`: sends "CHANGE_SKIN" and has the level re-apply the soldier models.
    void SetTryOut(std::uint32_t id);
    void ResetTryOut();

    /// The record, read from "key_skin" when not yet read.
    [[nodiscard]] const SkinPackJD& skinPackJD();
    /// Writes the whole record to "key_skin".
    void SaveSkinPackJD();

    /// The skin being tried out; 0 for none.
    std::uint32_t tryoutSkinID = 0;

private:
    friend class Singleton<SkinManager>;
    SkinManager();

    static Extend::PlayerPrefsValues::PrefsString MakeSkinPack();
    SkinPackJD& Pack();
    std::vector<std::uint32_t>& UnlockList(Config::EShopTogType tab);
    std::map<int, std::uint32_t>& EquipMap(Config::EShopTogType tab);
    [[nodiscard]] bool Owns(const Config::ShopData& item);
    // The shop item equipped in `equip` on `num`, or null for an empty slot or an id no longer
    // in the shop table.
    [[nodiscard]] static const Config::ShopData* Equipped(const std::map<int, std::uint32_t>& equip, int num);
    [[nodiscard]] static const Config::DefaultModelData* DefaultRecord(int num);
    void Changed(std::uint32_t id);

    Extend::PlayerPrefsValues::PrefsString SkinPack;
    std::optional<SkinPackJD> _skinPackJD;
    Links _links;
};
