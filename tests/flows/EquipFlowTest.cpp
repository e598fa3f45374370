// Equipment in the real game: what the shop equips, the soldiers of the level on screen wear at
// once, the soldiers of the next level wear too, and unequipping brings the default looks back.
#include "support/BootedGame.h"

#include "engine/core/GameObject.h"
#include "game/config/ConfigManger.h"
#include "game/crowd/RoleCom.h"
#include "game/crowd/RoleUnit.h"
#include "game/crowd/WeaponUnit.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/persistence/SkinManager.h"
#include "game/screens/ShopUI.h"
#include "game/sdk/KivoSdk.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

class Equip : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("equip-test-" + std::to_string(::getpid()));
        fs::create_directories(dataDir);
        Kivo::KivoSdk::SetPersistentDataPath(dataDir);
        game = std::make_unique<testsupport::BootedGame>(3);
        ASSERT_TRUE(game->Booted());
        ASSERT_TRUE(LevelReady());
    }
    void TearDown() override {
        game.reset();
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }

    bool LevelReady() {
        return game->RunUntil([] { return LevelController::Instance() && LevelManager::Instance().IsSceneReady(); }, 20);
    }
    /// The models and guns the number-1 soldiers of the level wear, crowd and neutral alike.
    static std::set<std::string> Looks() {
        std::set<std::string> looks;
        for (RoleUnit* soldier : engine::FindObjectsOfType<RoleUnit>()) {
            if (soldier->mNumber() != 1) continue;
            if (RoleCom* model = soldier->GetRoleCom()) looks.insert(model->gameObject()->name());
            if (WeaponUnit* gun = soldier->GetWeaponUnit()) looks.insert(gun->gameObject()->name());
        }
        return looks;
    }
    /// The shop's equip button, for the item selected there.
    void PressInShop(std::uint32_t id, bool equip) {
        UIManager::Instance().ShowGameUI("ShopUI");
        game->App().AdvanceSeconds(0.5f);
        auto* shop = static_cast<ShopUI*>(UIManager::Instance().GetUIByName("ShopUI"));
        ASSERT_NE(shop, nullptr);
        shop->OnChooseSkin(Config::ConfigManger::Instance().GetData<Config::ShopData>(id));
        if (equip) shop->BtnEvnt_BtnEquip();
        else shop->BtnEvnt_BtnUnload();
        UIManager::Instance().CloseGameUI("ShopUI");
        game->App().AdvanceSeconds(0.5f);
    }

    fs::path dataDir;
    std::unique_ptr<testsupport::BootedGame> game;
};

TEST_F(Equip, TheLevelOnScreenAndTheNextOneWearWhatIsEquipped) {
    ASSERT_EQ(Looks(), (std::set<std::string>{"Role_1", "Gun_1"}));
    SkinManager::Instance().SetUnlock(101);  // the golden pistol
    SkinManager::Instance().SetUnlock(201);  // the commando
    PressInShop(101, true);
    PressInShop(201, true);
    EXPECT_EQ(Looks(), (std::set<std::string>{"Role_Commando", "Gun_GoldPistol"}));

    LevelManager::Instance().ReStartGame();
    game->App().Advance(2);
    ASSERT_TRUE(LevelReady());
    EXPECT_EQ(Looks(), (std::set<std::string>{"Role_Commando", "Gun_GoldPistol"}));

    PressInShop(101, false);
    PressInShop(201, false);
    EXPECT_EQ(Looks(), (std::set<std::string>{"Role_1", "Gun_1"}));
}

}  // namespace
