/*
 * Boots the real Boot scene and follows the start from the first manager to the visible menu.
 * Loading the scene creates Main, which starts most managers at once; the level manager, the login
 * and the loading cover follow on the first frame, and the menu a few frames later. The tests
 * drive this by advancing frames one at a time, and observe it through the log, the windows shown,
 * the resource cache and a preferences store held in memory.
 */
#include "game/core/Main.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/GameADManager.h"
#include "game/audio/SoundManager.h"
#include "game/sdk/BaseSdk.h"
#include "game/sdk/KivoSdk.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using engine::LogCapture;

namespace {

/// A platform that never reports back from its start or its login.
class SilentSdk final : public Kivo::BaseSdk {
public:
    // The callbacks are dropped, so a start that waited for success or failure would wait forever.
    void OnCreate() override {}
    void InitSdk(Kivo::SdkCallback, Kivo::SdkFailCallback) override {}
    void Login(Kivo::SdkCallback, Kivo::SdkFailCallback) override {}
};

// Gives each test its own application and an empty in-memory save, so no stored progress changes
// the boot.
struct BootTest : ::testing::Test {
    BootTest() {
        auto store = std::make_unique<engine::MemoryPrefsBackend>();
        // Ownership moves to PlayerPrefs in the next statement, so the plain pointer is taken
        // first. It is valid until the destructor replaces the backend.
        prefs = store.get();
        engine::PlayerPrefs::SetBackend(std::move(store));
    }
    ~BootTest() override { engine::PlayerPrefs::SetBackend(nullptr); }

    /// Loads the boot scene: "Main" runs its creation handler here, the rest on the first frame.
    void LoadBoot() {
        // A failed ASSERT leaves only this function, not the test that called it. The settings are
        // loaded before the scene.
        ASSERT_TRUE(engine::LoadProjectSettings());
        ASSERT_TRUE(engine::SceneManager::Current().LoadScene("Boot"));
    }

    /// Frames run until the menu shows, at most `limit`; the level scene does not load before.
    int FramesUntilMenu(int limit) {
        int frames = 0;
        while (frames < limit && !UIManager::Instance().IsTheUIShowing("MenuUI")) {
            EXPECT_EQ(engine::SceneManager::Current().GetActiveScene().name, "Boot") << "frame " << frames;
            app.Advance(1);
            ++frames;
        }
        return frames;
    }

    engine::MemoryPrefsBackend* prefs = nullptr;
    engine::Application app;
};

// The menu's views are read behind the cover over the first frames; no frame builds much.
constexpr int kBootFrames = 12;

// Finds the first line whose text matches exactly. With no match it returns the number of lines,
// which is why the caller first checks that the index is below the size.
std::size_t IndexOf(const LogCapture& log, std::string_view text) {
    const auto& lines = log.Lines();
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const auto& line) { return line.text == text; });
    return static_cast<std::size_t>(found - lines.begin());
}

}  // namespace

// Checks the start in two stages: what has happened once the scene is loaded, then what the first
// and the following frames add.
TEST_F(BootTest, StartsTheManagersInOrderThenTheLevelTheSdkAndTheMusic) {
    // The capture has to exist before the scene loads, because the first six managers log during
    // loading.
    LogCapture log;
    // Any value other than 60 would do; it makes the later check prove that the boot set the rate.
    engine::Application::targetFrameRate = -1;
    LoadBoot();
    const std::vector<std::string> order{"Main: ConfigManger initialised",   "Main: SoundManager initialised",
                                         "Main: UIManager initialised",      "Main: PlayerData initialised",
                                         "Main: SkinManager initialised",    "Main: ScriptConfigManager initialised"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        ASSERT_LT(IndexOf(log, order[i]), log.Lines().size());
        if (i > 0) {
            EXPECT_LT(IndexOf(log, order[i - 1]), IndexOf(log, order[i]));
        }
    }
    // The level manager must not start during scene loading; its line appears after the first
    // frame.
    EXPECT_FALSE(log.Contains("Main: LevelManager initialised"));
    engine::GameObject* main = engine::GameObject::Find("/Main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(Main::Instance(), main->GetComponent<Main>());
    EXPECT_EQ(SoundManager::Instance()->transform()->parent(), main->transform());

    app.Advance(1);
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
    EXPECT_LT(IndexOf(log, "Main: ScriptConfigManager initialised"), IndexOf(log, "Main: LevelManager initialised"));
    EXPECT_LT(IndexOf(log, "Main: LevelManager initialised"), IndexOf(log, "登录成功"));
    ASSERT_NE(GameADManager::Instance(), nullptr);
    // The first frame shows the loading cover; the menu comes up under it a few frames later,
    // before the level scene is loaded.
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("LoadingUI"));
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("MenuUI"));
    EXPECT_TRUE(Main::Instance()->Booting());
    // One frame has already run, so a count above 1 means the menu comes up on the third frame at
    // the earliest.
    const int frames = FramesUntilMenu(kBootFrames);
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("MenuUI")) << "after " << frames << " frames";
    EXPECT_GT(frames, 1);
    EXPECT_FALSE(Main::Instance()->Booting());
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("LoadingUI"));
    engine::AudioSource* music = SoundManager::Instance()->MusicSource();
    ASSERT_NE(music->clip(), nullptr);
    EXPECT_EQ(music->clip()->name, "bgm");
    EXPECT_TRUE(music->isPlaying());
}

