/*
 * Runs SkinManager against the text stored under key_skin, from writing and reading that text to
 * the models and prize lists worked out from it. Most tests boot the game on a prepared or empty
 * store, change ownership or equipment through the one shared instance, and then look at the saved
 * text, the record in memory or the ids announced with CHANGE_SKIN. Because the instance outlives
 * a single case, loops clear the store and boot again before each case. An item has to be unlocked
 * before it can be equipped, so the tests keep to that order.
 */
#include "PersistenceFixture.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/MessageID.h"
#include "game/persistence/SkinManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::PlayerPrefs;

using SkinManagerTest = PersistenceTest;

namespace {

SkinManager& Skins() { return SkinManager::Instance(); }

// Keeps the order of the list, so the comparisons below check the order of the items as well as
// which ones are there. Items must not be null.
std::vector<std::uint32_t> Ids(const std::vector<const Config::ShopData*>& items) {
    std::vector<std::uint32_t> ids;
    for (const Config::ShopData* item : items) ids.push_back(item->ID);
    return ids;
}

// The exact text of an empty record: lists print as [] but empty maps as {}. It is compared
// character for character, so the key spellings, the indent and the member order must match what
// ToJson writes.
constexpr std::string_view kFreshPack = R"({
    "WeaponUnlcok": [],
    "SkinUnlcok": [],
    "SpecialUnlock": [],
    "WeaponEquip": {},
    "SkinEquip": {},
    "SpecialEquip": {}
})";

}  // namespace

TEST(SkinPackJD, IsWrittenAsPrettyJsonWithMapsAsKeyValueListsOrEmptyObjects) {
    struct Case {
        SkinPackJD pack;
        std::string_view text;
    };
    // The second record has 102 before 101 to show that unlocked ids keep their order instead of
    // being sorted. Weapon slot 2 holds 0 and is still written, while the empty SpecialEquip stays
    // {} beside two maps printed as lists.
    const Case cases[] = {
        {SkinPackJD{}, kFreshPack},
        {SkinPackJD{.WeaponUnlcok = {102, 101},
                    .SkinUnlcok = {203},
                    .SpecialUnlock = {},
                    .WeaponEquip = {{1, 102}, {2, 0}},
                    .SkinEquip = {{1, 203}},
                    .SpecialEquip = {}},
         R"({
    "WeaponUnlcok": [
        102,
        101
    ],
    "SkinUnlcok": [
        203
    ],
    "SpecialUnlock": [],
    "WeaponEquip": [
        {
            "Key": 1,
            "Value": 102
        },
        {
            "Key": 2,
            "Value": 0
        }
    ],
    "SkinEquip": [
        {
            "Key": 1,
            "Value": 203
        }
    ],
    "SpecialEquip": {}
})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SkinPackJDExtension::ToJson(c.pack), c.text);
        std::string error;
        const std::optional<SkinPackJD> read = SkinPackJDExtension::FromJson(c.text, error);
        // Stops the test here on a failed read, since the next line dereferences the optional.
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(SkinPackJDExtension::ToJson(*read), c.text) << "read back unchanged";
    }
}

// Booting on an empty store must not write anything. The first unlock then saves the whole record,
// empty members included.
TEST_F(SkinManagerTest, AFreshSkinRecordIsOnlyADefaultUntilTheFirstChange) {
    Boot();
    EXPECT_FALSE(PlayerPrefs::HasKey("key_skin"));
    Skins().SetUnlock(101);
    EXPECT_EQ(PlayerPrefs::GetString("key_skin"), R"({
    "WeaponUnlcok": [
        101
    ],
    "SkinUnlcok": [],
    "SpecialUnlock": [],
    "WeaponEquip": {},
    "SkinEquip": {},
    "SpecialEquip": {}
})");
}

