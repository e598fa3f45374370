/*
 * Checks the lookups of the shop and start-reward tables and two text helpers of ConfigParse. Each
 * table test fills a fresh table in memory through AddData, so the rows and their order are fixed
 * by the test itself. Item and Ids keep the shop rows and the expected lists short, while DrawFrom
 * fills a reward table and makes its first draw.
 */
#include "game/config/ConfigParse.h"
#include "game/config/ShopData.h"
#include "game/config/StartRewardData.h"
#include "game/core/CommonFunction.h"

#include <gtest/gtest.h>

#include <map>
#include <string_view>
#include <vector>

using namespace Config;

namespace {

ShopData Item(std::uint32_t id, EShopType type, EShopTogType tab, int unlockLevel) {
    ShopData item;
    item.ID = id;
    item.ShopType = type;
    item.ShopTogType = tab;
    item.UnlockLevel = unlockLevel;
    return item;
}

std::vector<std::uint32_t> Ids(const std::vector<const ShopData*>& items) {
    std::vector<std::uint32_t> ids;
    for (const ShopData* item : items) ids.push_back(item->ID);
    return ids;
}

// Adds the rows in the order given and then draws once. Callers make further draws with GetRandom,
// since a second call here would add the rows again.
std::uint32_t DrawFrom(StartRewardDataConfig& table, const std::vector<std::pair<std::uint32_t, int>>& rates) {
    for (auto [id, rate] : rates) {
        StartRewardData record;
        record.ID = id;
        record.Rate = rate;
        table.AddData(record);
    }
    return table.GetRandom();
}

}  // namespace

TEST(ShopDataConfig, ListsByTypeKeepTableOrder) {
    ShopDataConfig shop;
    shop.AddData(Item(205, EShopType::Coin, EShopTogType::Skin, 1));
    shop.AddData(Item(101, EShopType::Coin, EShopTogType::Weapon, 1));
    shop.AddData(Item(202, EShopType::Other, EShopTogType::Skin, 1));
    shop.AddData(Item(201, EShopType::Coin, EShopTogType::Skin, 1));
    // The ids fall from 205 to 201, so a list sorted by ascending id would fail here.
    EXPECT_EQ(Ids(shop.GetListByType(EShopTogType::Skin)), (std::vector<std::uint32_t>{205, 202, 201}));
    EXPECT_EQ(Ids(shop.GetListByType(EShopType::Coin, EShopTogType::Skin)), (std::vector<std::uint32_t>{205, 201}));
    EXPECT_TRUE(shop.GetListByType(EShopType::Free, EShopTogType::Special).empty());
}

TEST(ShopDataConfig, NextUnlockIsTheEarliestUnlockAtOrAfterTheLevelFirstInTableOrder) {
    ShopDataConfig shop;
    shop.AddData(Item(1, EShopType::Coin, EShopTogType::Weapon, 8));
    shop.AddData(Item(2, EShopType::Coin, EShopTogType::Skin, 3));
    shop.AddData(Item(3, EShopType::Other, EShopTogType::Special, 5));
    shop.AddData(Item(4, EShopType::Coin, EShopTogType::Weapon, 5));
    // Items 3 and 4 both unlock at 5, and 3 wins because it was added first. Level 6 passes over
    // every lower unlock and lands on item 1 at 8.
    const std::map<int, std::uint32_t> expected{{1, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 1}, {8, 1}};
    for (auto [level, id] : expected) {
        const ShopData* next = shop.GeNextUnlockWeapon(level);
        ASSERT_NE(next, nullptr) << level;
        EXPECT_EQ(next->ID, id) << level;
    }
    EXPECT_EQ(shop.GeNextUnlockWeapon(9), nullptr);
}

TEST(StartRewardDataConfig, DrawsIdsInProportionToRate) {
    CommonFunction::SetRandomSeed(7);
    StartRewardDataConfig table;
    std::map<std::uint32_t, int> counts;
    // This draw is the first of the 4000, which is why the loop below starts at 1. The rates add
    // up to 0 + 3 + 1 = 4, so id 2 is due 3/4 of the draws and id 3 is due 1/4.
    ++counts[DrawFrom(table, {{9, 0}, {2, 3}, {3, 1}})];
    constexpr int kDraws = 4000;
    for (int i = 1; i < kDraws; ++i) ++counts[table.GetRandom()];
    EXPECT_EQ(counts[9], 0);
    EXPECT_NEAR(counts[2] / double(kDraws), 0.75, 0.03);
    EXPECT_NEAR(counts[3] / double(kDraws), 0.25, 0.03);
}

TEST(StartRewardDataConfig, AllZeroRatesGiveTheLastAndAnEmptyTableTheNeutralMultiplier) {
    StartRewardDataConfig zeroRates;
    EXPECT_EQ(DrawFrom(zeroRates, {{2, 0}, {5, 0}}), 5u);
    StartRewardDataConfig empty;
    EXPECT_EQ(DrawFrom(empty, {}), 1u);
}

TEST(ConfigParse, StringIsNullOnlyForEmptyAndZero) {
    // Only the exact text "0" counts as null besides the empty one: "00" and " 0" show that the
    // text is neither trimmed nor read as a number.
    const std::map<std::string_view, bool> cases{{"", true}, {"0", true}, {"00", false}, {" 0", false}, {"Gun_1", false}};
    for (auto [text, isNull] : cases) EXPECT_EQ(ConfigParse::StringIsNull(text), isNull) << '"' << text << '"';
    // A default-made view has a null data pointer, unlike the view of "" above.
    EXPECT_TRUE(ConfigParse::StringIsNull(std::string_view{}));
}

TEST(ConfigParse, ReplaceNewLineSymbolTurnsBothSpellingsIntoLineBreaks) {
    // The doubled backslash puts a real backslash and the letter n into the cell, while the
    // expected text holds an actual line break.
    const std::map<std::string_view, std::string_view> cases{
        {"a\\nb", "a\nb"}, {"a/nb", "a\nb"}, {"\\n/n", "\n\n"}, {"a\\b/c", "a\\b/c"}, {"", ""}};
    for (auto [cell, text] : cases) EXPECT_EQ(ConfigParse::ReplaceNewLineSymbol(cell), text) << cell;
}