// Measures decoding by watching which pictures enter the resource cache from one frame to the
// next, and holds each frame to the pixel budget of Main.
TEST_F(BootTest, TheMenusPicturesAreDecodedAFewAFrameBehindTheCover) {
    LoadBoot();
    std::vector<std::string> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::Root() / "Image"))
        if (entry.path().extension() == ".png") pictures.push_back("Image/" + entry.path().stem().string());
    std::set<std::string> seen;
    // The pixels of the pictures decoded since the last call.
    const auto decoded = [&] {
        std::size_t pixels = 0;
        for (const std::string& picture : pictures) {
            // The cache is asked before Load is called, so the test never decodes a picture itself
            // and Load only returns what is already there. The set keeps a picture from being
            // counted in two frames.
            if (seen.count(picture) || !engine::Resources::IsCached<engine::Sprite>(picture)) continue;
            seen.insert(picture);
            const auto sprite = engine::Resources::Load<engine::Sprite>(picture);
            pixels += static_cast<std::size_t>(sprite->width) * static_cast<std::size_t>(sprite->height);
        }
        return pixels;
    };
    // The result is dropped on purpose: this marks the pictures decoded during scene loading as
    // seen, so they are not charged to the first frame.
    decoded();
    // The cover's two pictures come with the first frame.
    constexpr std::size_t kCoverPixels = 16 * 512 + 128 * 128;
    std::size_t total = 0;
    int frames = 0;
    while (frames < kBootFrames && !UIManager::Instance().IsTheUIShowing("MenuUI")) {
        app.Advance(1);
        const std::size_t pixels = decoded();
        EXPECT_LE(pixels, Main::kBootPixelsPerFrame + (frames == 0 ? kCoverPixels : 0)) << "frame " << frames + 1;
        total += pixels;
        ++frames;
    }
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("MenuUI"));
    // Read before the menu showed: more than one frame's worth.
    EXPECT_GT(total, Main::kBootPixelsPerFrame);
}

// Counts are compared with a starting value because the boot saves too. Pause, resume and quit add
// one save each, and the three ordinary frames in between add none.
TEST_F(BootTest, PausingResumingAndQuittingEachMakeTheSaveDurableOnce) {
    LoadBoot();
    // Past the boot: the level load's own save comes with the menu.
    FramesUntilMenu(kBootFrames);
    app.Advance(1);
    const int before = prefs->saveCount();
    app.SetPaused(true);
    EXPECT_EQ(prefs->saveCount(), before + 1);
    app.SetPaused(false);
    EXPECT_EQ(prefs->saveCount(), before + 2);
    app.Advance(3);
    EXPECT_EQ(prefs->saveCount(), before + 2);
    app.DeliverQuit();
    EXPECT_EQ(prefs->saveCount(), before + 3);
}

// The menu and the music must not depend on the login. Neither the success line nor the failure
// line may appear, which shows that the silent platform was really in use.
TEST_F(BootTest, TheMenuComesUpEvenWhenTheSdkNeverAnswers) {
    LoadBoot();
    // The platform is swapped after the scene has loaded but before the first frame, which is when
    // the login takes place.
    Kivo::KivoSdk::Instance().SetSdk(std::make_unique<SilentSdk>());
    LogCapture log;
    FramesUntilMenu(kBootFrames);
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("MenuUI"));
    EXPECT_FALSE(log.Contains("登录成功"));
    EXPECT_FALSE(log.Contains("登录失败"));
    EXPECT_EQ(SoundManager::Instance()->MusicSource()->clip()->name, "bgm");
}
