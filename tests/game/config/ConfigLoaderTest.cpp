/*
 * Writes JSON tables into a temporary configuration directory, loads them with a fresh
 * ConfigManger and checks the records it answers with and the errors it logs. Shop builds a valid
 * record, With and Without damage one field of it, and Table wraps the records as file text. The
 * tables have to be written before Initialize runs, and a LogCapture has to exist by then if the
 * test looks at messages. A table that a test does not write is missing for that test.
 */
#include "TempConfigDir.h"

#include "engine/core/Log.h"
#include "game/config/ConfigManger.h"
#include "game/config/ConstStringData.h"
#include "game/config/DefaultModelData.h"
#include "game/config/ShopData.h"
#include "game/config/SkillData.h"
#include "game/config/StartRewardData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace Config;
using nlohmann::json;

namespace {

// This record must stay valid as a whole, since the error cases change one field of it and expect
// a message about that field. ShopType 1, for example, lies within the accepted 0 to 2.
json Shop(std::uint32_t id, int price = 100) {
    return {{"ID", id},           {"ShopType", 1},      {"Price", price},     {"ShopTogType", 0},
            {"Icon", "Icon_Gun"}, {"Model_Gun", "Gun"}, {"Model_Player", "0"}, {"Des", "hint"},
            {"UnlockLevel", 3},   {"Number", 2}};
}

// The record is taken by value, so the caller's copy keeps its old field. The value may have
// another JSON type than the original, which is how the wrong-type cases are made.
json With(json record, const std::string& field, json value) {
    record[field] = std::move(value);
    return record;
}

// Erasing a key that is not there does nothing, so a misspelt field name would return the record
// still valid.
json Without(json record, const std::string& field) {
    record.erase(field);
    return record;
}

std::string Table(const std::vector<json>& records) { return json{{"m_Datas", records}}.dump(2); }

// A null list and a list without records both come back as an empty vector, so a table that failed
// to load compares equal to {}.
std::vector<std::uint32_t> LoadedShopIds(const ConfigManger& manager) {
    std::vector<std::uint32_t> ids;
    if (const auto* list = manager.GetDataList<ShopData>())
        for (const ShopData* item : *list) ids.push_back(item->ID);
    return ids;
}

}  // namespace

TEST(ConfigManger, LoadsRecordsInFileOrderAndAnswersLookups) {
    TempConfigDir dir;
    // The IDs are neither ascending nor descending, so a loader that sorted or reversed the
    // records would fail the order check below.
    dir.Write("ShopData", Table({Shop(203, 5), Shop(101, 7), Shop(150, 9)}));
    dir.Write("SkillData", Table({{{"ID", 1}, {"Name", "n"}, {"Icon", "i"}, {"EffectName", "e"}, {"Des", "d"}}}));
    ConfigManger manager;
    manager.Initialize();

    EXPECT_EQ(LoadedShopIds(manager), (std::vector<std::uint32_t>{203, 101, 150}));
    ASSERT_NE(manager.GetData<ShopData>(101), nullptr);
    EXPECT_EQ(manager.GetData<ShopData>(101)->Price, 7);
    EXPECT_EQ(manager.GetData<ShopData>(0), nullptr);
    // Two calls must return the same pointer: the list is not rebuilt for each request.
    EXPECT_EQ(manager.GetDataList<SkillData>(), manager.GetDataList<SkillData>());

    const ShopDataConfig* shop = manager.GetConfig<ShopDataConfig>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop, manager.GetConfig<ShopDataConfig>());
    EXPECT_EQ(shop->GetData(150)->Price, 9);
    ASSERT_NE(manager.GetConfig<SkillDataConfig>(), nullptr);
    EXPECT_EQ(manager.GetConfig<SkillDataConfig>()->GetSkillDataByID(1)->EffectName, "e");
}

TEST(ConfigManger, MissingTablesAreReportedAndAnswerNullWhileTheOthersLoad) {
    TempConfigDir dir;
    dir.Write("ShopData", Table({Shop(101)}));
    engine::LogCapture log;
    ConfigManger manager;
    manager.Initialize();

    EXPECT_EQ(LoadedShopIds(manager), (std::vector<std::uint32_t>{101}));
    // A missing table answers null in all three forms of access: single record, list and
    // configuration object.
    EXPECT_EQ(manager.GetData<ConstStringData>(1), nullptr);
    EXPECT_EQ(manager.GetDataList<ConstStringData>(), nullptr);
    EXPECT_EQ(manager.GetConfig<ConstStringDataConfig>(), nullptr);
    for (const char* table : {"SkillData", "StartRewardData", "DefaultModelData", "ConstStringData"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 std::string("Config/") + table + ": no such configuration file; " + table +
                                     " has no records"))
            << table;
}

