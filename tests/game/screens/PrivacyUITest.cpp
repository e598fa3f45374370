/*
 * Taps through the privacy notice and checks what each answer leaves behind: whether the notice is
 * still showing, whether consent is in the player data and the stored preferences, and whether the
 * app was asked to quit. Every test starts with an empty in-memory store and the notice already
 * shown.
 */
#include "game/ui/ViewTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/persistence/PlayerData.h"
#include "game/ui/UIManager.h"

#include <string>

namespace {

using engine::GameObject;
using engine::PlayerPrefs;

class Privacy : public viewtest::ViewFixture {
protected:
    Privacy() {
        // The empty store goes in before Initialize, so that the player data cannot pick up
        // consent saved by an earlier test.
        PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
        PlayerData::Instance().Initialize();
        UIManager::Instance().ShowGameUI("PrivacyUI");
        Frames(1);
    }
    ~Privacy() override { PlayerPrefs::SetBackend(nullptr); }

    // Gives null for a missing child, but the view itself must already have been created.
    static GameObject* Node(const std::string& path) {
        engine::Transform* node = GameObject::Find("/UIRoot/MiddleCanvas/PrivacyUI")->transform()->Find(path);
        return node ? node->gameObject() : nullptr;
    }
    static bool Showing() { return UIManager::Instance().IsTheUIShowing("PrivacyUI"); }
};

TEST_F(Privacy, AgreeingClosesTheNoticeAndSavesTheConsent) {
    ASSERT_NE(Node("BG/BtnSure/Text"), nullptr);
    EXPECT_EQ(Node("BG/BtnSure/Text")->GetComponent<engine::ui::Text>()->text(), "同意");
    EXPECT_EQ(Node("BG/BtnClose/Text")->GetComponent<engine::ui::Text>()->text(), "不同意");
    EXPECT_FALSE(PlayerData::Instance().PrivacyState.GetValue());

    Tap("/UIRoot/MiddleCanvas/PrivacyUI/BG/BtnSure");
    EXPECT_FALSE(Showing());
    EXPECT_TRUE(PlayerData::Instance().PrivacyState.GetValue());
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("PrivacyState", -1), 1);
    EXPECT_FALSE(app.quitRequested());
}

TEST_F(Privacy, RefusingQuitsWithoutConsentAndTheLinkChangesNothing) {
    Tap("/UIRoot/MiddleCanvas/PrivacyUI/BG/Tip/BtnUrl");
    EXPECT_TRUE(Showing());
    EXPECT_FALSE(app.quitRequested());

    Tap("/UIRoot/MiddleCanvas/PrivacyUI/BG/BtnClose");
    EXPECT_TRUE(app.quitRequested());
    EXPECT_FALSE(PlayerData::Instance().PrivacyState.GetValue());
    // Refusing leaves no key at all, not a stored "no".
    EXPECT_FALSE(PlayerPrefs::HasKey("PrivacyState"));
}

TEST_F(Privacy, EveryShowingStartsWithTheFullTextFolded) {
    GameObject* content = Node("BG/PrivacyContent");
    ASSERT_NE(content, nullptr);
    EXPECT_FALSE(content->activeSelf());
    UIManager::Instance().CloseGameUI("PrivacyUI");
    // Unfolding the text while the view is closed gives the next showing something to fold;
    // otherwise the last check would pass without any work done.
    content->SetActive(true);
    UIManager::Instance().ShowGameUI("PrivacyUI");
    EXPECT_FALSE(content->activeSelf());
}

}  // namespace
