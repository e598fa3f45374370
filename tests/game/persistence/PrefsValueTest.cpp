/*
 * Exercises the typed wrappers over the preference store, each of which holds a value in memory,
 * falls back to a default when its key has no usable entry, and writes through when changed. The
 * tests look at both sides, the wrapper and the raw entry, and build a second wrapper on the same
 * key to see what a later start would load. Entries of the wrong kind or form are planted directly
 * through PlayerPrefs, and a log capture counts the errors they cause.
 */
#include "game/persistence/PrefsBool.h"
#include "game/persistence/PrefsDateTime.h"
#include "game/persistence/PrefsFloat.h"
#include "game/persistence/PrefsInt.h"
#include "game/persistence/PrefsString.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

using namespace Extend::PlayerPrefsValues;
using engine::PlayerPrefs;

namespace {

// Every case starts from an empty store, as on a fresh install.
struct PrefsValueTest : ::testing::Test {
    // Does not own the backend: SetUp hands that to PlayerPrefs, so use this pointer only while
    // the backend is installed.
    engine::MemoryPrefsBackend* store = nullptr;
    void SetUp() override {
        auto backend = std::make_unique<engine::MemoryPrefsBackend>();
        // The raw pointer is taken before the move, which leaves the unique_ptr null.
        store = backend.get();
        PlayerPrefs::SetBackend(std::move(backend));
    }
    void TearDown() override { PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>()); }
};

}  // namespace

TEST_F(PrefsValueTest, AFreshInstallReadsDefaultsAndWritesNothingUntilTheFirstSetValue) {
    PrefsInt coin("Coin", 100);
    PrefsFloat speed("ShootSpeed", 0.5f);
    PrefsBool vibrate("key_VibatorState", true);
    PrefsString record("SignIn", "{}");
    PrefsDateTime last("LastTime");
    EXPECT_EQ(coin.GetValue(), 100);
    EXPECT_FLOAT_EQ(speed.GetValue(), 0.5f);
    EXPECT_TRUE(vibrate.GetValue());
    EXPECT_EQ(record.GetValue(), "{}");
    // Without a default of its own, a date-time wrapper falls back to MinValue.
    EXPECT_EQ(last.GetValue(), DateTimeText::MinValue);
    EXPECT_EQ(last.ToString(), "0001-01-01 00:00:00");
    EXPECT_EQ(store->size(), 0u);

    coin.SetValue(250);
    speed.SetValue(0.25f);
    vibrate.SetValue(false);
    record.SetValue("{\"CurSignIn\":[]}");
    last.SetValue(DateTimeText::Make(2024, 3, 9, 18, 5, 7));
    EXPECT_EQ(store->size(), 5u);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 250);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ShootSpeed"), 0.25f);
    // The fallback -1 is no value a bool is saved as, so 0 proves that false was written as a
    // number.
    EXPECT_EQ(PlayerPrefs::GetInt("key_VibatorState", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("LastTime"), "2024-03-09 18:05:07");

    // A wrapper made later for the same key loads what was written.
    EXPECT_EQ(PrefsInt("Coin", 0).GetValue(), 250);
    // The fallbacks passed here differ from the saved values, so a wrapper that ignored the store
    // would fail.
    EXPECT_FLOAT_EQ(PrefsFloat("ShootSpeed", 0).GetValue(), 0.25f);
    EXPECT_FALSE(PrefsBool("key_VibatorState", true).GetValue());
    EXPECT_EQ(PrefsString("SignIn", "").GetValue(), "{\"CurSignIn\":[]}");
    EXPECT_EQ(PrefsDateTime("LastTime").GetValue(), DateTimeText::Make(2024, 3, 9, 18, 5, 7));
}

TEST_F(PrefsValueTest, ABoolIsTrueOnlyForAStoredOne) {
    struct Case {
        int stored;
        bool expected;
    };
    // The default is true in all four rows, so the false results come from the stored number; 2
    // and -1 do not count as true.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        PlayerPrefs::SetInt("isFirstSpin", c.stored);
        EXPECT_EQ(PrefsBool("isFirstSpin", true).GetValue(), c.expected) << "stored " << c.stored;
    }
}