TEST(ConfigManger, ConstantTextsGetRealLineBreaks) {
    TempConfigDir dir;
    // The C++ literal "a\\nb" holds a backslash followed by n, and dump escapes that backslash in
    // the file. The loader thus reads two characters, not a line break, and has to convert them
    // itself; "/n" is converted the same way.
    dir.Write("ConstStringData", Table({{{"ID", 1}, {"Content", "a\\nb"}}, {{"ID", 2}, {"Content", "a/nb"}}}));
    ConfigManger manager;
    manager.Initialize();
    ASSERT_NE(manager.GetData<ConstStringData>(1), nullptr);
    EXPECT_EQ(manager.GetData<ConstStringData>(1)->Content, "a\nb");
    EXPECT_EQ(manager.GetData<ConstStringData>(2)->Content, "a\nb");
}

TEST(ConfigManger, EveryLoadingProblemIsAnErrorNamingFileRecordAndFieldAndTheRestLoads) {
    struct Case {
        const char* label;
        std::string text;
        std::string error;
        std::vector<std::uint32_t> loaded;
    };
    // The index in a message counts from 0 over the records as written. In the "missing field"
    // row, m_Datas[1] is ID 102, and 101 and 103 on either side of it still load. The "bad JSON"
    // text stops at the parenthesis because the parser's own words follow.
    const std::vector<Case> cases{
        {"bad JSON", R"({"m_Datas": [ {"ID": 1,)", "Config/ShopData: not valid JSON (", {}},
        {"not a table", "[1, 2]",
         "Config/ShopData: not a table (expected an object with the list \"m_Datas\"); ShopData has no records", {}},
        {"missing field", Table({Shop(101), Without(Shop(102), "Price"), Shop(103)}),
         "Config/ShopData, m_Datas[1] (ID 102): missing field \"Price\"", {101, 103}},
        {"wrong type", Table({With(Shop(101), "Price", "cheap"), Shop(102)}),
         "Config/ShopData, m_Datas[0] (ID 101): field \"Price\" must be a 32-bit integer, found string \"cheap\"", {102}},
        {"text expected", Table({With(Shop(101), "Icon", 5)}),
         "Config/ShopData, m_Datas[0] (ID 101): field \"Icon\" must be a text, found number 5", {}},
        {"negative id", Table({Shop(101), With(Shop(1), "ID", -4)}),
         "Config/ShopData, m_Datas[1] (ID -4): field \"ID\" must be an unsigned 32-bit integer, found number -4", {101}},
        {"no such enum value", Table({With(Shop(101), "ShopType", 7), Shop(102)}),
         "Config/ShopData, m_Datas[0] (ID 101): field \"ShopType\" is 7, which is no EShopType (0 to 2)", {102}},
        {"duplicate id", Table({Shop(101, 1), Shop(102), Shop(101, 2)}),
         "Config/ShopData, m_Datas[2]: duplicate ID 101; the first record with this ID is kept", {101, 102}},
        {"record not an object", Table({json(5), Shop(102)}),
         "Config/ShopData, m_Datas[0]: expected an object, found number 5", {102}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Directory, log and manager are created anew for each row, so neither messages nor
        // records carry over from the row before.
        TempConfigDir dir;
        dir.Write("ShopData", c.text);
        engine::LogCapture log;
        ConfigManger manager;
        manager.Initialize();
        // On failure the first captured line is printed as a hint; the empty check keeps
        // Lines()[0] from reading past an empty list.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_EQ(LoadedShopIds(manager), c.loaded);
    }
}

TEST(ConfigManger, TheFirstOfTwoRecordsWithOneIdIsKept) {
    TempConfigDir dir;
    // The "duplicate id" row above compares IDs only and could not tell which record survived.
    // Here the prices 1 and 2 tell the two apart.
    dir.Write("ShopData", Table({Shop(101, 1), Shop(101, 2)}));
    ConfigManger manager;
    manager.Initialize();
    ASSERT_NE(manager.GetData<ShopData>(101), nullptr);
    EXPECT_EQ(manager.GetData<ShopData>(101)->Price, 1);
}
