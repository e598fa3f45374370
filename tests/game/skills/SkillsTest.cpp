/*
 * Tests the skills from both ends: what a spent skill puts into the level, and how the player
 * chooses skills after a pick-up. The first group runs a level, creates skills by id through the
 * skill manager and looks for the resulting effect objects, while a listener notes the ids that
 * were started. The second group opens the choice panel, presses its buttons and compares the
 * offered ids with the list held by the level manager. That list and the time scale are global, so
 * the second fixture puts both back when it ends.
 */
#include "game/level/LevelFixture.h"
#include "game/screens/ScreenTestSupport.h"
#include "game/ui/ViewTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/ui/Toggle.h"
#include "game/config/ConfigManger.h"
#include "game/crowd/RoleBornManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/persistence/PlayerData.h"
#include "game/screens/GameUI.h"
#include "game/screens/SkillChooseUI.h"
#include "game/sdk/KivoSdk.h"
#include "game/skills/InstigateSkillUnit.h"
#include "game/skills/LightningSkillUnit.h"
#include "game/skills/ShitBullet.h"
#include "game/skills/ShitSkillUnit.h"
#include "game/skills/SkillManager.h"
#include "game/skills/SkillTrigger.h"
#include "game/skills/TruckSkillTrigger.h"
#include "game/ui/UIManager.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// ---------------------------------------------------------------- starting a spent skill

class SkillStart : public LevelTest {
protected:
    // The listener is registered under `this`, and `TearDown` removes it by the same key, so the
    // manager keeps no call into a finished test.
    void SetUp() override {
        LevelTest::SetUp();
        Config::ConfigManger::Instance().Initialize();
        SkillManager::Instance().UseSkill.Add(this, [this](std::uint32_t id) { started.push_back(id); });
    }
    void TearDown() override {
        SkillManager::Instance().UseSkill.RemoveAll(this);
        LevelTest::TearDown();
    }
    /// The stink-bomb thrower: the one effect that stays where it was put.
    ShitSkillUnit* Thrower() { return engine::FindObjectOfType<ShitSkillUnit>(); }

    std::vector<std::uint32_t> started;
};

TEST_F(SkillStart, ASkillRidesWithTheCrowdOnTheRoadAndStartsAtTheCrowdManagerAfterIt) {
    SkillManager::Instance().Create(4);
    ASSERT_NE(Thrower(), nullptr);
    EXPECT_EQ(Thrower()->transform()->parent(), crowd->CharParent.Get());
    // On the road the thrower is a child of the crowd's `CharParent`, so its offset is compared in
    // local coordinates and holds wherever the crowd is.
    EXPECT_EQ(Thrower()->transform()->localPosition(), Thrower()->mOffset);
    // The first thrower has to be gone before the second is created, or `Thrower()` could return
    // the old one. The short run gives the destruction time to take effect.
    engine::Destroy(Thrower()->gameObject());
    Run(0.1f);

    level->RoadFinish();
    SkillManager::Instance().Create(4);
    ASSERT_NE(Thrower(), nullptr);
    // Once the road is finished the parent is the crowd's own transform and no longer
    // `CharParent`.
    EXPECT_EQ(Thrower()->transform()->parent(), crowd->transform());
    EXPECT_THAT(started, ElementsAre(4u, 4u));
    // The bombs fly off and are gone after their time.
    Run(0.5f);
    EXPECT_GT(Thrower()->Thrown(), 0);
    Run(3.0f);
    EXPECT_EQ(engine::FindObjectOfType<ShitBullet>(), nullptr);
}

