/*
 * Tests the settings pop-up by tapping its buttons and comparing what it shows with the sound and
 * vibration managers and with the saved preferences. The fixture puts a memory store, a null audio
 * backend and a noting SDK in place. A test then stores the switches it needs, starts the
 * managers, which read them, and opens the view. The last test follows the close instead and
 * checks when the interstitial is requested.
 */
#include "game/ui/ViewTestFixture.h"
#include "game/screens/ScreenTestSupport.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibratorTool.h"
#include "game/sdk/BaseSdk.h"
#include "game/sdk/KivoSdk.h"
#include "game/ui/UIManager.h"


#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::PlayerPrefs;

/// Interstitials are always ready; each request is noted with whether the settings were still
/// on screen at that moment. The notes live in the SDK, which may outlast the test's fixture.
class InterstitialSdk : public Kivo::BaseSdk {
public:
    void OnCreate() override {}
    void InitSdk(Kivo::SdkCallback success, Kivo::SdkFailCallback) override { success(); }
    void Login(Kivo::SdkCallback success, Kivo::SdkFailCallback) override { success(); }
    bool HasInters() override { return true; }
    // Whether the view shows is read inside the request, because by the time a test looks at the
    // list the pop-up may be gone. The callback is not called, so nothing that waits for the
    // interstitial to end runs here.
    void ShowInters(const std::string& scene, Kivo::SdkCallback) override {
        requests.push_back(scene + (UIManager::Instance().IsTheUIShowing("SettingUI") ? " while closing" : " after closing"));
    }
    std::vector<std::string> requests;
};

class Settings : public viewtest::ViewFixture {
protected:
    Settings() {
        PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
        engine::AudioSystem::Install(std::make_unique<engine::NullAudioBackend>());
        auto sdk = std::make_unique<InterstitialSdk>();
        // Taken before the move: the list is a member of the SDK object, which keeps its address
        // when ownership passes on.
        interstitials = &sdk->requests;
        Kivo::KivoSdk::Instance().SetSdk(std::move(sdk));
        GameObject::Create("Main");
    }
    ~Settings() override {
        engine::AudioSystem::Install(nullptr);
        PlayerPrefs::SetBackend(nullptr);
    }

    /// The managers as the boot object makes them, reading the saved switches.
    void StartManagers() { SoundManager::Instance()->Initialize(); }
    /// A fresh start of the managers: the old ones go, the new ones read the store again.
    void RestartManagers() {
        // Both manager objects go, so no switch can survive in memory and the values seen
        // afterwards have to come from the store.
        engine::Destroy(SoundManager::Instance()->gameObject());
        engine::Destroy(VibratorTool::Instance()->gameObject());
        Frames(1);
        StartManagers();
    }
    void Open() {
        UIManager::Instance().ShowGameUI("SettingUI");
        Seconds(0.4f);  // the pop-up has grown to full size
    }
    // Call it after Open, since the view's root has to exist. A button also counts as hidden when
    // one of its parents is inactive.
    static bool Shown(const char* button) {
        engine::Transform* node = GameObject::Find("/UIRoot/TopCanvas/SettingUI")->transform()->Find(std::string("BG/") + button);
        EXPECT_NE(node, nullptr) << button;
        return node && node->gameObject()->activeInHierarchy();
    }
    void Press(const char* button) { Tap(std::string("/UIRoot/TopCanvas/SettingUI/BG/") + button); }

    screentest::SdkDataFolder dataFolder{"setting-test"};
    const std::vector<std::string>* interstitials = nullptr;
};

TEST_F(Settings, OneSoundPressInvertsEffectsAndMusicEachAndTheShownButtonFollowsTheEffects) {
    // Stored before the managers start, because they read the switches then. The two switches must
    // differ: if both were on, a press that set both to off would pass as well. Here on/off
    // becomes off/on, and the second press brings back on/off.
    PlayerPrefs::SetInt("key_musicstate", 0);
    StartManagers();
    SoundManager& sound = *SoundManager::Instance();
    ASSERT_TRUE(sound.SoundOn());
    ASSERT_FALSE(sound.MusicOn());
    Open();
    EXPECT_TRUE(Shown("Sound/SoundOff")) << "sound is on: the button that turns it off shows";
    EXPECT_FALSE(Shown("Sound/SoundOn"));

    Press("Sound/SoundOff");
    EXPECT_FALSE(sound.SoundOn());
    EXPECT_TRUE(sound.MusicOn()) << "each switch is inverted on its own, not set to one value";
    EXPECT_TRUE(Shown("Sound/SoundOn"));
    EXPECT_FALSE(Shown("Sound/SoundOff"));

    Press("Sound/SoundOn");
    EXPECT_TRUE(sound.SoundOn());
    EXPECT_FALSE(sound.MusicOn());
    EXPECT_TRUE(Shown("Sound/SoundOff"));
}

TEST_F(Settings, TheSwitchesAreSavedAndAFreshStartShowsThemAsLeft) {
    StartManagers();
    Open();
    EXPECT_TRUE(Shown("Vibration/VibrateOff")) << "vibration starts on";
    Press("Vibration/VibrateOff");
    EXPECT_FALSE(VibratorTool::Instance()->VibrateState());
    EXPECT_TRUE(Shown("Vibration/VibrateOn"));
    EXPECT_FALSE(Shown("Vibration/VibrateOff"));
    Press("Sound/SoundOff");
    UIManager::Instance().CloseGameUI("SettingUI");
    Seconds(0.4f);

    // The default of -1 tells a switch saved as off, 0, from one that was never saved.
    EXPECT_EQ(PlayerPrefs::GetInt("key_soundstate", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("key_musicstate", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("key_VibatorState", -1), 0);

    RestartManagers();
    EXPECT_FALSE(SoundManager::Instance()->SoundOn());
    EXPECT_FALSE(SoundManager::Instance()->MusicOn());
    EXPECT_FALSE(VibratorTool::Instance()->VibrateState());
    Open();
    EXPECT_TRUE(Shown("Sound/SoundOn"));
    EXPECT_FALSE(Shown("Sound/SoundOff"));
    EXPECT_TRUE(Shown("Vibration/VibrateOn"));
    EXPECT_FALSE(Shown("Vibration/VibrateOff"));

    Press("Vibration/VibrateOn");
    EXPECT_TRUE(VibratorTool::Instance()->VibrateState());
    EXPECT_EQ(PlayerPrefs::GetInt("key_VibatorState", -1), 1);
}

TEST_F(Settings, ClosingAsksForTheSettingsInterstitialOnceTheCloseHasBegun) {
    StartManagers();
    Open();
    EXPECT_TRUE(interstitials->empty()) << "opening asks for nothing";

    // No waiting follows the tap, so the next checks see the view during its closing animation,
    // which has ended 0.4 s later.
    Press("Close");
    EXPECT_EQ(*interstitials, std::vector<std::string>{"interstitial_setting while closing"});
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("SettingUI")) << "the pop-up is still shrinking";
    Seconds(0.4f);
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing("SettingUI"));

    // Any close asks, not only the close button: the request belongs to the close itself.
    Open();
    UIManager::Instance().CloseGameUI("SettingUI");
    Seconds(0.4f);
    EXPECT_EQ(interstitials->size(), 2u);
    EXPECT_EQ(interstitials->back(), "interstitial_setting while closing");
}

}  // namespace
