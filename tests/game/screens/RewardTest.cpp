/*
 * Shows the reward view for skins of a small shop table and checks icon sizing, equipping, closing
 * and an unknown id. The fixture builds a temporary asset root out of links to the real assets,
 * with the shop table alone replaced, and passes it to the base fixture before config, player data
 * and skins are initialised. The skin reaches the view through SetReward or as a show argument;
 * either way it is held in the static RewardUI::SkinID, which closing the view sets back to 0.
 */
#include "game/ui/ViewTestFixture.h"
#include "game/screens/ScreenTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UI.h"
#include "game/config/ConfigManger.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/SkinManager.h"
#include "game/screens/RewardUI.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Skins whose icons are sprites of different shapes: 128 × 128, 512 × 512, 580 × 72, 16 × 512.
constexpr std::string_view kShop = R"({"m_Datas": [
  {"ID": 901, "ShopType": 2, "Price": 0, "ShopTogType": 1, "Icon": "Icon_Ninja", "Model_Gun": "0", "Model_Player": "Role_A", "Des": "", "UnlockLevel": 0, "Number": 1},
  {"ID": 902, "ShopType": 2, "Price": 0, "ShopTogType": 1, "Icon": "roulette_wheel", "Model_Gun": "0", "Model_Player": "Role_B", "Des": "", "UnlockLevel": 0, "Number": 2},
  {"ID": 903, "ShopType": 2, "Price": 0, "ShopTogType": 1, "Icon": "bar_multiplier", "Model_Gun": "0", "Model_Player": "Role_C", "Des": "", "UnlockLevel": 0, "Number": 4},
  {"ID": 904, "ShopType": 2, "Price": 0, "ShopTogType": 0, "Icon": "bg_sky", "Model_Gun": "Gun_D", "Model_Player": "0", "Des": "", "UnlockLevel": 0, "Number": 1}
]})";

/// The game's assets with a shop table of the test's own.
fs::path AssetsWithTestShop() {
    // The process id in the directory name keeps test processes running side by side apart, and
    // lets the fixture's destructor work out the same path again.
    const fs::path real = CROWDRUNNER_ASSET_DIR;
    const fs::path dir = fs::temp_directory_path() / ("reward-test-assets-" + std::to_string(::getpid()));
    // Clears leftovers of an earlier process with the same id. remove_all deletes symbolic links
    // without following them, so the real assets stay.
    fs::remove_all(dir);
    fs::create_directories(dir / "Config");
    // Whole directories are linked, except Config: one file in it must differ, so it is a real
    // directory filled with links file by file.
    for (const auto& entry : fs::directory_iterator(real))
        if (entry.path().filename() != "Config") fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(real / "Config"))
        if (entry.path().filename() != "ShopData.json") fs::create_symlink(entry.path(), dir / "Config" / entry.path().filename());
    // The shop table was left out of the links above because writing through a link would
    // overwrite the real file.
    std::ofstream(dir / "Config/ShopData.json") << kShop;
    return dir;
}

const std::string kView = "/UIRoot/MiddleCanvas/RewardUI/";

/// A node of the view, shown or hidden.
engine::GameObject* Node(const std::string& path) { return screentest::ViewNode(kView, path); }

class Reward : public viewtest::ViewFixture {
protected:
    Reward() : viewtest::ViewFixture(AssetsWithTestShop()) {
        Config::ConfigManger::Instance().Initialize();
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
        PlayerData::Instance().Initialize();
        SkinManager::Instance().Initialize();
    }
    // The skin id, the store, the resource root and the config outlive the fixture, so each is put
    // back. The root must change before the config is initialised again, or the test's shop table
    // would be read once more.
    ~Reward() override {
        RewardUI::SkinID = 0;
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
        engine::Resources::SetRoot(CROWDRUNNER_ASSET_DIR);
        Config::ConfigManger::Instance().Initialize();
        // With an error code a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(fs::temp_directory_path() / ("reward-test-assets-" + std::to_string(::getpid())), ec);
    }

