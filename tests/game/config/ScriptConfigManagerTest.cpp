/*
 * Checks how ScriptConfigManager turns JSON files under Config into typed tables and how it
 * reports bad input. A test fills a temporary folder with one valid set of files, then may
 * overwrite or delete one of them, and calls Initialize, which reads the folder. Results are read
 * back through the lookup methods and the captured error log. The order matters: the folder must
 * exist and be filled before Initialize, and the log capture must be alive while it runs.
 */
#include "TempConfigDir.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/config/ScriptConfigManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {
// Writes a full set in which the entries cover levels 1 to 99 and each random choice has one
// possible result: minimum equals maximum, or the list holds one item. The tests can therefore
// compare exact values although the getters may draw at random. A test that needs a broken file
// writes it after this call, replacing the valid one.
void WriteValidConfigs(const TempConfigDir& dir) {
    dir.Write("LevelConfig", R"({"mMinSpecialLevelID": 10, "mSpecialLvIntervalCount": 5, "mSpecialCount": 9,
        "mLevelsInfo": [{"MinLv": 1, "MaxLv": 5, "MinCount": 3, "MaxCount": 3}, {"MinLv": 6, "MaxLv": 99, "MinCount": 6, "MaxCount": 6}],
        "mLevelDifficultyInfo": [{"MinLv": 1, "MaxLv": 99, "Normal": 1, "Medium": 0, "Higher": 0}]})");
    // The medium and higher lists hold a single id, so a request for several ids of that
    // difficulty must repeat it.
    dir.Write("LevelDiffIDsConfig", R"({"mNormal": [1, 2], "mMedium": [3], "mHigher": [4]})");
    dir.Write("BossGeneratorConfig", R"({"mBossGeneratorInfo": [{"MinLv": 1, "MaxLv": 99, "MinCount": 4, "MaxCount": 4}]})");
    // The only entry has weight 0, so the expected ratio of 0.5 also shows that a total weight of
    // zero still yields an entry.
    dir.Write("BossGeneratorRandomConfig", R"({"mBossGeneratorRandomInfo": [{"Weight": 0, "MinRatio": 0.5, "MaxRatio": 0.5}]})");
    dir.Write("TargetRoleDataConfig", R"({"mData": [{"MinLevelID": 99, "Info": [{"Weight": 1, "number": 8}]}]})");
    dir.Write("InitRoleNumberConfig", R"({"mData": [{"MinLevelID": 99, "number": 4}]})");
    dir.Write("TargetHPPreConfig", R"({"mData": [{"MaxLevelID": 99, "Pre": 3}]})");
}
}  // namespace

// Loads the valid set and asks every table for one value, so a file read into the wrong table or a
// getter that misses its range shows up as a wrong number.
TEST(ScriptConfigManager, LoadsTheSevenConfigurations) {
    TempConfigDir dir;
    WriteValidConfigs(dir);
    engine::LogCapture log;
    ScriptConfigManager manager;
    manager.Initialize();

    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(manager.LevelConfig.mSpecialLvIntervalCount, 5);
    EXPECT_EQ(manager.LevelConfig.GetLevelLength(2), 3);
    // Level 16 lies in the range 6 to 99, whose count is 6, so a length of 9 can only come from
    // mSpecialCount. It is six above the first special level 10, which leaves the five levels 11
    // to 15 between them.
    EXPECT_EQ(manager.LevelConfig.GetLevelLength(16), 9);
    // Two ids are asked for and mHigher holds only 4, hence 4 twice.
    EXPECT_EQ(manager.LevelDiffIDsConfig.GetDIffIDs(LevelDifficulty::Higher, 2), (std::vector<int>{4, 4}));
    EXPECT_EQ(manager.BossGeneratorConfig.GetGeneratorInfo(7), 4);
    EXPECT_FLOAT_EQ(manager.BossGeneratorRandomConfig.GetRatio(true), 0.5f);
    // Level 7 is answered by an entry whose MinLevelID is 99, so that field acts as the upper end
    // of the entry's levels, not as the lower one.
    EXPECT_EQ(manager.TargetRoleDataConfig.GetDataByLevelID(7), 8);
    EXPECT_EQ(manager.InitRoleNumberConfig.GetDataByLevelID(7), 4);
    EXPECT_EQ(manager.TargetHPPreConfig.GetDataByLevelID(7), 3);
}

