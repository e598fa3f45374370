/*
 * Checks the player's saved record: defaults, limits, upgrades, daily rewards and the repair of
 * damaged values. Boot initialises the data from the preference store, and changes are written
 * back to it, so a test can look at the field, at PlayerPrefs or at the fixture's store map. A
 * second Boot over the same map stands for a restart. The fixture's clock and level number are
 * inputs that a test may change in between, and MessageLog collects what is announced.
 */
#include "PersistenceFixture.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/Const.h"
#include "game/core/CommonFunction.h"
#include "game/core/MessageID.h"
#include "game/level/LevelManager.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/SkinManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

using engine::PlayerPrefs;
using engine::PrefValue;

using PlayerDataTest = PersistenceTest;

namespace {
// The same instance serves every test and every restart, so it is Boot that has to replace the
// values held from before.
PlayerData& Player() { return PlayerData::Instance(); }
}  // namespace

TEST_F(PlayerDataTest, AFirstStartWritesOnlyTheShotIntervalAndTheFirstStartTime) {
    Boot();
    // The whole map is compared, so one extra key written at start-up fails the test. 0.5 is the
    // shot interval at fire rate level 1.
    EXPECT_EQ(store, (ListedPrefsBackend::Entries{{"OnhookIncome", PrefValue{std::string("2024-05-06 09:30:00")}},
                                                   {"ShootSpeed", PrefValue{0.5f}}}));

    struct Default {
        const char* field;
        int value;
        int expected;
    };
    // The fields convert to int when the table is filled, so each row reads the value as the game
    // would.
    const PlayerData& p = Player();
    for (const Default d : {Default{"SceneLevel", p.SceneLevel, 1}, Default{"Gold", p.Gold, 0},
                            Default{"FireRateLv", p.FireRateLv, 1}, Default{"DamageLv", p.DamageLv, 1},
                            Default{"PeopleLv", p.PeopleLv, 1}, Default{"NewUnLockWeapon", p.NewUnLockWeapon, -1},
                            Default{"PlayerRank", p.PlayerRank, 16000}, Default{"LastGiftOpen", p.LastGiftOpen, 0},
                            Default{"ShowRouletteDate", p.ShowRouletteDate, 0}})
        EXPECT_EQ(d.value, d.expected) << d.field;
    EXPECT_FALSE(p.PrivacyState.GetValue());
    // This default carries the fixture's date, yet the store above has no sign-in entry: the text
    // is made up in memory and not saved.
    EXPECT_EQ(p.SignIn.GetValue(), R"({"CurSignIn":[],"StartTime":"2024-05-06"})");
    // The expected values here follow 2 x level - 2: level 1 gives 0, level 5 gives 8.
    EXPECT_EQ(CommonFunction::GetDamage(), 0) << "the formulas read the saved damage level";

    // Reading the records and asking the rules writes nothing more.
    EXPECT_TRUE(Player().CanGetSign(today));
    EXPECT_TRUE(Player().CanShowRoulette());
    EXPECT_FALSE(SkinManager::Instance().IsUnlock(101));
    EXPECT_EQ(SkinManager::Instance().GetSkinData(1).Model_Weapon, "Gun_1");
    EXPECT_EQ(store.size(), 2u);

    // The first change of the balance adds the Gold key, taking the store from two entries to
    // three.
    Player().ChangeCoin(10, false);
    EXPECT_EQ(store.size(), 3u);
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 10);
}