    engine::ui::Image* Icon() {
        return Node("Content/BG/Skin/SkinIcon")->GetComponent<engine::ui::Image>();
    }
};

TEST_F(Reward, TheTemplateSitsOnTheMiddleCanvasWithEveryNodeBound) {
    engine::LogCapture log;
    UIManager::Instance().ShowGameUI("RewardUI");
    Frames(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_NE(engine::GameObject::Find("/UIRoot/MiddleCanvas/RewardUI"), nullptr);
}

// The scale is 530 divided by the longer side, but at most 2. For 128 × 128 that would be about
// 4.14, so 2 applies; 580 × 72 shrinks to about 0.91, and 16 × 512 grows to about 1.04 by its
// height.
TEST_F(Reward, TheIconTakesItsNativeSizeScaledToFitAndAtMostDoubled) {
    struct Case {
        std::uint32_t id;
        float width, height, scale;
    };
    for (const Case c : {Case{901, 128, 128, 2}, Case{902, 512, 512, 530.0f / 512}, Case{903, 580, 72, 530.0f / 580},
                         Case{904, 16, 512, 530.0f / 512}}) {
        RewardUI::SetReward(c.id);
        UIManager::Instance().ShowGameUI("RewardUI");
        Frames(1);
        const engine::ui::RectTransform* rect = engine::ui::AsRect(Icon()->transform());
        // The rectangle keeps the sprite's own size; the fitting is done by the local scale alone.
        EXPECT_EQ(rect->sizeDelta(), engine::Vector2(c.width, c.height)) << c.id;
        EXPECT_FLOAT_EQ(Icon()->transform()->localScale().x, c.scale) << c.id;
        EXPECT_FLOAT_EQ(Icon()->transform()->localScale().y, c.scale) << c.id;
        UIManager::Instance().CloseGameUI("RewardUI");
        EXPECT_EQ(RewardUI::SkinID, 0u) << c.id;
    }
}

TEST_F(Reward, UseEquipsTheItemAndClosesWhileCloseOnlyCloses) {
    struct Case {
        const char* button;
        bool equipped;
    };
    // The close button has to come first: once the use button has equipped 901 it stays equipped,
    // and the check for "not equipped" could no longer hold.
    for (const Case c : {Case{"Content/BG/BtnClose", false}, Case{"Content/BG/BtnUse", true}}) {
        SkinManager::Instance().SetUnlock(901);
        // The way the sign-in hands over its skin: the id as the view's argument.
        UIManager::Instance().ShowGameUI("RewardUI", {std::any(std::uint32_t{901})});
        Frames(1);
        EXPECT_EQ(RewardUI::SkinID, 901u) << c.button;
        EXPECT_TRUE(Node("Content/BG/Skin")->activeSelf()) << c.button;
        Tap(kView + c.button);
        EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("RewardUI")) << c.button;
        EXPECT_EQ(SkinManager::Instance().IsEquip(901), c.equipped) << c.button;
        EXPECT_EQ(SkinManager::Instance().GetSkinData(1).Model_Player, c.equipped ? "Role_A" : SkinManager::Instance().GetDefaultData(1).Model_Player)
            << c.button;
        EXPECT_EQ(RewardUI::SkinID, 0u) << c.button;
        Seconds(0.6f);  // the buttons' cooldown
    }
}

TEST_F(Reward, AnItemOutsideTheShopIsReportedAndNothingIsShown) {
    engine::LogCapture log;
    // The test's table holds 901 to 904, so 777 has no record.
    RewardUI::SetReward(777);
    UIManager::Instance().ShowGameUI("RewardUI");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "777"));
    EXPECT_FALSE(Node("Content/BG/Skin")->activeSelf());
    // The view opened in spite of the unknown id, and its close button must still work.
    Tap(kView + "Content/BG/BtnClose");
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("RewardUI"));
}

}  // namespace