// Breaks one file per case and expects an error that says where the problem is: the file, the list
// entry by zero-based index, and the field. The same loop then checks that a table from another
// file is still filled.
TEST(ScriptConfigManager, EveryProblemIsAnErrorNamingFileEntryAndFieldAndTheRestLoads) {
    struct Case {
        const char* label;
        const char* file;
        // A null pointer means the file is deleted instead of overwritten.
        const char* text;
        // The text is looked for inside a log line, so it may stop early, as the bad JSON case
        // does at the opening bracket before the parser's own words.
        std::string error;
    };
    // Nests 100000 lists, far past the 128 levels named in the expected error. The string must
    // outlive the case list, because the case keeps only a pointer to its characters.
    const std::string deep = R"({"mData": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The cases run from unreadable files through missing or mistyped fields to values out of
    // range. Counts above a limit are reported with that limit: 200 for road segments and 500 for
    // the boss generator's MaxCount.
    const std::vector<Case> cases{
        {"missing file", "TargetHPPreConfig", nullptr,
         "Config/TargetHPPreConfig: no such configuration file; TargetHPPreConfig stays empty"},
        {"bad JSON", "InitRoleNumberConfig", R"({"mData": [)", "Config/InitRoleNumberConfig: not valid JSON ("},
        {"root not an object", "InitRoleNumberConfig", "[]",
         "Config/InitRoleNumberConfig: expected an object, found array; InitRoleNumberConfig stays empty"},
        {"missing field in an entry", "LevelConfig",
         R"({"mMinSpecialLevelID": 10, "mSpecialLvIntervalCount": 5, "mSpecialCount": 9,
             "mLevelsInfo": [{"MinLv": 1, "MaxLv": 5, "MinCount": 3}, {"MinLv": 6, "MaxLv": 9, "MinCount": 4, "MaxCount": 4}],
             "mLevelDifficultyInfo": [{"MinLv": 1, "MaxLv": 9, "Normal": 1, "Medium": 0, "Higher": 0}]})",
         "Config/LevelConfig, mLevelsInfo[0]: missing field \"MaxCount\""},
        {"missing top-level field", "LevelConfig",
         R"({"mMinSpecialLevelID": 10, "mSpecialCount": 9, "mLevelsInfo": [], "mLevelDifficultyInfo": []})",
         "Config/LevelConfig: missing field \"mSpecialLvIntervalCount\""},
        {"interval below 1", "LevelConfig",
         R"({"mMinSpecialLevelID": 10, "mSpecialLvIntervalCount": 0, "mSpecialCount": 9,
             "mLevelsInfo": [{"MinLv": 1, "MaxLv": 9, "MinCount": 4, "MaxCount": 4}],
             "mLevelDifficultyInfo": [{"MinLv": 1, "MaxLv": 9, "Normal": 1, "Medium": 0, "Higher": 0}]})",
         "Config/LevelConfig: mSpecialLvIntervalCount is 0, below 1; no level is special"},
        {"range upside down", "BossGeneratorConfig",
         R"({"mBossGeneratorInfo": [{"MinLv": 1, "MaxLv": 9, "MinCount": 5, "MaxCount": 2}]})",
         "Config/BossGeneratorConfig, mBossGeneratorInfo[0]: MinCount 5 is above MaxCount 2"},
        {"negative weight", "TargetRoleDataConfig",
         R"({"mData": [{"MinLevelID": 9, "Info": [{"Weight": -1, "number": 2}, {"Weight": 1, "number": 4}]}]})",
         "Config/TargetRoleDataConfig, mData[0].Info[0]: field \"Weight\" is -1, below 0"},
        {"empty list", "BossGeneratorRandomConfig", R"({"mBossGeneratorRandomInfo": []})",
         "Config/BossGeneratorRandomConfig: mBossGeneratorRandomInfo is empty; the ratio is 1"},
        {"id of the wrong type", "LevelDiffIDsConfig", R"({"mNormal": [1, "two", 3], "mMedium": [1], "mHigher": [1]})",
         "Config/LevelDiffIDsConfig: mNormal[1] must be a 32-bit integer, found string \"two\"; left out"},
        {"list of the wrong type", "LevelDiffIDsConfig", R"({"mNormal": 4, "mMedium": [1], "mHigher": [1]})",
         "Config/LevelDiffIDsConfig: field \"mNormal\" must be a list, found number 4"},
        {"number beyond a double", "BossGeneratorRandomConfig", R"({"mBossGeneratorRandomInfo": [1e400]})",
         "Config/BossGeneratorRandomConfig: not valid JSON (number overflow parsing '1e400')"},
        {"nested too deep", "InitRoleNumberConfig", deep.c_str(),
         "Config/InitRoleNumberConfig: not valid JSON (objects and lists nest deeper than 128 levels)"},
        {"road longer than the limit", "LevelConfig",
         R"({"mMinSpecialLevelID": 10, "mSpecialLvIntervalCount": 5, "mSpecialCount": 9,
             "mLevelsInfo": [{"MinLv": 1, "MaxLv": 9, "MinCount": 4, "MaxCount": 2147483647}],
             "mLevelDifficultyInfo": [{"MinLv": 1, "MaxLv": 9, "Normal": 1, "Medium": 0, "Higher": 0}]})",
         "Config/LevelConfig, mLevelsInfo[0]: field \"MaxCount\" is 2147483647, above the limit 200"},
        {"special road longer than the limit", "LevelConfig",
         R"({"mMinSpecialLevelID": 10, "mSpecialLvIntervalCount": 5, "mSpecialCount": 2147483647,
             "mLevelsInfo": [{"MinLv": 1, "MaxLv": 9, "MinCount": 4, "MaxCount": 4}],
             "mLevelDifficultyInfo": [{"MinLv": 1, "MaxLv": 9, "Normal": 1, "Medium": 0, "Higher": 0}]})",
         "Config/LevelConfig: mSpecialCount is 2147483647, above the limit 200; special levels get 200 segments"},
        {"zombies beyond the limit", "BossGeneratorConfig",
         R"({"mBossGeneratorInfo": [{"MinLv": 1, "MaxLv": 9, "MinCount": 5, "MaxCount": 100000}]})",
         "Config/BossGeneratorConfig, mBossGeneratorInfo[0]: field \"MaxCount\" is 100000, above the limit 500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh folder and manager per case keep one broken file from affecting the next case.
        TempConfigDir dir;
        WriteValidConfigs(dir);
        if (c.text) dir.Write(c.file, c.text);
        else std::filesystem::remove(engine::Resources::Root() / "Config" / (std::string(c.file) + ".json"));
        engine::LogCapture log;
        ScriptConfigManager manager;
        manager.Initialize();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        // The untouched configurations load whatever happened to the broken one.
        EXPECT_EQ(manager.BossGeneratorConfig.GetGeneratorInfo(3), std::string(c.file) == "BossGeneratorConfig" ? 0 : 4);
    }
}

