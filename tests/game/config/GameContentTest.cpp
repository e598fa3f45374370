// Checks the tables and level-balance configurations the game ships with.
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/config/ConfigManger.h"
#include "game/config/ConfigParse.h"
#include "game/config/Const.h"
#include "game/config/ConstStringData.h"
#include "game/config/DefaultModelData.h"
#include "game/config/ScriptConfigManager.h"
#include "game/config/ShopData.h"
#include "game/config/SkillData.h"
#include "game/config/StartRewardData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Config;

namespace {

// The per-level loops below run from 1 up to and including this level, so raising it requires
// ranges and entries that reach the new level.
constexpr int kLastDesignedLevel = 100;
constexpr int kZombieSpawnPoints = 30;   // spawn points of the level scene
constexpr int kSegmentsPerDifficulty = 8;  // Prefabs/Level/Easy1 … Easy8, Medium1 … 8, Hard1 … 8

// Accepts the powers of two from 1 to 2048. n & (n - 1) clears the lowest set bit: 64 & 63 is 0,
// while 96 & 95 leaves 64. The lower bound is needed because 0 would pass the bit test.
bool IsSoldierNumber(int n) { return n >= 1 && n <= 2048 && (n & (n - 1)) == 0; }

// GoogleTest builds a new fixture object for each test, so both managers load the shipped files
// again each time and no test sees changes made by another.
struct GameContent : ::testing::Test {
    ConfigManger tables;
    ScriptConfigManager levels;
    std::string problems;  // every warning and error line of the loading

    void SetUp() override {
        // The root has to be set before either Initialize call, since the managers read their
        // files below it. The capture also comes first, so that it sees the lines of both loads.
        engine::Resources::SetRoot(CROWDRUNNER_ASSET_DIR);
        engine::LogCapture log;
        tables.Initialize();
        levels.Initialize();
        // The capture ends with SetUp, so the lines are copied into a member that the test body
        // can still read.
        for (const auto& line : log.Lines())
            if (line.level != engine::LogLevel::Info) problems += line.text + "\n";
    }

    // A table that did not load gives an empty list, not null. The static vector keeps the
    // returned reference valid after the call. A loop over a missing table runs zero times, so the
    // tests also check sizes or counts.
    template <typename T>
    const std::vector<const T*>& Records() {
        static const std::vector<const T*> none;
        const auto* list = tables.GetDataList<T>();
        return list ? *list : none;
    }
};

// Counts the ranges that hold the level, both ends included. The callers want exactly 1: 0 means a
// gap and 2 an overlap, as with 1 to 5 and 5 to 9 at level 5.
template <typename Range>
int CoveringRanges(const std::vector<Range>& ranges, int level) {
    return static_cast<int>(std::count_if(ranges.begin(), ranges.end(),
                                          [&](const Range& r) { return r.MinLv <= level && level <= r.MaxLv; }));
}

}  // namespace

TEST_F(GameContent, EveryTableAndConfigurationLoadsWithoutAProblem) {
    // Comparing with an empty string, instead of asking for empty(), makes a failure print all the
    // collected lines.
    EXPECT_EQ(problems, "");
    EXPECT_NE(tables.GetConfig<ShopDataConfig>(), nullptr);
    EXPECT_NE(tables.GetConfig<SkillDataConfig>(), nullptr);
    EXPECT_NE(tables.GetConfig<StartRewardDataConfig>(), nullptr);
    EXPECT_NE(tables.GetConfig<DefaultModelDataConfig>(), nullptr);
    EXPECT_NE(tables.GetConfig<ConstStringDataConfig>(), nullptr);
}

