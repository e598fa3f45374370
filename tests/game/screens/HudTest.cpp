#include "game/ui/ViewTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UI.h"
#include "game/config/ConfigManger.h"
#include "game/config/SkillData.h"
#include "game/core/MessageCenter.h"
#include "game/core/MessageID.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/persistence/PlayerData.h"
#include "game/screens/GameSkillItem.h"
#include "game/screens/GameUI.h"
#include "game/screens/PeopleNumUI.h"
#include "game/skills/SkillManager.h"
#include "game/ui/UIManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// Fills in the id and the icon and leaves the other fields at their defaults.
Config::SkillData Skill(std::uint32_t id, const char* icon) {
    Config::SkillData skill;
    skill.ID = id;
    skill.Icon = icon;
    return skill;
}

/// A level still without a result whose crowd stands at the world's origin.
class RunningLevel : public SkillHost {
public:
    RunningLevel() : anchor(engine::GameObject::Create("Crowd")) {}
    [[nodiscard]] bool SkillLevelHasResult() const override { return false; }
    [[nodiscard]] engine::Transform* SkillParent() const override { return anchor->transform(); }
    [[nodiscard]] int LevelID() const override { return 12; }
    engine::GameObject* anchor;
};

/// The HUD of a level in progress: the level manager holds the skills collected so far and
/// each skill started by a press is reported to the test.
class Hud : public viewtest::ViewFixture {
protected:
    Hud() {
        Config::ConfigManger::Instance().Initialize();
        SkillManager::Instance().SetHost(&runningLevel);
        SkillManager::Instance().UseSkill.Add(this, [this](std::uint32_t id) { created.push_back(id); });
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
        engine::PlayerPrefs::SetInt("LevelID1", 12);
        PlayerData::Instance().Initialize();
        LevelManager::Instance().Initialize();
        LevelManager::Instance().LevelSkill.clear();
    }
    ~Hud() override {
        SkillManager::Instance().UseSkill.RemoveAll(this);
        SkillManager::Instance().ClearHost(&runningLevel);
        LevelManager::Instance().LevelSkill.clear();
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    }

    GameUI* View() { return static_cast<GameUI*>(UIManager::Instance().GetUIByName("GameUI")); }
    // The bounds-checked access throws on a slot that does not exist instead of reading past the
    // row.
    GameSkillItem* Slot(std::size_t i) { return View()->Items().at(i).Get(); }
    std::vector<bool> SlotsShown() {
        std::vector<bool> shown;
        for (const auto& item : View()->Items()) shown.push_back(item->gameObject()->activeSelf());
        return shown;
    }
    static std::string TextOf(const std::string& node) {
        engine::GameObject* found = engine::GameObject::Find("/UIRoot/BottomCanvas/GameUI/" + node);
        EXPECT_NE(found, nullptr) << node;
        // A missing node fails the expectation but yields an empty text, so the test carries on
        // without a null access.
        return found ? found->GetComponent<engine::ui::Text>()->text() : std::string();
    }

    RunningLevel runningLevel;
    std::vector<std::uint32_t> created;
};

TEST_F(Hud, ShowsTheLevelAndOneSlotPerCollectedSkillUpToTheSlotsThereAre) {
    UIManager::Instance().ShowGameUI("GameUI");
    EXPECT_TRUE(engine::GameObject::Find("/UIRoot/BottomCanvas/GameUI")->transform()->parent() ==
                UIManager::Instance().BottomCanvas());
    EXPECT_EQ(TextOf("Top/Level/Level/TextLevel"), "关卡12");
    ASSERT_EQ(View()->Items().size(), 4u);
    EXPECT_THAT(SlotsShown(), ElementsAre(false, false, false, false));

    LevelManager& level = LevelManager::Instance();
    level.SetLevelSkill(Skill(1, "Icon_Skill_Lightning"));
    level.SetLevelSkill(Skill(2, "Icon_Skill_Truck"));
    EXPECT_THAT(SlotsShown(), ElementsAre(true, true, false, false));
    EXPECT_EQ(Slot(1)->skillData.ID, 2u);
    ASSERT_NE(Slot(1)->Icon->sprite(), nullptr);

    // The list now holds 1, 2, 3, 4, 1, 2: repeated ids are kept as separate entries, and the four
    // slots take the first four in order.
    for (std::uint32_t id : {3u, 4u, 1u, 2u}) level.SetLevelSkill(Skill(id, "Icon_Skill_Instigate"));
    EXPECT_THAT(SlotsShown(), ElementsAre(true, true, true, true));
    std::vector<std::uint32_t> ids;
    for (std::size_t i = 0; i < 4; ++i) ids.push_back(Slot(i)->skillData.ID);
    EXPECT_THAT(ids, ElementsAre(1u, 2u, 3u, 4u));  // the fifth and sixth wait for a free slot

    level.ClearSkill();
    EXPECT_THAT(SlotsShown(), ElementsAre(false, false, false, false));
}