TEST_F(SkinManagerTest, ASavedSkinRecordIsReadInEitherMapForm) {
    // Compact text as another writer might leave it; a weapon slot names an item the shop no
    // longer has.
    PlayerPrefs::SetString("key_skin",
                           R"({"WeaponUnlcok":[102,999],"SkinUnlcok":[203],"SpecialUnlock":[],)"
                           R"("WeaponEquip":[{"Key":1,"Value":102},{"Key":2,"Value":999}],)"
                           R"("SkinEquip":[{"Key":1,"Value":203}],"SpecialEquip":{}})");
    // Starts before the boot to catch errors raised while loading, and stays alive for the second
    // boot below, so the later count of 0 covers both.
    engine::LogCapture log;
    Boot();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_TRUE(Skins().IsUnlock(102));
    // The id is in the saved WeaponUnlcok list, yet it does not count as owned, because ownership
    // also needs an item in the shop.
    EXPECT_FALSE(Skins().IsUnlock(999)) << "not in the shop table";
    EXPECT_TRUE(Skins().IsEquip(102));
    EXPECT_TRUE(Skins().IsEquip(203));
    // Slot 1 holds 102 and gives that item's model. Slot 2 holds 999, which has no item to take a
    // model from.
    EXPECT_EQ(Skins().GetSkinData(1).Model_Weapon, "Gun_Uzi");
    EXPECT_EQ(Skins().GetSkinData(2).Model_Weapon, "Gun_2") << "an unknown equipped id falls back to the default";
    EXPECT_EQ(Skins().skinPackJD().WeaponUnlcok, (std::vector<std::uint32_t>{102, 999})) << "unknown ids are kept";

    // A record with missing members is an older or smaller record, not a broken one.
    store.clear();
    PlayerPrefs::SetString("key_skin", R"({"SkinUnlcok": [201]})");
    Boot();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_TRUE(Skins().IsUnlock(201));
    EXPECT_TRUE(Skins().skinPackJD().WeaponEquip.empty());
}

TEST_F(SkinManagerTest, OwnershipChangesAreSavedAndAnnouncedAndUnknownIdsIgnored) {
    Boot();
    // Listens only from after the boot, so the values hold nothing but the changes made by this
    // test.
    MessageLog<std::uint32_t> changed(MessageID::CHANGE_SKIN);

    Skins().SetUnlock(101);
    Skins().SetUnlock(101);
    EXPECT_EQ(Skins().skinPackJD().WeaponUnlcok, std::vector<std::uint32_t>{101});
    // The second unlock adds no duplicate to the list but is announced all the same, hence one
    // stored id and two messages.
    EXPECT_EQ(changed.values, (std::vector<std::uint32_t>{101, 101}));

    engine::LogCapture log;
    // 103 is in the shop but not owned. The equip is refused with an error, and the slot map stays
    // empty rather than gaining a slot holding 0.
    Skins().SetEquip(103);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "还未拥有 id = 103"));
    EXPECT_FALSE(Skins().IsEquip(103));
    EXPECT_TRUE(Skins().skinPackJD().WeaponEquip.empty());
    EXPECT_EQ(changed.values.back(), 103u) << "a refused equip is still announced";

    // The text to compare with after the loop: unknown ids must neither change the record nor
    // announce anything. 0 is among them because an emptied slot holds 0, and that must not pass
    // for an item.
    const std::string saved = PlayerPrefs::GetString("key_skin");
    changed.values.clear();
    for (const std::uint32_t unknown : {0u, 999u}) {
        Skins().SetUnlock(unknown);
        Skins().SetEquip(unknown);
        Skins().SetUnload(unknown);
        EXPECT_FALSE(Skins().IsUnlock(unknown));
        EXPECT_FALSE(Skins().IsEquip(unknown));
    }
    EXPECT_TRUE(changed.values.empty());
    EXPECT_EQ(PlayerPrefs::GetString("key_skin"), saved);
}

// 101 and 102 compete for weapon slot 1, so equipping 102 pushes 101 out. Unloading works on the
// slot and not on the id it holds: unloading 101 while 102 is equipped empties it too.
TEST_F(SkinManagerTest, OneItemPerTabAndNumberIsEquippedAndUnloadingEitherEmptiesTheSlot) {
    for (const std::uint32_t unloaded : {101u, 102u}) {
        SCOPED_TRACE(testing::Message() << "unloading " << unloaded);
        store.clear();
        Boot();
        Skins().SetUnlock(101);
        Skins().SetUnlock(102);
        Skins().SetUnlock(201);
        Skins().SetEquip(201);
        Skins().SetEquip(101);
        Skins().SetEquip(102);
        EXPECT_FALSE(Skins().IsEquip(101));
        EXPECT_TRUE(Skins().IsEquip(102));

        Skins().SetUnload(unloaded);
        EXPECT_FALSE(Skins().IsEquip(101));
        EXPECT_FALSE(Skins().IsEquip(102));
        EXPECT_TRUE(Skins().IsEquip(201)) << "the skin tab keeps its slot";
        // The emptied slot keeps its key with the value 0; it is not erased from the map.
        EXPECT_EQ(Skins().skinPackJD().WeaponEquip, (std::map<int, std::uint32_t>{{1, 0}}));
    }
}