TEST_F(GameContent, ShopOffersEveryTabWithCompleteItems) {
    std::map<EShopTogType, int> perTab;
    std::set<std::uint32_t> ids;
    std::set<int> unlockLevels;
    for (const ShopData* item : Records<ShopData>()) {
        SCOPED_TRACE(item->ID);
        // insert reports false in second when the value is already in the set, so a repeated ID
        // fails here.
        EXPECT_TRUE(ids.insert(item->ID).second);
        ++perTab[item->ShopTogType];
        EXPECT_TRUE(IsSoldierNumber(item->Number)) << item->Number;
        EXPECT_FALSE(item->Icon.empty());
        EXPECT_FALSE(item->Des.empty());
        // Comparing two conditions checks both directions: a Coin item needs a price above 0, and
        // an item of another type must not have one.
        EXPECT_EQ(item->Price > 0, item->ShopType == EShopType::Coin);
        const bool hasGun = !ConfigParse::StringIsNull(item->Model_Gun);
        const bool hasSoldier = !ConfigParse::StringIsNull(item->Model_Player);
        // Together with the next line this ties the models to the tab. Skin items have no gun,
        // Weapon items have no soldier, and Special items, being neither, need both.
        EXPECT_EQ(hasGun, item->ShopTogType != EShopTogType::Skin);
        EXPECT_EQ(hasSoldier, item->ShopTogType != EShopTogType::Weapon);
        if (hasGun) {
            // rfind with start position 0 can match only at the beginning, so a result of 0 means
            // the name has this prefix.
            EXPECT_EQ(item->Model_Gun.rfind("Gun_", 0), 0u) << item->Model_Gun;
        }
        if (hasSoldier) {
            EXPECT_EQ(item->Model_Player.rfind("Role_", 0), 0u) << item->Model_Player;
        }
        // Distinct unlock levels make the settlement's gift bar aim at one item at a time.
        if (item->ID != Const::SKINID_SIGN) {
            // The sign-in item stays out of this set, so its unlock level may equal that of
            // another item.
            EXPECT_TRUE(unlockLevels.insert(item->UnlockLevel).second) << item->UnlockLevel;
        }
    }
    // operator[] adds a missing tab with the count 0, so a tab without items fails the comparison.
    EXPECT_GE(perTab[EShopTogType::Weapon], 6);
    EXPECT_GE(perTab[EShopTogType::Skin], 6);
    EXPECT_GE(perTab[EShopTogType::Special], 3);

    const ShopData* sign = tables.GetData<ShopData>(Const::SKINID_SIGN);
    // This is an ASSERT because the lines below dereference the pointer, and going on with null
    // would crash the run.
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->ShopType, EShopType::Other);
    EXPECT_EQ(sign->ShopTogType, EShopTogType::Skin);
    // Item 202 comes only from the sign-in: it never becomes the settlement's gift.
    EXPECT_NE(tables.GetConfig<ShopDataConfig>()->GeNextUnlockWeapon(1), sign);

    const ShopDataConfig* shop = tables.GetConfig<ShopDataConfig>();
    // Items of type Other are counted over the three tabs. The sign-in item was just checked to be
    // one of them, so 1 is subtracted and at least four are needed in total.
    int prizes = 0;
    for (EShopTogType tab : {EShopTogType::Weapon, EShopTogType::Skin, EShopTogType::Special})
        prizes += static_cast<int>(shop->GetListByType(EShopType::Other, tab).size());
    EXPECT_GE(prizes - 1, 3) << "the prize wheel and the boxes need items of their own besides item 202";
}

TEST_F(GameContent, SkillsStartRewardsDefaultModelsAndTextsAreComplete) {
    EXPECT_GE(Records<SkillData>().size(), 4u);
    for (const SkillData* skill : Records<SkillData>()) {
        EXPECT_FALSE(skill->Name.empty()) << skill->ID;
        EXPECT_FALSE(skill->Icon.empty()) << skill->ID;
        EXPECT_EQ(skill->EffectName.rfind("Skill_", 0), 0u) << skill->ID;
        EXPECT_FALSE(skill->Des.empty()) << skill->ID;
    }

    std::set<std::uint32_t> rewardIds;
    for (const StartRewardData* reward : Records<StartRewardData>()) {
        rewardIds.insert(reward->ID);
        EXPECT_GT(reward->Rate, 0) << reward->ID;
    }
    // The reward IDs must be exactly these three: one more or one fewer fails. A repeated ID would
    // not show here, because the set merges it.
    EXPECT_EQ(rewardIds, (std::set<std::uint32_t>{2, 3, 5}));

    // Doubling from 1 to 2048 visits twelve ranks. The rank is the record's ID and also the end of
    // both model names, so rank 64 needs Role_64 and Gun_64.
    for (int rank = 1; rank <= 2048; rank *= 2) {
        const DefaultModelData* models = tables.GetData<DefaultModelData>(static_cast<std::uint32_t>(rank));
        ASSERT_NE(models, nullptr) << rank;
        EXPECT_EQ(models->Model_Player, "Role_" + std::to_string(rank));
        EXPECT_EQ(models->Model_Gun, "Gun_" + std::to_string(rank));
    }

    EXPECT_FALSE(Records<ConstStringData>().empty());
    for (const ConstStringData* text : Records<ConstStringData>()) {
        EXPECT_FALSE(text->Content.empty()) << text->ID;
        // The search text is a backslash followed by n. Finding it would mean that a line break
        // was not converted during loading.
        EXPECT_EQ(text->Content.find("\\n"), std::string::npos) << text->ID;
    }
}

