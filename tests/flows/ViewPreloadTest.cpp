// The views' files and pictures read ahead of their first showing, through the real boot scene:
// not while a level is being built, but on the menu, so that the first settlement finds every
// picture it names already read.
#include "engine/render/Sprite.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/LoadLevelScene.h"
#include "game/ui/UIManager.h"
#include "support/BootedGame.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Pictures only the settlement names (no view of the menu or the level uses them).
constexpr std::string_view kSettlementPictures[] = {"Image/dial_multiplier", "Image/needle", "Image/icon_trophy"};

}  // namespace

TEST(ViewPreload, TheSettlementsFileAndPicturesAreReadOnTheMenuNotWhileTheLevelIsBuilt) {
    testsupport::BootedGame game;
    ASSERT_TRUE(game.Booted());
    ASSERT_TRUE(game.RunUntil([] { return LoadLevelScene::Instance().Step() == "pools"; }, 20));
    for (const std::string_view picture : kSettlementPictures)
        EXPECT_FALSE(engine::Resources::IsCached<engine::Sprite>(picture)) << picture << " read while the level was built";

    ASSERT_TRUE(game.RunUntil([] { return LevelController::Instance() && LevelManager::Instance().IsSceneReady() &&
                                          !UIManager::Instance().IsTheUIShowing("LoadingUI"); },
                              20));
    // A few seconds on the menu: one file or picture a frame.
    game.RunUntil([] { return false; }, 4);
    EXPECT_TRUE(engine::Resources::IsCached<engine::Prefab>("Prefabs/UI/GameOverUI"));
    for (const std::string_view picture : kSettlementPictures)
        EXPECT_TRUE(engine::Resources::IsCached<engine::Sprite>(picture)) << picture;
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("GameOverUI")) << "read ahead, not shown";

    // What was read ahead stays through the next level's load, which drops unused assets.
    LevelManager::Instance().ReStartGame();
    ASSERT_TRUE(game.RunUntil([] { return LevelController::Instance() && LevelManager::Instance().IsSceneReady() &&
                                          !UIManager::Instance().IsTheUIShowing("LoadingUI"); },
                              20));
    for (const std::string_view picture : kSettlementPictures)
        EXPECT_TRUE(engine::Resources::IsCached<engine::Sprite>(picture)) << picture;
}