TEST_F(PlayerDataTest, ValuesSurviveARestartOverTheSameStore) {
    Boot();
    Player().ChangeCoin(1234, false);
    // The argument is a number of levels to add, not a target: 1 + 2 = 3 here and 1 + 4 = 5 for
    // damage.
    Player().UpgradeFireRateLv(2);
    Player().UpgradeDamageLv(4);
    Player().SceneLevel.SetValue(7);
    ++Player().OpenBoxCount;
    Player().PrivacyState.SetValue(true);
    Player().GetSignAward(1);
    SkinManager::Instance().SetUnlock(102);
    SkinManager::Instance().SetEquip(102);
    // A copy, since the restart goes on using the live map.
    const ListedPrefsBackend::Entries firstRun = store;

    // With the clock a day further on, a restart that stamped its dates anew would change the
    // store and be noticed.
    AdvanceDays(1);
    Boot();
    EXPECT_EQ(store, firstRun) << "a restart writes nothing";
    // The 588 on top of the 1234 is the sign-in award.
    EXPECT_EQ(Player().Gold.GetValue(), 1234 + 588);
    EXPECT_EQ(Player().FireRateLv.GetValue(), 3);
    // The interval is 1 / (level + 1), so level 3 gives 0.25.
    EXPECT_FLOAT_EQ(Player().ShootSpeed.GetValue(), 0.25f);
    EXPECT_EQ(Player().DamageLv.GetValue(), 5);
    EXPECT_EQ(CommonFunction::GetDamage(), 8);
    EXPECT_EQ(Player().SceneLevel.GetValue(), 7);
    EXPECT_EQ(Player().OpenBoxCount.GetValue(), 1);
    EXPECT_TRUE(Player().PrivacyState.GetValue());
    EXPECT_EQ(Player().OnhookIncome.GetValue(), "2024-05-06 09:30:00") << "the first start time is kept";
    EXPECT_EQ(Player().SigninData().CurSignIn, std::vector<std::string>{"2024-05-06"});
    EXPECT_EQ(Player().SigninData().StartTime, "2024-05-06");
    EXPECT_TRUE(SkinManager::Instance().IsEquip(102));

    // Initialising again reads the store, not what was held in memory.
    PlayerPrefs::SetInt("Gold", 50);
    // Written past PlayerData, so the fields still hold the old values until the next Boot. The
    // two signed dates give the day index 2 below.
    PlayerPrefs::SetString("key_Signin", R"({"CurSignIn":["2024-05-01","2024-05-02"],"StartTime":"2024-05-01"})");
    Boot();
    EXPECT_EQ(Player().Gold.GetValue(), 50);
    EXPECT_EQ(Player().GetSignDayIdx(), 2);
}

TEST_F(PlayerDataTest, ChangeCoinKeepsTheBalanceBetweenZeroAndTheCap) {
    struct Case {
        int balance;
        int num;
        bool needdelay;
        int expected;
    };
    // Several rows sit at the edge of int: the cap plus the cap does not fit, and signed overflow
    // is undefined in C++, so the limit has to be applied without first forming the plain sum.
    const Case cases[] = {
        {300, 200, false, 500},
        {1999999950, 100, false, Const::MAXINT},
        {300, -500, false, 0},
        {0, INT_MAX, false, Const::MAXINT},
        {Const::MAXINT, Const::MAXINT, false, Const::MAXINT},
        {500, -200000000, false, 0},  // cap − num is beyond the int range
        {500, INT_MIN, false, 0},
        {100, 50, true, 150},  // the caller announces the balance itself
    };
    Boot();
    for (const Case& c : cases) {
        // The balance is set before the log exists, so the log holds only what ChangeCoin sends.
        // It ends with the loop pass, and the next row starts with an empty one.
        Player().Gold.SetValue(c.balance);
        MessageLog<int> coin(MessageID::UPDATE_COIN);
        Player().ChangeCoin(c.num, c.needdelay);
        EXPECT_EQ(Player().Gold.GetValue(), c.expected) << c.balance << " + " << c.num;
        EXPECT_EQ(PlayerPrefs::GetInt("Gold"), c.expected) << c.balance << " + " << c.num;
        // A delayed change is saved like the others and differs only in sending no message.
        EXPECT_EQ(coin.values, c.needdelay ? std::vector<int>{} : std::vector<int>{c.expected})
            << c.balance << " + " << c.num;
    }
}