TEST_F(GameContent, EveryLevelUpToTheLastDesignedOneHasItsOwnRanges) {
    const LevelConfig& level = levels.LevelConfig;
    // AssetConfigLookups expects an interval of 1 to leave level 11 with its ordinary length, so
    // the shipped interval must be at least 2 for special levels to appear.
    EXPECT_GE(level.mSpecialLvIntervalCount, 2);
    for (int id = 1; id <= kLastDesignedLevel; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(CoveringRanges(level.mLevelsInfo, id), 1);
        EXPECT_EQ(CoveringRanges(level.mLevelDifficultyInfo, id), 1);
        EXPECT_EQ(CoveringRanges(levels.BossGeneratorConfig.mBossGeneratorInfo, id), 1);
        // Despite its name, MinLevelID is the last level an entry applies to, so one entry with a
        // bound at or above the level covers it. Without such an entry the lookup would quietly
        // answer its fallback.
        EXPECT_TRUE(std::any_of(levels.TargetRoleDataConfig.mData.begin(), levels.TargetRoleDataConfig.mData.end(),
                                [&](const TargetRoleInfo& e) { return e.MinLevelID >= id; }));
        EXPECT_TRUE(std::any_of(levels.InitRoleNumberConfig.mData.begin(), levels.InitRoleNumberConfig.mData.end(),
                                [&](const InitRoleNumberInfo& e) { return e.MinLevelID >= id; }));
        EXPECT_TRUE(std::any_of(levels.TargetHPPreConfig.mData.begin(), levels.TargetHPPreConfig.mData.end(),
                                [&](const TargetRolePre& e) { return e.MaxLevelID >= id; }));

        const int length = level.GetLevelLength(id);
        EXPECT_GE(length, 2) << "a level needs road after the empty first segment";
        // This is a single draw from the level's range. The loop after the levels checks each
        // range's MaxCount as well, so the upper limit does not depend on what was drawn.
        const int zombies = levels.BossGeneratorConfig.GetGeneratorInfo(id);
        EXPECT_GE(zombies, 1);
        EXPECT_LE(zombies, kZombieSpawnPoints);
        EXPECT_TRUE(IsSoldierNumber(levels.InitRoleNumberConfig.GetDataByLevelID(id)));
        EXPECT_TRUE(IsSoldierNumber(levels.TargetRoleDataConfig.GetDataByLevelID(id)));
        EXPECT_GE(levels.TargetHPPreConfig.GetDataByLevelID(id), 1);
        const LevelDifficulty difficulty = level.GetDifficultType(id);
        // The drawn length decides how many ids are requested, and each must name one of the
        // segments 1 to 8 of its difficulty.
        for (int segment : levels.LevelDiffIDsConfig.GetDIffIDs(difficulty, length)) {
            EXPECT_GE(segment, 1);
            EXPECT_LE(segment, kSegmentsPerDifficulty);
        }
    }
    for (const GeneratorProbability& range : levels.BossGeneratorConfig.mBossGeneratorInfo)
        EXPECT_LE(range.MaxCount, kZombieSpawnPoints) << range.MinLv;
    EXPECT_LE(level.mSpecialCount, 12);
}

