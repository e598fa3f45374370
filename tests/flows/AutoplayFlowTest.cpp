// The autoplay bot from a fresh save through the real boot scene and screens, with and without
// the advertisements the game offers: it must win its first levels, press its way through the
// sign-in, upgrades, start offer, settlement and boxes, and leave no error behind.
#include "app/Autoplay.h"
#include "support/BootedGame.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/SkinManager.h"
#include "game/sdk/KivoSdk.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

class AutoplayFlow : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { ASSERT_TRUE(game.Booted()); }
    void TearDown() override { Kivo::KivoSdk::LOG_MODE = false; }

    testsupport::BootedGame game;
    engine::Application* application = &game.App();
};

TEST_P(AutoplayFlow, TheBotWinsThreeLevelsPressingThroughEveryScreen) {
    const bool watchAds = GetParam();
    // The test platform's developer lines tell which advertisements were played.
    Kivo::KivoSdk::LOG_MODE = true;
    engine::LogCapture log;
    app::Autoplay bot(3, watchAds);
    std::vector<std::string> lines;
    bot.Print = [&lines](const std::string& line) { lines.push_back(line); };
    bot.Attach(*application);
    application->Run(60 * 60 * 12);

    std::string errors;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error) errors += line.text + "\n";
    EXPECT_EQ(errors, "");
    ASSERT_TRUE(bot.Finished());
    ASSERT_EQ(bot.Results().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bot.Results()[i].level, i + 1);
        EXPECT_TRUE(bot.Results()[i].won) << app::Autoplay::LevelLine(bot.Results()[i]);
        EXPECT_GT(bot.Results()[i].coins, 0) << app::Autoplay::LevelLine(bot.Results()[i]);
    }
    // Between levels the bot may shop: each purchase is one line, and the item stays worn.
    std::vector<std::string> levels;
    for (const std::string& line : lines) {
        unsigned bought = 0, equipped = 0;
        if (std::sscanf(line.c_str(), "shop: bought %u, equipped %u", &bought, &equipped) == 2) {
            EXPECT_EQ(bought, equipped) << line;
            EXPECT_TRUE(SkinManager::Instance().IsEquip(equipped)) << line;
        } else {
            levels.push_back(line);
        }
    }
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[0].rfind("level 1: victory in ", 0), 0u) << levels[0];
    EXPECT_EQ(levels[3].rfind("autoplay: 3 levels played, 3 victories, 0 fails, last level 3", 0), 0u) << levels[3];

    PlayerData& player = PlayerData::Instance();
    EXPECT_EQ(player.GetSignDayIdx(), 1) << "the sign-in of the first day was claimed";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelID1"), 4) << "three wins, each settled through the boxes";
    EXPECT_GE(player.OpenBoxCount.GetValue(), 3) << "every win opens at least one box";
    // The upgrades are on the menu from the third level on.
    EXPECT_GT(player.FireRateLv.GetValue() + player.DamageLv.GetValue(), 2) << "the coins bought upgrades";
    EXPECT_EQ(log.Contains("[KivoTestSdk] ShowVideo"), watchAds);
}

TEST_F(AutoplayFlow, APressThatSomethingCoversStopsTheBotWithAnErrorNamingIt) {
    engine::LogCapture log;
    app::Autoplay bot(1, false);
    bot.Print = [](const std::string&) {};
    bot.Attach(*application);
    // A pop-up the bot knows nothing of, on the top canvas over the sign-in and the menu.
    application->Advance(1);
    UIManager::Instance().ShowGameUI("SettingUI");
    application->Run(60 * 60 * 2);

    EXPECT_TRUE(bot.Finished());
    EXPECT_TRUE(bot.Results().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "autoplay: cannot press SignInUI/Content/BtnOne"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is covered by SettingUI/Mask"));
}

INSTANTIATE_TEST_SUITE_P(Ads, AutoplayFlow, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "WatchingAds" : "PassingAdsBy"; });

}  // namespace
