/*
 * Keeps the player's owned and equipped shop items as a parsed record in memory and mirrors it to
 * one saved text. The ownership and equip operations look the id up in the shop table, choose the
 * list or map by the item's tab and reach the record through Pack(); those that change it end in
 * Changed(), which saves and then announces. GetSkinData turns the equip maps into model names,
 * with the soldier number's defaults as fallback. The try-out id stays outside the record and is
 * not saved.
 */
#include "game/persistence/SkinManager.h"

#include "engine/core/Log.h"
#include "game/config/ConfigManger.h"
#include "game/config/ConfigParse.h"
#include "game/config/Const.h"
#include "game/core/MessageCenter.h"
#include "game/core/MessageID.h"
#include "game/persistence/SavedRecord.h"

#include <algorithm>

using Config::ConfigManger;
using Config::EShopTogType;
using Config::EShopType;
using Config::ShopData;
using Extend::PlayerPrefsValues::PrefsString;

namespace {
const ShopData* ShopItem(std::uint32_t id) { return ConfigManger::Instance().GetData<ShopData>(id); }
}  // namespace

SkinManager::SkinManager() : SkinPack(MakeSkinPack()) {}

PrefsString SkinManager::MakeSkinPack() { return PrefsString("key_skin", SkinPackJDExtension::ToJson(SkinPackJD{})); }

void SkinManager::Initialize() {
    // A new wrapper reads the store again. The cached record has to be dropped with it, or Pack()
    // would go on returning the one parsed from the earlier text.
    SkinPack = MakeSkinPack();
    _skinPackJD.reset();
    tryoutSkinID = 0;
    Pack();
}

void SkinManager::SetLinks(Links links) { _links = std::move(links); }

SkinPackJD& SkinManager::Pack() {
    // The text is parsed on first use; later calls share this one record, so edits made through
    // the returned reference are what SaveSkinPackJD writes.
    if (_skinPackJD) return *_skinPackJD;
    std::string error;
    _skinPackJD = SkinPackJDExtension::FromJson(SkinPack.GetValue(), error);
    if (!_skinPackJD) {
        // The failed parse left the optional empty, and the next line needs a record to serialise.
        // `error` still holds the reason from FromJson.
        _skinPackJD.emplace();
        SavedRecord::ReplaceUnreadable(SkinPack, error, SkinPackJDExtension::ToJson(*_skinPackJD));
    }
    return *_skinPackJD;
}

const SkinPackJD& SkinManager::skinPackJD() { return Pack(); }

void SkinManager::SaveSkinPackJD() { SkinPack.SetValue(SkinPackJDExtension::ToJson(Pack())); }

std::vector<std::uint32_t>& SkinManager::UnlockList(EShopTogType tab) {
    SkinPackJD& pack = Pack();
    switch (tab) {
        case EShopTogType::Weapon: return pack.WeaponUnlcok;
        case EShopTogType::Skin: return pack.SkinUnlcok;
        // Special leaves the switch for the return below, which also gives any value outside the
        // enumerators a valid reference.
        case EShopTogType::Special: break;
    }
    return pack.SpecialUnlock;
}

std::map<int, std::uint32_t>& SkinManager::EquipMap(EShopTogType tab) {
    SkinPackJD& pack = Pack();
    switch (tab) {
        case EShopTogType::Weapon: return pack.WeaponEquip;
        case EShopTogType::Skin: return pack.SkinEquip;
        case EShopTogType::Special: break;
    }
    return pack.SpecialEquip;
}

bool SkinManager::Owns(const ShopData& item) {
    const std::vector<std::uint32_t>& owned = UnlockList(item.ShopTogType);
    return std::find(owned.begin(), owned.end(), item.ID) != owned.end();
}

void SkinManager::Changed(std::uint32_t id) {
    // Saving comes before the message, so a receiver that reads the saved text finds the new
    // state.
    SaveSkinPackJD();
    MessageCenter::SendMessage(MessageID::CHANGE_SKIN, id);
}

bool SkinManager::IsUnlock(std::uint32_t id) {
    const ShopData* item = ShopItem(id);
    return item && Owns(*item);
}

void SkinManager::SetUnlock(std::uint32_t id) {
    const ShopData* item = ShopItem(id);
    if (!item) return;
    // The check keeps each id in the list once; the save and the message follow in both cases.
    if (!Owns(*item)) UnlockList(item->ShopTogType).push_back(id);
    Changed(id);
}