TEST_F(GameContent, SegmentPoolsHoldEveryAuthoredSegmentOnce) {
    std::vector<int> expected(kSegmentsPerDifficulty);
    for (int i = 0; i < kSegmentsPerDifficulty; ++i) expected[static_cast<std::size_t>(i)] = i + 1;
    for (const std::vector<int>* pool :
         {&levels.LevelDiffIDsConfig.mNormal, &levels.LevelDiffIDsConfig.mMedium, &levels.LevelDiffIDsConfig.mHigher}) {
        // Sorting a copy leaves the pool's own order alone. Comparing the whole list catches a
        // missing, repeated or foreign id: 1, 1, 2 to 7 also has eight entries but differs.
        std::vector<int> sorted = *pool;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, expected);
    }
}

TEST_F(GameContent, DifficultyNeverEasesAsLevelsGoUp) {
    const auto& lengths = levels.LevelConfig.mLevelsInfo;
    const auto& difficulties = levels.LevelConfig.mLevelDifficultyInfo;
    const auto& zombies = levels.BossGeneratorConfig.mBossGeneratorInfo;
    // Starting at 1 gives each range a predecessor. A range must begin right after the one before
    // it ends, such as 6 after 1 to 5. Only MaxCount is compared, so MinCount is free to fall.
    for (std::size_t i = 1; i < lengths.size(); ++i) {
        EXPECT_EQ(lengths[i].MinLv, lengths[i - 1].MaxLv + 1);
        EXPECT_GE(lengths[i].MaxCount, lengths[i - 1].MaxCount);
    }
    // The weight of Higher may not fall and that of Normal may not rise. Medium is not compared
    // and may move either way.
    for (std::size_t i = 1; i < difficulties.size(); ++i) {
        EXPECT_EQ(difficulties[i].MinLv, difficulties[i - 1].MaxLv + 1);
        EXPECT_GE(difficulties[i].Higher, difficulties[i - 1].Higher);
        EXPECT_LE(difficulties[i].Normal, difficulties[i - 1].Normal);
    }
    for (std::size_t i = 1; i < zombies.size(); ++i) {
        EXPECT_EQ(zombies[i].MinLv, zombies[i - 1].MaxLv + 1);
        EXPECT_GE(zombies[i].MinCount, zombies[i - 1].MinCount);
        EXPECT_GE(zombies[i].MaxCount, zombies[i - 1].MaxCount);
    }
    // With the first range starting at 1 and the others following without a gap, the levels are
    // covered from 1 to the last MaxLv.
    EXPECT_EQ(lengths.front().MinLv, 1);
    EXPECT_EQ(difficulties.front().MinLv, 1);
    EXPECT_EQ(zombies.front().MinLv, 1);
    // The first levels are always easy and short.
    EXPECT_EQ(difficulties.front().Medium + difficulties.front().Higher, 0);
    EXPECT_LE(lengths.front().MaxCount, 3);

    int previousStart = 0;
    int previousPre = 0;
    // These two configurations are compared through their lookups, level by level, so what counts
    // is the value a level really gets and not the order of the entries.
    for (int id = 1; id <= kLastDesignedLevel; ++id) {
        EXPECT_GE(levels.InitRoleNumberConfig.GetDataByLevelID(id), previousStart) << id;
        EXPECT_GE(levels.TargetHPPreConfig.GetDataByLevelID(id), previousPre) << id;
        previousStart = levels.InitRoleNumberConfig.GetDataByLevelID(id);
        previousPre = levels.TargetHPPreConfig.GetDataByLevelID(id);
    }

    // The range given after repeated losses is the gentlest and is never drawn otherwise.
    const auto& ratios = levels.BossGeneratorRandomConfig.mBossGeneratorRandomInfo;
    // One range is reserved for repeated losses and at least one more must remain to be drawn. The
    // check comes before front(), which needs an entry.
    ASSERT_GE(ratios.size(), 2u);
    EXPECT_EQ(ratios.front().Weight, 0);
    // The comparison is strict, so the gentlest range may not even touch another: its highest
    // ratio lies below the lowest of each later range.
    for (std::size_t i = 1; i < ratios.size(); ++i) EXPECT_LT(ratios.front().MaxRatio, ratios[i].MinRatio);
}