TEST_F(SkillStart, ATruckDrivesAheadAndEveryEffectClearsItselfAway) {
    const float startZ = anchor->position().z;
    SkillManager::Instance().Create(2);
    auto* truck = engine::FindObjectOfType<TruckSkillTrigger>();
    ASSERT_NE(truck, nullptr);
    // Without a parent the truck moves on its own, which lets it pull ahead of the crowd.
    EXPECT_EQ(truck->transform()->parent(), nullptr);
    Run(1.0f);
    EXPECT_GT(truck->transform()->position().z, startZ + 10);
    for (std::uint32_t id : {1u, 3u}) SkillManager::Instance().Create(id);
    EXPECT_NE(engine::FindObjectOfType<LightningSkillUnit>(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<InstigateSkillUnit>(), nullptr);
    // The truck has already run for one second, so it gets five seconds in all to remove itself,
    // and the other two effects get four.
    Run(4.0f);
    EXPECT_EQ(engine::FindObjectOfType<TruckSkillTrigger>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<LightningSkillUnit>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<InstigateSkillUnit>(), nullptr);
}

TEST_F(SkillStart, ASkillSpentAfterTheResultStartsNothingAndIsStillUsedUp) {
    // The result is set before the skill is spent. `UseLevelSkill` then still removes the entry
    // from the list, but no start is reported and no truck appears.
    level->GameOver(Status::Fail);
    Config::SkillData truck;
    truck.ID = 2;
    LevelManager::Instance().LevelSkill = {truck};
    LevelManager::Instance().UseLevelSkill(2);
    EXPECT_TRUE(LevelManager::Instance().LevelSkill.empty());
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(engine::FindObjectOfType<TruckSkillTrigger>(), nullptr);
}

// ---------------------------------------------------------------- the choice

/// The game's assets with a skill table of `count` of the shipped skills.
fs::path AssetsWithSkills(int count) {
    // Builds a folder of links to the real assets. `Config` is a real directory with its files
    // linked one by one, so that the skill table alone can be replaced without touching the
    // shipped one.
    const fs::path real = CROWDRUNNER_ASSET_DIR;
    // The process id and the count keep test processes that run side by side out of each other's
    // folders.
    const fs::path dir = fs::temp_directory_path() / fmt::format("skill_test_assets_{}_{}", ::getpid(), count);
    // Clears what an earlier run with the same name left behind. Symbolic links are removed as
    // links, so the real assets stay.
    fs::remove_all(dir);
    fs::create_directories(dir / "Config");
    for (const auto& entry : fs::directory_iterator(real))
        if (entry.path().filename() != "Config") fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(real / "Config"))
        if (entry.path().filename() != "SkillData.json") fs::create_symlink(entry.path(), dir / "Config" / entry.path().filename());
    // Ids run from 1 to `count`, with a comma before each record but the first. A count of 2 gives
    // two records with the ids 1 and 2, which share one icon and one effect.
    std::string records;
    for (int id = 1; id <= count; ++id)
        records += fmt::format(R"({}{{"ID": {}, "Name": "技能{}", "Icon": "Icon_Skill_Truck", "EffectName": "Skill_Truck", "Des": "第{}个"}})",
                               id > 1 ? "," : "", id, id, id);
    // The temporary stream is closed at the end of this statement, so the table is completely
    // written before the folder is used.
    std::ofstream(dir / "Config/SkillData.json") << R"({"m_Datas": [)" << records << "]}";
    return dir;
}

class SkillChoice : public viewtest::ViewFixture {
protected:
    // A count of 0 passes an empty path and builds no folder; other counts run the view on a table
    // of that size.
    explicit SkillChoice(int skills = 0) : viewtest::ViewFixture(skills ? AssetsWithSkills(skills) : fs::path{}) {
        // A constructor cannot use the fatal `ASSERT_` macros, which return from the function, so
        // a failed load is noted and the test goes on.
        EXPECT_TRUE(engine::LoadProjectSettings());
        Kivo::KivoSdk::Instance().SetSdk(std::make_unique<screentest::VideoSdk>(watched));
        engine::GameObject::Create("Main");
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
        Config::ConfigManger::Instance().Initialize();
        PlayerData::Instance().Initialize();
        LevelManager::Instance().LevelSkill.clear();
    }
    ~SkillChoice() override {
        // The open panel holds the time scale at 0, so a test that ends early would otherwise
        // leave the clock stopped for the next one.
        engine::Time::timeScale = 1;
        LevelManager::Instance().LevelSkill.clear();
        Config::ConfigManger::Instance().Initialize();
    }

    /// A crowd runs into a fresh pick-up, and the panel scales in.
    void PickUp() {
        auto* pickup = engine::GameObject::Create("Pickup")->AddComponent<SkillTrigger>();
        engine::GameObject* runner = engine::GameObject::Create("Runner");
        // The tag is set before the collision, as it marks the runner as part of the crowd.
        runner->SetTag("CollectableCharacter");
        pickup->OnTriggerEnter(runner->AddComponent<engine::BoxCollider>());
        EXPECT_FALSE(pickup->gameObject()->activeSelf());
        pickup->OnTriggerEnter(runner->GetComponent<engine::BoxCollider>());  // once per life
        // Longer than the scale-in, so the panel is complete and the clock has stopped when this
        // returns.
        Seconds(0.5f);
    }
    SkillChooseUI* View() { return static_cast<SkillChooseUI*>(UIManager::Instance().GetUIByName("SkillChooseUI")); }
    // Ids in item order, so `Offered()[1]` belongs to `Items()[1]`.
    std::vector<std::uint32_t> Offered() {
        std::vector<std::uint32_t> ids;
        for (const auto& item : View()->Items()) ids.push_back(item->skilData.ID);
        return ids;
    }
    std::vector<std::uint32_t> Taken() {
        std::vector<std::uint32_t> ids;
        for (const Config::SkillData& skill : LevelManager::Instance().LevelSkill) ids.push_back(skill.ID);
        return ids;
    }
    // Gives the panel some frames and then half a second, so that a video result and the closing
    // have run before a test looks at the outcome.
    void Press(const std::string& node) {
        Tap("/UIRoot/MiddleCanvas/SkillChooseUI/BG/" + node);
        Frames(3);
        Seconds(0.5f);
    }
    bool Showing() { return UIManager::Instance().IsTheUIShowing("SkillChooseUI"); }