void SkinManager::SetEquip(std::uint32_t id) {
    const ShopData* item = ShopItem(id);
    if (!item) return;
    // Indexing creates the slot or overwrites it: with 101 on number 1, equipping an owned 102 of
    // the same tab and number leaves only 102 there.
    if (Owns(*item))
        EquipMap(item->ShopTogType)[item->Number] = id;
    else
        engine::Log::Error("还未拥有 id = {}", id);
    Changed(id);
}

void SkinManager::SetUnload(std::uint32_t id) {
    const ShopData* item = ShopItem(id);
    if (!item) return;
    // The slot is set to 0 rather than erased, whichever item was in it. Equipped() reads 0 as
    // empty, and the slot is still saved, for example as Key 1 with Value 0.
    EquipMap(item->ShopTogType)[item->Number] = 0;
    Changed(id);
}

bool SkinManager::IsEquip(std::uint32_t id) {
    const ShopData* item = ShopItem(id);
    if (!item) return false;
    const std::map<int, std::uint32_t>& equip = EquipMap(item->ShopTogType);
    // Uses find because indexing would add an empty slot to the record just by asking.
    const auto slot = equip.find(item->Number);
    return slot != equip.end() && slot->second == id;
}

const ShopData* SkinManager::Equipped(const std::map<int, std::uint32_t>& equip, int num) {
    const auto slot = equip.find(num);
    if (slot == equip.end() || slot->second == 0) return nullptr;
    return ShopItem(slot->second);
}

Skin SkinManager::GetSkinData(int num) {
    const SkinPackJD& pack = Pack();
    // A special item ends the lookup: its two model names are returned as they are, without the
    // default filling below.
    if (const ShopData* special = Equipped(pack.SpecialEquip, num))
        return {.Model_Weapon = special->Model_Gun, .Model_Player = special->Model_Player};
    Skin skin;
    if (const ShopData* weapon = Equipped(pack.WeaponEquip, num)) skin.Model_Weapon = weapon->Model_Gun;
    if (const ShopData* look = Equipped(pack.SkinEquip, num)) skin.Model_Player = look->Model_Player;
    if (const Config::DefaultModelData* defaults = DefaultRecord(num)) {
        // The two names are filled separately, so a soldier with an equipped weapon but no skin
        // keeps that weapon's model and takes the default player model.
        if (Config::ConfigParse::StringIsNull(skin.Model_Weapon)) skin.Model_Weapon = defaults->Model_Gun;
        if (Config::ConfigParse::StringIsNull(skin.Model_Player)) skin.Model_Player = defaults->Model_Player;
    }
    return skin;
}

const Config::DefaultModelData* SkinManager::DefaultRecord(int num) {
    // Without this check the cast below would turn -1 into id 4294967295.
    if (num < 0) return nullptr;
    return ConfigManger::Instance().GetData<Config::DefaultModelData>(static_cast<std::uint32_t>(num));
}

Skin SkinManager::GetDefaultData(int num) const {
    const Config::DefaultModelData* defaults = DefaultRecord(num);
    if (!defaults) return {};
    return {.Model_Weapon = defaults->Model_Gun, .Model_Player = defaults->Model_Player};
}

std::vector<const ShopData*> SkinManager::GetLockData(EShopTogType togtype, EShopType shoptype, bool includeSign) {
    std::vector<const ShopData*> locked;
    const auto* shop = ConfigManger::Instance().GetConfig<Config::ShopDataConfig>();
    if (!shop) return locked;
    for (const ShopData* item : shop->GetListByType(shoptype, togtype))
        if (!Owns(*item) && (includeSign || item->ID != Const::SKINID_SIGN)) locked.push_back(item);
    return locked;
}

void SkinManager::GetLockData(std::vector<int>& skins, EShopType, bool) {
    skins.clear();
    for (const EShopTogType tab : {EShopTogType::Skin, EShopTogType::Weapon, EShopTogType::Special})
        for (const ShopData* item : GetLockData(tab, EShopType::Other, false)) skins.push_back(static_cast<int>(item->ID));
}

void SkinManager::SetTryOut(std::uint32_t id) {
    // The id is set before the message and the link call, so code run by either can already read
    // it. Ownership and the equip maps are untouched.
    tryoutSkinID = id;
    MessageCenter::SendMessage(MessageID::CHANGE_SKIN, id);
    // Calling an empty std::function throws, hence the test.
    if (_links.ChangeRoleSkin) _links.ChangeRoleSkin();
}

void SkinManager::ResetTryOut() { tryoutSkinID = 0; }