// Shows that a bad entry costs only itself: the good entries around it stay, in their order, and
// lookups fall through to them.
TEST(ScriptConfigManager, BrokenEntriesAreLeftOutAndTheOthersKeptInOrder) {
    TempConfigDir dir;
    WriteValidConfigs(dir);
    // The first entry is dropped for its number 0 and the third for its text MinLevelID, which
    // leaves the entries for 10 and 20.
    dir.Write("TargetRoleDataConfig", R"({"mData": [
        {"MinLevelID": 5, "Info": [{"Weight": 1, "number": 0}]},
        {"MinLevelID": 10, "Info": [{"Weight": 1, "number": 16}]},
        {"MinLevelID": "x", "Info": [{"Weight": 1, "number": 2}]},
        {"MinLevelID": 20, "Info": [{"Weight": 1, "number": 32}]}]})");
    dir.Write("LevelDiffIDsConfig", R"({"mNormal": [1, "two", 3], "mMedium": [], "mHigher": [4]})");
    engine::LogCapture log;
    ScriptConfigManager manager;
    manager.Initialize();

    ASSERT_EQ(manager.TargetRoleDataConfig.mData.size(), 2u);
    // With the entry for 5 gone, level 3 falls to the next one, whose bound of 10 is not below it,
    // and gets 16. Level 15 is past 10, so it gets 32 from the entry for 20.
    EXPECT_EQ(manager.TargetRoleDataConfig.GetDataByLevelID(3), 16);
    EXPECT_EQ(manager.TargetRoleDataConfig.GetDataByLevelID(15), 32);
    EXPECT_EQ(manager.LevelDiffIDsConfig.mNormal, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Config/LevelDiffIDsConfig: mMedium is empty"));
}
