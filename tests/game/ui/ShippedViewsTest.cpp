#include "ViewTestFixture.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "game/core/MessageCenter.h"
#include "game/core/MessageID.h"
#include "game/ui/GameBaseUI.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

namespace {

class ShippedViews : public viewtest::ViewFixture {};

TEST_F(ShippedViews, EveryTemplateLoadsCleanlyOnItsCanvas) {
    struct Case {
        const char* name;
        const char* canvas;
    };
    for (const Case c : {Case{"HintUI", "TopCanvas"}, Case{"LoadingUI", "TopCanvas"}, Case{"LoadingAdUI", "TopCanvas"},
                         Case{"GameBaseUI", "MiddleCanvas"}}) {
        engine::LogCapture log;
        UIManager::Instance().ShowGameUI(c.name);
        Frames(1);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << c.name;
        EXPECT_NE(engine::GameObject::Find(std::string("/UIRoot/") + c.canvas + "/" + c.name), nullptr) << c.name;
    }
}

TEST_F(ShippedViews, OverlaysBlockTapsAndTheCoinBarDoesNot) {
    UIManager::Instance().ShowGameUI("GameBaseUI");
    engine::ui::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(engine::ui::EventSystem::TopmostAt({360, 640}), nullptr);
    EXPECT_EQ(engine::ui::EventSystem::TopmostAt({600, 1240}), nullptr);  // over the coins
    for (const char* overlay : {"LoadingUI", "LoadingAdUI"}) {
        UIManager::Instance().ShowGameUI(overlay);
        engine::ui::Canvas::ForceUpdateCanvases();
        EXPECT_NE(engine::ui::EventSystem::TopmostAt({360, 640}), nullptr) << overlay;
        UIManager::Instance().CloseGameUI(overlay);
    }
}

TEST_F(ShippedViews, TheCoinBarFollowsTheCoinsWhileItShows) {
    engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    UIManager::Instance().ShowGameUI("GameBaseUI");
    auto* label = engine::GameObject::Find("/UIRoot/MiddleCanvas/GameBaseUI/Top/Coin/CoinNum")->GetComponent<engine::ui::Text>();
    ASSERT_NE(GameBaseUI::TransCoin.Get(), nullptr);
    EXPECT_EQ(GameBaseUI::TransCoin->gameObject()->name(), "icon");
    MessageCenter::SendMessage(MessageID::UPDATE_COIN, 1288);
    EXPECT_EQ(label->text(), "1288");
    UIManager::Instance().CloseGameUI("GameBaseUI");
    MessageCenter::SendMessage(MessageID::UPDATE_COIN, 5);
    EXPECT_EQ(label->text(), "1288");
    EXPECT_EQ(MessageCenter::ListenerCount(MessageID::UPDATE_COIN), 0u);
}

}  // namespace
