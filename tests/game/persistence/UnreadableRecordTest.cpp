#include "PersistenceFixture.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/SkinManager.h"

#include <gtest/gtest.h>

#include <string>

using engine::PlayerPrefs;

using UnreadableRecordTest = PersistenceTest;

namespace {
PlayerData& Player() { return PlayerData::Instance(); }
}  // namespace

// A save the game cannot read must not crash it nor be thrown away: the text is kept under
// "<key>.corrupt", the error names the key, and play goes on with a fresh record.
TEST_F(UnreadableRecordTest, AnUnreadableRecordIsLoggedKeptAsideAndReplacedByAFreshOne) {
    struct Case {
        const char* key;
        std::string text;
    };
    const Case cases[] = {
        {"key_Signin", "{\"CurSignIn\":[\"2024-05-01\""},
        {"key_Signin", "[]"},
        {"key_Signin", R"({"CurSignIn":"2024-05-01","StartTime":"2024-05-01"})"},
        {"key_Signin", R"({"CurSignIn":[20240501],"StartTime":"2024-05-01"})"},
        {"key_Signin", R"({"CurSignIn":[],"StartTime":null})"},
        {"key_skin", ""},
        {"key_skin", "null"},
        {"key_skin", R"({"WeaponUnlcok":{}})"},
        {"key_skin", R"({"SkinUnlcok":[-1]})"},
        {"key_skin", R"({"SkinUnlcok":[4294967296]})"},
        {"key_skin", R"({"WeaponEquip":[{"Key":1}]})"},
        {"key_skin", R"({"SkinEquip":{"1":201}})"},
        {"key_skin", R"({"SpecialEquip":[{"Key":"1","Value":301}]})"},
        // Beyond a double's range, and nested deeper than any printer's stack.
        {"key_Signin", R"({"WeaponUnlcok":[1e400]})"},
        {"key_skin", R"({"WeaponUnlcok":[1e400]})"},
        {"key_skin", R"({"SkinUnlcok":[)" + std::string(100000, '[') + std::string(100000, ']') + "]}"},
        {"key_Signin", std::string(100000, '{') },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " = " << c.text);
        const bool signIn = std::string(c.key) == "key_Signin";
        store.clear();
        PlayerPrefs::SetString(c.key, c.text);
        engine::LogCapture log;
        Boot();
        EXPECT_TRUE(Player().CanGetSign(today));  // reads the sign-in record
        EXPECT_FALSE(SkinManager::Instance().IsUnlock(101));

        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("[") + c.key + "]"));
        EXPECT_EQ(PlayerPrefs::GetString(std::string(c.key) + ".corrupt"), c.text);
        EXPECT_EQ(PlayerPrefs::GetString(c.key), signIn ? R"({"CurSignIn":[],"StartTime":"2024-05-06"})"
                                                        : SkinPackJDExtension::ToJson(SkinPackJD{}));

        // The fresh record works, and the next start reads it without complaint.
        Player().GetSignAward(1);
        SkinManager::Instance().SetUnlock(101);
        log.Clear();
        Boot();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        EXPECT_EQ(Player().GetSignDayIdx(), 1);
        EXPECT_TRUE(SkinManager::Instance().IsUnlock(101));
        EXPECT_EQ(PlayerPrefs::GetString(std::string(c.key) + ".corrupt"), c.text);
    }
}

TEST_F(UnreadableRecordTest, ASecondUnreadableRecordIsKeptBesideTheFirstCopy) {
    const std::string first = "{\"CurSignIn\":", second = "[1e400]";
    PlayerPrefs::SetString("key_Signin", first);
    Boot();
    EXPECT_TRUE(Player().CanGetSign(today));
    PlayerPrefs::SetString("key_Signin", second);
    engine::LogCapture log;
    Boot();
    EXPECT_TRUE(Player().CanGetSign(today));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[key_Signin.corrupt-2]"));
    EXPECT_EQ(PlayerPrefs::GetString("key_Signin.corrupt"), first);
    EXPECT_EQ(PlayerPrefs::GetString("key_Signin.corrupt-2"), second);
}