TEST_F(PlayerDataTest, UpgradesRaiseTheLevelsRecomputeTheShotIntervalAndAnnounceTheLevel) {
    Boot();
    MessageLog<int> fireRate(MessageID::UPDATE_FIRERATE_LV);
    MessageLog<int> damage(MessageID::UPDATE_DAMAGE_LV);

    Player().UpgradeFireRateLv(1);
    EXPECT_EQ(PlayerPrefs::GetInt("FireRateLv"), 2);
    // Level 2 gives 1 / (2 + 1).
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ShootSpeed"), 1.0f / 3.0f);
    EXPECT_EQ(fireRate.values, std::vector<int>{2});

    Player().UpgradeDamageLv(1);
    Player().UpgradeDamageLv(3);
    EXPECT_EQ(PlayerPrefs::GetInt("DamageLv"), 5);
    // Each message carries the level reached, not the step: 1 + 1 = 2, then 2 + 3 = 5.
    EXPECT_EQ(damage.values, (std::vector<int>{2, 5}));
    EXPECT_EQ(CommonFunction::GetDamage(), 8);
    // The two damage upgrades have added nothing to the fire rate log.
    EXPECT_EQ(fireRate.values.size(), 1u);

    // A shot interval already computed is not recomputed at start, even if it disagrees.
    PlayerPrefs::SetFloat("ShootSpeed", 0.2f);
    // Level 2 would give 0.333, so a kept 0.2 shows that a saved interval within range wins over
    // the formula.
    Boot();
    EXPECT_FLOAT_EQ(Player().ShootSpeed.GetValue(), 0.2f);
}

TEST_F(PlayerDataTest, AnAdvertisementPaysForFireRateOncePerLevelAndForDamageAlways) {
    Boot();
    // The fixture's level number stands for the level in play, and it is what an advertisement
    // upgrade records.
    levelID = 8;
    EXPECT_TRUE(Player().CanAdUpgrade(EUpgradeGroupType::FireRate));
    Player().UseAdUpgrade(EUpgradeGroupType::FireRate);
    EXPECT_EQ(PlayerPrefs::GetInt("UpgradeLvADFireRate"), 8);
    EXPECT_FALSE(Player().CanAdUpgrade(EUpgradeGroupType::FireRate));
    // The record still says 8, so moving to level 9 is enough to open the offer again.
    levelID = 9;
    EXPECT_TRUE(Player().CanAdUpgrade(EUpgradeGroupType::FireRate));

    Player().UseAdUpgrade(EUpgradeGroupType::Damage);
    EXPECT_EQ(PlayerPrefs::GetInt("UpgradeLvADFireDamage"), 9);
    // Damage records its level too, here 9, but the record does not close the offer.
    EXPECT_TRUE(Player().CanAdUpgrade(EUpgradeGroupType::Damage));

    // A value outside the known groups is refused, and using it adds no key to the store.
    const auto unknown = static_cast<EUpgradeGroupType>(5);
    const std::size_t written = store.size();
    EXPECT_FALSE(Player().CanAdUpgrade(unknown));
    Player().UseAdUpgrade(unknown);
    EXPECT_EQ(store.size(), written);
}

TEST_F(PlayerDataTest, ThePrizeWheelAndTheShareRewardFollowTheCalendar) {
    today = DateTimeText::Make(2024, 5, 5, 20, 0, 0);
    Boot();
    EXPECT_TRUE(Player().CanShowRoulette());
    EXPECT_TRUE(Player().GetShareState());
    Player().HasShowRoulette();
    Player().SetShareState();
    // The two records differ in kind: the wheel keeps just the day of the month, 5, while the
    // share reward has a key with the full date in it.
    EXPECT_EQ(PlayerPrefs::GetInt("ShowRouletteDate"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("key_share_data_2024-05-05"), 1);
    EXPECT_FALSE(Player().CanShowRoulette());
    EXPECT_FALSE(Player().GetShareState());

    AdvanceDays(1);
    EXPECT_TRUE(Player().CanShowRoulette());
    EXPECT_TRUE(Player().GetShareState());
    // Only the day of the month counts: the 5th of the next month looks like the day it was shown.
    today = DateTimeText::Make(2024, 6, 5, 8, 0, 0);
    EXPECT_FALSE(Player().CanShowRoulette());
    // The full date makes a new key for 5 June, so the share reward is open although the wheel is
    // not.
    EXPECT_TRUE(Player().GetShareState());
}

// A damaged or edited save must not hand the game numbers it cannot compute with: each is
// logged, replaced by the nearest valid value and written back, so the next start is clean.
TEST_F(PlayerDataTest, SavedNumbersOutsideTheirRangeAreLoggedReplacedAndSavedBack) {
    struct Case {
        const char* key;
        int saved;
        int expected;
    };
    // Each row stores one number below or above its range and names the nearest limit as the
    // result, such as 32 for a day of the month, which becomes 31.
    const Case cases[] = {
        {"key_SceneLevel", -5, 1},
        {"key_SceneLevel", INT_MAX, Const::MAXLEVEL_SCENE},
        {"LevelID1", INT_MAX, Const::MAXLEVEL_SCENE},
        {"LevelID1", 0, 1},
        {"DamageLv", INT_MAX, Const::MAXLEVEL_DAMAGE},
        {"DamageLv", INT_MIN, 1},
        {"FireRateLv", 151, Const::MAXLEVEL_FIRERATE},
        {"Gold", -1, 0},
        {"Gold", INT_MAX, Const::MAXINT},
        {"key_OpenBoxCount", -7, 0},
        {"key_LastGiftOpen", INT_MIN, 0},
        {"ShowRouletteDate", 32, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " = " << c.saved);
        // Clearing the store leaves the row's value as the only damaged one, so exactly one error
        // is expected.
        store.clear();
        PlayerPrefs::SetInt(c.key, c.saved);
        engine::LogCapture log;
        Boot();
        // LevelID1 is read by LevelManager and not by Boot, so both have to run for every key in
        // the table to be checked.
        LevelManager::Instance().Initialize();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, fmt::format("[{}] is {}", c.key, c.saved)));
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.expected);
        log.Clear();
        // The second start reads what the first one wrote back; an error here would mean the
        // repair stayed in memory.
        Boot();
        LevelManager::Instance().Initialize();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
}