TEST_F(Hud, PressingASlotSpendsItsSkillAndHidesTheSlot) {
    LevelManager& level = LevelManager::Instance();
    // Id 2 is there twice so that spending one shows that a single entry is removed, not all with
    // that id.
    level.LevelSkill = {Skill(1, "Icon_Skill_Lightning"), Skill(2, "Icon_Skill_Truck"), Skill(2, "Icon_Skill_Truck")};
    UIManager::Instance().ShowGameUI("GameUI");
    Frames(1);
    EXPECT_THAT(SlotsShown(), ElementsAre(true, true, true, false));

    Tap("/UIRoot/BottomCanvas/GameUI/Skill/Item1");
    EXPECT_THAT(created, ElementsAre(2u));
    ASSERT_EQ(level.LevelSkill.size(), 2u);
    EXPECT_EQ(level.LevelSkill[0].ID, 1u);
    EXPECT_EQ(level.LevelSkill[1].ID, 2u);
    // The pressed slot is hidden in place and the others do not move up, so the row has a gap
    // although the list is already down to two entries.
    EXPECT_THAT(SlotsShown(), ElementsAre(true, false, true, false));

    // A new pick-up redraws the row from the list.
    level.SetLevelSkill(Skill(4, "Icon_Skill_StinkBomb"));
    // The list is now 1, 2, 4, so the redraw closes the gap and puts the new skill in the third
    // slot.
    EXPECT_THAT(SlotsShown(), ElementsAre(true, true, true, false));
    EXPECT_EQ(Slot(2)->skillData.ID, 4u);
}

TEST_F(Hud, AClosedHudNoLongerFollowsTheSkillsAndShowingAgainCatchesUp) {
    UIManager::Instance().ShowGameUI("GameUI");
    UIManager::Instance().CloseGameUI("GameUI");
    // A listener left behind would let a closed HUD react to later skills, and showing it again
    // could add a second one.
    EXPECT_EQ(MessageCenter::ListenerCount(MessageID::UPDATE_LEVELSKILL), 0u);
    EXPECT_EQ(MessageCenter::ListenerCount(MessageID::LEVEL_ROAD_FINISH), 0u);

    LevelManager::Instance().SetLevelSkill(Skill(3, "Icon_Skill_Instigate"));
    // The closed view can still be looked up, and its slots are unchanged although the list has
    // grown.
    EXPECT_THAT(SlotsShown(), ElementsAre(false, false, false, false));
    // The level changes while the HUD is closed, so the labels below can be right only if showing
    // reads it afresh.
    LevelManager::Instance().LevelID.SetValue(13);
    UIManager::Instance().ShowGameUI("GameUI");
    EXPECT_THAT(SlotsShown(), ElementsAre(true, false, false, false));
    EXPECT_EQ(TextOf("Top/Level/Level/TextLevel"), "关卡13");
    EXPECT_EQ(TextOf("Top/Level/Lvbg/CurLevel/TextCurLevel"), "13");
    EXPECT_EQ(TextOf("Top/Level/Lvbg/NextLevel/TextNextLevel"), "14");
}

// ---------------------------------------------------------------- the crowd-size label

class CrowdLabel : public viewtest::ViewFixture {};

TEST_F(CrowdLabel, StartsWithTheReportedCrowdSizeFacesTheCameraAndFollowsAnnouncements) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    // The tilt gives the label an angle to copy; with an unrotated camera, a label that ignored it
    // would pass too.
    cameraObject->transform()->SetLocalEulerAngles({35, 0, 0});
    cameraObject->AddComponent<engine::Camera>()->depth = -1;
    engine::GameObject::Create("Level")->AddComponent<LevelController>();  // no crowd yet: 0 soldiers

    engine::GameObject* node = engine::GameObject::Create("PeopleNum");
    auto* text = node->AddComponent<engine::TextMesh>();
    // The placeholder makes sure that the "0" below was written by the label and was not there
    // before.
    text->SetText("?");
    auto* label = node->AddComponent<PeopleNumUI>();
    label->TextNum = text;
    Frames(1);
    EXPECT_EQ(text->text(), "0");
    EXPECT_NEAR(node->transform()->localEulerAngles().x, 35, 1e-3);

    MessageCenter::SendMessage(MessageID::UPDATE_ROLE_NUMBER, 16);
    EXPECT_EQ(text->text(), "16");
    // Destruction takes effect with the next frame, so the listener count is read after it.
    engine::Destroy(node);
    Frames(1);
    EXPECT_EQ(MessageCenter::ListenerCount(MessageID::UPDATE_ROLE_NUMBER), 0u);
}

}  // namespace