// An equipped special item supplies both models. Without one, the weapon and the skin are looked
// up separately, each falling back to the default for that number. On number 1, 102 and 203 give
// Gun_Uzi and Role_Blue; adding 301 turns both into Gun_Laser and Role_Robot.
TEST_F(SkinManagerTest, ModelsComeFromTheSpecialItemElseTheWeaponAndSkinElseTheDefaults) {
    struct Case {
        std::vector<std::uint32_t> equipped;
        int number;
        std::string weapon;
        std::string player;
    };
    const Case cases[] = {
        {{}, 1, "Gun_1", "Role_1"},
        {{}, 8, "", ""},  // no default record and nothing equipped
        {{}, 2, "Gun_2", "0"},
        {{102}, 1, "Gun_Uzi", "Role_1"},
        {{203}, 1, "Gun_1", "Role_Blue"},
        {{102, 203}, 1, "Gun_Uzi", "Role_Blue"},
        {{102, 203, 301}, 1, "Gun_Laser", "Role_Robot"},
        {{302}, 4, "0", "Role_Ghost"},  // a special item decides both models, even an empty one
        {{103, 202}, 2, "Gun_Rifle", "Role_Sign"},
        {{102, 203, 301}, 2, "Gun_2", "0"},  // equipment is per number
    };
    for (const Case& c : cases) {
        // Without a clean store, the equipment of the previous case would still fill its slots.
        store.clear();
        Boot();
        for (const std::uint32_t id : c.equipped) {
            Skins().SetUnlock(id);
            Skins().SetEquip(id);
        }
        const Skin skin = Skins().GetSkinData(c.number);
        EXPECT_EQ(skin.Model_Weapon, c.weapon) << "number " << c.number << ", " << c.equipped.size() << " equipped";
        EXPECT_EQ(skin.Model_Player, c.player) << "number " << c.number << ", " << c.equipped.size() << " equipped";
    }
    EXPECT_EQ(Skins().GetDefaultData(4).Model_Player, "Role_4");
    // A number without a default record gives empty model names, as number 8 does above.
    EXPECT_EQ(Skins().GetDefaultData(-1).Model_Weapon, "");
}

// GetLockData has two forms. The one with a tab returns the unowned items of that tab and shop
// type, and its flag decides whether the sign-in skin 202 is included. The one with a vector fills
// in prize ids across the tabs and leaves 202 out even when the flag is true.
TEST_F(SkinManagerTest, TheListsOfItemsStillToWinLeaveOutOwnedItemsAndTheSignInSkin) {
    Boot();
    using Config::EShopTogType;
    using Config::EShopType;
    EXPECT_EQ(Ids(Skins().GetLockData(EShopTogType::Skin, EShopType::Other, false)), std::vector<std::uint32_t>{203});
    EXPECT_EQ(Ids(Skins().GetLockData(EShopTogType::Skin, EShopType::Other, true)),
              (std::vector<std::uint32_t>{202, 203}));
    EXPECT_EQ(Ids(Skins().GetLockData(EShopTogType::Weapon, EShopType::Coin, false)), std::vector<std::uint32_t>{101});

    // The 7 shows that the call replaces what the vector held instead of adding to it. The
    // expected order is the skin, then the weapons, then the special items.
    std::vector<int> prizes{7};
    Skins().GetLockData(prizes, EShopType::Coin, true);
    EXPECT_EQ(prizes, (std::vector<int>{203, 102, 103, 301, 302})) << "always the prize items, never 202";

    Skins().SetUnlock(102);
    Skins().SetUnlock(301);
    Skins().SetUnlock(203);
    Skins().GetLockData(prizes, EShopType::Other, false);
    // Of the five prizes 203, 102, 103, 301 and 302, three are now owned, which leaves 103 and
    // 302.
    EXPECT_EQ(prizes, (std::vector<int>{103, 302}));
    EXPECT_EQ(Ids(Skins().GetLockData(EShopTogType::Skin, EShopType::Other, true)), std::vector<std::uint32_t>{202});
}

// A try-out lives only in tryoutSkinID: it does not unlock the item or write key_skin. Resetting
// sets the id to 0, which stands for no try-out.
TEST_F(SkinManagerTest, TryingOutASkinAnnouncesItAndRefreshesTheSoldiersWithoutSaving) {
    Boot();
    MessageLog<std::uint32_t> changed(MessageID::CHANGE_SKIN);
    Skins().SetTryOut(203);
    EXPECT_EQ(Skins().tryoutSkinID, 203u);
    EXPECT_EQ(changed.values, std::vector<std::uint32_t>{203});
    EXPECT_EQ(roleSkinRefreshes, 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("key_skin"));
    EXPECT_FALSE(Skins().IsUnlock(203));
    Skins().ResetTryOut();
    EXPECT_EQ(Skins().tryoutSkinID, 0u);
}