TEST_F(PlayerDataTest, CountersAndLevelsStopAtTheirLimitsInsteadOfWrappingAround) {
    Boot();
    LevelManager& levels = LevelManager::Instance();
    levels.Initialize();
    levels.LevelID.SetValue(Const::MAXLEVEL_SCENE);
    // One step up from the highest level stays there.
    levels.AddLevelID();
    EXPECT_EQ(levels.LevelID.GetValue(), Const::MAXLEVEL_SCENE);

    Player().OpenBoxCount.SetValue(INT_MAX);
    // INT_MAX + 1 does not fit an int, so the counter has to stop before adding. The loss counter
    // below meets the same limit with a far larger step.
    ++Player().OpenBoxCount;
    EXPECT_EQ(PlayerPrefs::GetInt("key_OpenBoxCount"), INT_MAX);
    Player().PlayerLossCount.SetValue(INT_MAX);
    Player().PlayerLossCount.ChangeValue(INT_MAX);
    EXPECT_EQ(Player().PlayerLossCount.GetValue(), INT_MAX);

    Player().DamageLv.SetValue(Const::MAXLEVEL_DAMAGE);
    Player().UpgradeDamageLv(INT_MAX);
    EXPECT_EQ(Player().DamageLv.GetValue(), Const::MAXLEVEL_DAMAGE);
    EXPECT_EQ(CommonFunction::GetDamage(), 2 * Const::MAXLEVEL_DAMAGE - 2);
    // The lower end is held as well: a huge negative change leaves the level at 1, and the
    // interval at 1 / (1 + 1) = 0.5.
    Player().FireRateLv.ChangeValue(INT_MIN);
    EXPECT_EQ(Player().FireRateLv.GetValue(), 1);
    EXPECT_FLOAT_EQ(Player().ShootSpeed, 0.5f);
}

TEST_F(PlayerDataTest, ADamagedShotIntervalIsComputedAgainFromTheFireRateLevel) {
    // One interval that is too long, one that is not a number and one that is negative without
    // end. NaN fails every ordered comparison, so a plain check against a lower and an upper bound
    // can let it through.
    for (const float saved : {5.0f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
        store.clear();
        PlayerPrefs::SetInt("FireRateLv", 3);
        PlayerPrefs::SetFloat("ShootSpeed", saved);
        engine::LogCapture log;
        Boot();
        // Read from the store, so the new interval was also saved: level 3 gives 1 / (3 + 1) =
        // 0.25.
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ShootSpeed"), 0.25f) << saved;
        // The negative value is replaced without an error, the other two with one each. NaN < 0 is
        // false, which puts NaN among the logged ones.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), saved < 0 ? 0 : 1) << saved;
    }
}