    bool watched = true;
};

class SkillChoiceOfThree : public SkillChoice {
protected:
    SkillChoiceOfThree() : SkillChoice(3) {}
};

class SkillChoiceOfTwo : public SkillChoice {
protected:
    SkillChoiceOfTwo() : SkillChoice(2) {}
};

TEST_F(SkillChoiceOfThree, ThreeSlotsAndThreeSkillsOfferEachOnceInRandomOrder) {
    std::set<std::vector<std::uint32_t>> orders;
    for (int pick = 0; pick < 12; ++pick) {
        PickUp();
        ASSERT_EQ(View()->Items().size(), 3u);
        const std::vector<std::uint32_t> offered = Offered();
        EXPECT_EQ(std::set<std::uint32_t>(offered.begin(), offered.end()), (std::set<std::uint32_t>{1, 2, 3}));
        // The first item is marked from the start, so pressing `ChooseOne` without a tap takes the
        // first offer.
        EXPECT_TRUE(View()->Items()[0]->Tog->isOn());
        orders.insert(offered);
        Press("Close");
    }
    // Three skills have six orders. If all are equally likely, twelve draws show no more than two
    // of them about 3 times in 100,000, so a failure by chance is very rare.
    EXPECT_GT(orders.size(), 2u);
    EXPECT_TRUE(Taken().empty());
}

// Two skills cannot fill three slots without a repeat, so the panel logs the shortage and closes,
// and the clock is running afterwards.
TEST_F(SkillChoiceOfTwo, TooSmallATableOffersNothingAndClosesTheChoice) {
    engine::LogCapture log;
    PickUp();
    EXPECT_TRUE(log.Contains("技能数量不足"));
    EXPECT_FALSE(Showing());
    EXPECT_EQ(engine::Time::timeScale, 1);
}

TEST_F(SkillChoice, TheClockStopsAfterTheScaleInAndTheMarkedSkillIsTaken) {
    // Shown directly instead of through `PickUp`, whose wait would skip past the moment when the
    // clock still runs.
    UIManager::Instance().ShowGameUI("SkillChooseUI");
    Seconds(0.2f);
    EXPECT_EQ(engine::Time::timeScale, 1);  // still scaling in: the game runs on
    Seconds(0.2f);
    EXPECT_EQ(engine::Time::timeScale, 0);
    const std::vector<std::uint32_t> offered = Offered();
    // Marking the second item clears the first, so the items act as one group with a single
    // choice.
    Tap(View()->Items()[1]->transform()->Path());
    EXPECT_TRUE(View()->Items()[1]->Tog->isOn());
    EXPECT_FALSE(View()->Items()[0]->Tog->isOn());
    Press("ChooseOne");
    EXPECT_THAT(Taken(), ElementsAre(offered[1]));
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(Showing());
}

TEST_F(SkillChoice, TakingAllAddsEveryOfferedSkillToTheHudInItemOrderAndTwoPickUpsDrawAnew) {
    UIManager::Instance().ShowGameUI("GameUI");
    PickUp();
    const std::vector<std::uint32_t> first = Offered();
    Press("AdGet");
    Frames(5);
    EXPECT_THAT(Taken(), ElementsAreArray(first));
    EXPECT_FALSE(Showing());
    EXPECT_EQ(engine::Time::timeScale, 1);

    PickUp();
    const std::vector<std::uint32_t> second = Offered();
    Press("ChooseOne");
    // Three skills from the first panel and one from the second make four, with the newest at
    // index 3.
    ASSERT_EQ(Taken().size(), 4u);
    EXPECT_EQ(Taken()[3], second[0]);
    // The same skill taken twice shows twice.
    auto* hud = static_cast<GameUI*>(UIManager::Instance().GetUIByName("GameUI"));
    std::vector<std::uint32_t> shown;
    // Inactive slots are skipped, as the HUD may hold more slots than there are skills to show.
    for (const auto& slot : hud->Items())
        if (slot->gameObject()->activeSelf()) shown.push_back(slot->skillData.ID);
    EXPECT_THAT(shown, ElementsAreArray(Taken()));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), second[0]), 2);
}

TEST_F(SkillChoice, DecliningOrAFailedVideoTakesNothing) {
    PickUp();
    // Changed after the pick-up and before the press, so the panel opens as usual and the video
    // alone fails.
    watched = false;
    Press("AdGet");
    Frames(5);
    EXPECT_TRUE(Showing());
    // A failed video leaves the panel open and the clock stopped; `Close` then ends the choice and
    // starts the clock again.
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_TRUE(Taken().empty());
    Press("Close");
    EXPECT_FALSE(Showing());
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(engine::Time::timeScale, 1);
}

}  // namespace
