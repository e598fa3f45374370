/*
 * Plays the seven sign-in claims by moving the fixture's clock and reads their effects as coins,
 * reward views, hints and the record saved under key_Signin. CanGetSign only asks, while
 * GetSignAward makes its own check and answers a refused claim with a hint in place of coins. A
 * claim's reward depends on how many claims came before it, and the date of the last one decides
 * whether a new one is allowed.
 */
#include "PersistenceFixture.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/SkinManager.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using engine::PlayerPrefs;

using SignInTest = PersistenceTest;

namespace {
PlayerData& Player() { return PlayerData::Instance(); }
}  // namespace

TEST_F(SignInTest, SevenDailyClaimsPayTheTableAndTheSeventhGivesTheSignInSkin) {
    struct Case {
        int multip;
        bool skinOwned;
        int seventhDayCoins;
        bool skinGiven;
    };
    // Coins at multiplier 1; a doubled second day, for example, pays 2 * 888 = 1776. The seventh
    // day depends on the skin and is given per case.
    constexpr std::array<int, 6> firstSixDays{588, 888, 1288, 1588, 2088, 2688};
    // A skin not yet owned takes the place of one share of 8888 coins: multiplier 1 leaves 0 and
    // multiplier 2 leaves 8888. With the skin owned the full product is paid, 2 * 8888 = 17776.
    for (const Case c : {Case{1, false, 0, true}, Case{2, false, 8888, true}, Case{1, true, 8888, false},
                         Case{2, true, 17776, false}}) {
        SCOPED_TRACE(testing::Message() << "multip " << c.multip << (c.skinOwned ? ", skin owned" : ""));
        // The store and the recorded lists last for the whole test, so each case empties them
        // before Boot loads the defaults again.
        store.clear();
        rewards.clear();
        hints.clear();
        today = DateTimeText::Make(2024, 5, 6, 21, 0, 0);
        Boot();
        if (c.skinOwned) SkinManager::Instance().SetUnlock(202);

        std::vector<std::string> days;
        for (int day = 0; day < 7; ++day) {
            ASSERT_TRUE(Player().CanGetSign(today)) << "day " << day + 1;
            const int before = Player().Gold.GetValue();
            Player().GetSignAward(c.multip);
            const int expected = day < 6 ? c.multip * firstSixDays[static_cast<std::size_t>(day)] : c.seventhDayCoins;
            EXPECT_EQ(Player().Gold.GetValue() - before, expected) << "day " << day + 1;
            days.push_back(DateTimeText::FormatShortDate(today));
            // The index equals the number of claims made, so it is 1 after the first day's claim.
            EXPECT_EQ(Player().GetSignDayIdx(), day + 1);
            AdvanceDays(1);
        }
        EXPECT_EQ(rewards, c.skinGiven ? std::vector<std::uint32_t>{202} : std::vector<std::uint32_t>{});
        EXPECT_TRUE(SkinManager::Instance().IsUnlock(202));
        EXPECT_EQ(Player().SigninData().CurSignIn, days);
        EXPECT_EQ(PlayerPrefs::GetString("key_Signin"),
                  R"({"CurSignIn":["2024-05-06","2024-05-07","2024-05-08","2024-05-09","2024-05-10","2024-05-11","2024-05-12"],"StartTime":"2024-05-06"})");
        EXPECT_TRUE(hints.empty());

        // The record is final after seven claims.
        const int balance = Player().Gold.GetValue();
        // The clock now stands on 13 May, a day without a claim, so the refusal comes from the
        // seven claims and not from the date.
        EXPECT_FALSE(Player().CanGetSign());
        EXPECT_FALSE(Player().CanGetSign(today));
        Player().GetSignAward(c.multip);
        EXPECT_EQ(Player().Gold.GetValue(), balance);
        EXPECT_EQ(hints, std::vector<std::string>{"已领取"});
    }
}

TEST_F(SignInTest, ASecondClaimOnTheSameDayIsRefusedAndChangesNothing) {
    Boot();
    Player().GetSignAward(2);
    EXPECT_EQ(Player().Gold.GetValue(), 1176);
    const ListedPrefsBackend::Entries afterClaim = store;

    today += std::chrono::hours{14};  // 23:30, still the same day
    EXPECT_FALSE(Player().CanGetSign(today));
    Player().GetSignAward(1);
    EXPECT_EQ(hints, std::vector<std::string>{"已领取"});
    // Comparing the whole store shows that neither the coins nor the record moved.
    EXPECT_EQ(store, afterClaim);
    EXPECT_EQ(Player().GetSignDayIdx(), 1);
}

TEST_F(SignInTest, ClaimsNeedNotBeOnConsecutiveDays) {
    Boot();
    Player().GetSignAward(1);
    AdvanceDays(3);
    EXPECT_TRUE(Player().CanGetSign(today));
    // The second claim pays 888 although it falls on the fourth day, because claims are counted
    // and not days since the start.
    Player().GetSignAward(1);
    EXPECT_EQ(Player().Gold.GetValue(), 588 + 888) << "the pause does not skip a day's reward";
    EXPECT_EQ(Player().SigninData().CurSignIn, (std::vector<std::string>{"2024-05-06", "2024-05-09"}));
}

TEST_F(SignInTest, AClockSetBeforeTheLastClaimCannotClaim) {
    Boot();
    EXPECT_TRUE(Player().CanGetSign(DateTimeText::Make(1999, 1, 1))) << "a fresh record can always be claimed";
    Player().GetSignAward(1);
    // This sets the clock to 4 May, two days before the claim. A new claim needs a later day than
    // the last one, not just a different day.
    AdvanceDays(-2);
    EXPECT_FALSE(Player().CanGetSign(today));
    Player().GetSignAward(1);
    EXPECT_EQ(hints, std::vector<std::string>{"已领取"});
    EXPECT_EQ(Player().GetSignDayIdx(), 1);
    EXPECT_EQ(Player().Gold.GetValue(), 588);
}

TEST_F(SignInTest, AClaimWithoutAMultiplierIsAnErrorAndKeepsTheDay) {
    Boot();
    engine::LogCapture log;
    Player().GetSignAward(0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "multiplier 0"));
    EXPECT_EQ(Player().GetSignDayIdx(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("key_Signin"));
    // The failed call recorded no claim, so the same day can still be claimed and pays the first
    // reward.
    Player().GetSignAward(1);
    EXPECT_EQ(Player().Gold.GetValue(), 588);
}

TEST_F(SignInTest, ALastClaimThatIsNotADateDoesNotLockTheRestOfTheWeek) {
    // The second entry cannot be read as a date, so the check warns and lets the claim through. It
    // still counts as a claim, which makes the next one the third, worth 1288.
    PlayerPrefs::SetString("key_Signin", R"({"CurSignIn":["2024-05-01","5/2/2024"],"StartTime":"2024-05-01"})");
    Boot();
    engine::LogCapture log;
    EXPECT_TRUE(Player().CanGetSign(today));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[key_Signin]"));
    Player().GetSignAward(1);
    EXPECT_EQ(Player().Gold.GetValue(), 1288);
}