TEST_F(PrefsValueTest, IntArithmeticWritesThroughOnlyWhenItChangesTheWrapper) {
    PrefsInt level("FireRateLv", 1);
    PrefsInt& same = ++level;
    EXPECT_EQ(&same, &level);
    EXPECT_EQ(PlayerPrefs::GetInt("FireRateLv"), 2) << "++ on an absent key writes default + 1";
    // The postfix form returns the wrapper itself by reference, not a copy of the old value as it
    // does for a plain int.
    EXPECT_EQ(&level++, &level);
    EXPECT_EQ(level.GetValue(), 3);

    const int sum = level + 5;
    EXPECT_EQ(sum, 8);
    EXPECT_EQ(level.GetValue(), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("FireRateLv"), 3) << "+ changes neither the wrapper nor the store";

    level.ChangeValue(5);
    EXPECT_EQ(PlayerPrefs::GetInt("FireRateLv"), 8);
    // 8 - 1 = 7, and Increment by -2 gives 5, both in the wrapper it returns and in the store.
    --level;
    EXPECT_EQ(PrefsInt::Increment(level, -2).GetValue(), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("FireRateLv"), 5);
    // The wrapper takes the format specs of its number: width 4 pads the 5 with three spaces.
    EXPECT_EQ(fmt::format("{:>4}|{}", level, level.ToString()), "   5|5");

    PrefsFloat speed("ShootSpeed", 0.5f);
    speed.ChangeValue(0.25f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ShootSpeed"), 0.75f);
    EXPECT_EQ(fmt::format("{:.2f}|{}", speed, speed.ToString()), "0.75|0.75");
}

TEST_F(PrefsValueTest, NumberWrappersRefuseAnEmptyKey) {
    // The exception is caught by hand because its text is checked too; FAIL covers a constructor
    // that does not throw.
    try {
        PrefsInt bad("", 0);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "prefsKey must not be null or empty");
    }
    EXPECT_THROW(PrefsFloat("", 0), std::invalid_argument);
    EXPECT_EQ(store->size(), 0u);
}

TEST_F(PrefsValueTest, AnEntryOfAnotherKindReadsAsTheDefaultWithAnErrorAndIsKept) {
    PlayerPrefs::SetString("Coin", "lots");
    // The capture starts after the text is planted, so the one error counted comes from reading it
    // as an int.
    engine::LogCapture capture;
    EXPECT_EQ(PrefsInt("Coin", 7).GetValue(), 7);
    ASSERT_EQ(capture.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[Coin]"));
    EXPECT_EQ(PlayerPrefs::GetString("Coin"), "lots");
}

TEST_F(PrefsValueTest, ADateTimeKeepsWholeSecondsOnly) {
    using namespace std::chrono_literals;
    // The stored text has no fraction, so 23:59:58.750 is cut to 23:59:58 on reload; rounding
    // would have given 23:59:59.
    const DateTime exact = DateTimeText::Make(2023, 12, 31, 23, 59, 58) + 750ms;
    PrefsDateTime saved("LastSignIn");
    saved.SetValue(exact);
    EXPECT_EQ(saved.GetValue(), exact) << "memory keeps what was set";
    EXPECT_EQ(PlayerPrefs::GetString("LastSignIn"), "2023-12-31 23:59:58");
    EXPECT_EQ(PrefsDateTime("LastSignIn").GetValue(), DateTimeText::Make(2023, 12, 31, 23, 59, 58));
}

TEST_F(PrefsValueTest, ADateTimeOverBadTextLoadsTheDefaultLogsOnceAndLeavesTheText) {
    const DateTime fallback = DateTimeText::Make(2020, 1, 1);
    // The texts fail in different ways, among them no date at all, a day that February lacks, an
    // hour past 23 and a T where the space belongs.
    for (const char* bad : {"abc", "2024-02-30 10:00:00", "2024-01-01 24:00:00", "2024-01-01T10:00:00", ""}) {
        PlayerPrefs::SetString("LastTime", bad);
        // A new capture for each text keeps the expected count at 1 per load.
        engine::LogCapture capture;
        PrefsDateTime value("LastTime", fallback);
        EXPECT_EQ(value.GetValue(), fallback) << bad;
        ASSERT_EQ(capture.Count(engine::LogLevel::Error), 1) << bad;
        EXPECT_TRUE(capture.Contains("[LastTime]")) << bad;
        EXPECT_TRUE(capture.Contains("does not match the date-time type")) << bad;
        EXPECT_EQ(PlayerPrefs::GetString("LastTime"), bad);
    }
    PlayerPrefs::SetString("LastTime", "2024-05-06");
    EXPECT_EQ(PrefsDateTime("LastTime").GetValue(), DateTimeText::Make(2024, 5, 6)) << "a bare date is midnight";
}
