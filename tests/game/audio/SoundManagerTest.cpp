/*
 * Checks sound and music playback, their saved switches and the clips themselves without a real
 * audio device. The fixture puts in a memory store and a null audio backend and keeps plain
 * pointers to both, so tests can count plays and see what was saved. SoundManager is created and
 * initialised on the first call of Sound(), which lets a test prepare saved values beforehand.
 * Frames are advanced by hand where music or a delay needs time to pass.
 */
#include "game/audio/PlaySound.h"
#include "game/audio/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <optional>

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

namespace {

// Members are built before the constructor body runs, so the application and then Main exist
// before the backends go in. The manager needs all of them and is therefore left to Sound().
struct SoundTest : ::testing::Test {
    SoundTest() {
        auto store = std::make_unique<engine::MemoryPrefsBackend>();
        // Ownership moves to PlayerPrefs on the next line; this pointer is valid until the
        // destructor replaces the backend.
        prefs = store.get();
        PlayerPrefs::SetBackend(std::move(store));
        auto backend = std::make_unique<engine::NullAudioBackend>();
        audio = backend.get();
        engine::AudioSystem::Install(std::move(backend));
    }
    ~SoundTest() override {
        engine::AudioSystem::Install(nullptr);
        PlayerPrefs::SetBackend(nullptr);
    }
    // Initialises the manager once per test, so repeated calls, as in the loop over saved values,
    // do not set it up again.
    SoundManager& Sound() {
        SoundManager* sound = SoundManager::Instance();
        if (!initialised) sound->Initialize();
        initialised = true;
        return *sound;
    }

    engine::MemoryPrefsBackend* prefs = nullptr;
    engine::NullAudioBackend* audio = nullptr;
    engine::Application app;
    GameObject* main = GameObject::Create("Main");
    bool initialised = false;
};

}  // namespace

TEST_F(SoundTest, AFirstLaunchHasEffectsAndMusicOnAndWritesNothing) {
    SoundManager& sound = Sound();
    EXPECT_EQ(sound.gameObject()->name(), "SoundManager");
    EXPECT_EQ(sound.transform()->parent(), main->transform());
    const auto& children = sound.transform()->children();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0]->gameObject()->name(), "_soundSource");
    EXPECT_EQ(children[1]->gameObject()->name(), "_musicSource");
    EXPECT_EQ(children[2]->gameObject()->name(), "_soundLinearSource");
    EXPECT_TRUE(sound.SoundOn());
    EXPECT_TRUE(sound.MusicOn());
    EXPECT_FALSE(sound.SoundSource()->mute());
    // The switches are on by default without the defaults being saved.
    EXPECT_EQ(prefs->size(), 0u);
}

// Tries 1, 0, 2 and no value at all; the trace prints the last as -1.
TEST_F(SoundTest, SavedSwitchesReadOnOnlyFromOne) {
    for (const std::optional<int> stored : {std::optional<int>(1), std::optional<int>(0), std::optional<int>(2),
                                            std::optional<int>()}) {
        SCOPED_TRACE(stored ? *stored : -1);
        // Clears the previous round, or the round without a value would still find the 2.
        PlayerPrefs::DeleteAll();
        if (stored) {
            PlayerPrefs::SetInt("key_soundstate", *stored);
            PlayerPrefs::SetInt("key_musicstate", *stored);
        }
        SoundManager& sound = Sound();
        // Sound() initialises in the first round alone, so later rounds have to reload the
        // switches themselves.
        sound.LoadSoundState();
        sound.LoadMusicState();
        // A missing value and 1 mean on; 0 and 2 mean off.
        const bool on = !stored || *stored == 1;
        EXPECT_EQ(sound.SoundOn(), on);
        EXPECT_EQ(sound.MusicOn(), on);
        EXPECT_EQ(sound.SoundSource()->mute(), !on);
        EXPECT_EQ(sound.SoundLinearSource()->mute(), !on);
        EXPECT_EQ(sound.MusicSource()->mute(), !on);
    }
}

// Asking again for the music already playing does not restart it. Switching off mutes the source
// instead of stopping it, so switching on needs no new play and the count stays at 1.
TEST_F(SoundTest, TheMusicLoopsOnceAndKeepsRunningMutedWhileSwitchedOff) {
    SoundManager& sound = Sound();
    sound.PlayMusic("bgm");
    sound.PlayMusic("bgm");
    EXPECT_EQ(audio->PlayCount("bgm"), 1);
    EXPECT_TRUE(sound.MusicSource()->loop());
    EXPECT_TRUE(sound.MusicSource()->isPlaying());

    sound.SetMusicState(false);
    EXPECT_EQ(PlayerPrefs::GetInt("key_musicstate", -1), 0);
    EXPECT_TRUE(sound.MusicSource()->mute());
    app.AdvanceSeconds(1);
    sound.SetMusicState(true);
    EXPECT_EQ(PlayerPrefs::GetInt("key_musicstate", -1), 1);
    EXPECT_FALSE(sound.MusicSource()->mute());
    EXPECT_TRUE(sound.MusicSource()->isPlaying());
    EXPECT_EQ(audio->PlayCount("bgm"), 1);
}

// Unlike music, an effect requested while switched off is never started, so it cannot become
// audible later. Both ways of naming the effect, by string and by clip, are covered.
TEST_F(SoundTest, EffectsPlayOverEachOtherAndNotAtAllWhileSwitchedOff) {
    SoundManager& sound = Sound();
    sound.PlayOneShot("hit", 1);
    sound.PlayOneShot("hit", 1);
    EXPECT_EQ(audio->PlayCount("hit"), 2);

    sound.SetSoundState(false);
    EXPECT_EQ(PlayerPrefs::GetInt("key_soundstate", -1), 0);
    sound.PlayOneShot("hit", 1);
    sound.PlayOneShot(engine::Resources::Load<engine::AudioClip>("Sounds/ButtonSound"));
    EXPECT_EQ(audio->PlayCount("hit"), 2);
    EXPECT_EQ(audio->PlayCount("ButtonSound"), 0);
}

// An empty name passes silently, while an unknown one logs the path that was tried, with the
// Sounds folder in front. Missing music also leaves the source without a clip.
TEST_F(SoundTest, EmptyNamesAreIgnoredAndAMissingClipIsAnErrorThatPlaysNothing) {
    SoundManager& sound = Sound();
    LogCapture log;
    sound.PlayOneShot("", 1);
    sound.PlayMusic("");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    sound.PlayOneShot("NoSuchClip", 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sounds/NoSuchClip"));
    sound.PlayMusic("NoSuchMusic");
    EXPECT_EQ(sound.MusicSource()->clip(), nullptr);
    EXPECT_TRUE(audio->voices().empty());
}

TEST_F(SoundTest, EveryClipTheGameNamesIsInTheSoundsFolder) {
    for (const char* name : {"bgm", "ButtonSound", "CoinClaim", "GameWin", "GameFail", "Shine Collect", "hit",
                             "Shot_Pistol", "Shot_Rifle", "Shot_Shotgun", "Shot_Minigun", "Shot_Laser", "Shot_Flame",
                             "Shot_Cannon", "Shot_Magic", "GateEnter", "Merge", "SoldierJoin", "SoldierDie",
                             "ZombieDie", "BlockShatter"}) {
        SCOPED_TRACE(name);
        const auto clip = engine::Resources::Load<engine::AudioClip>(std::string("Sounds/") + name);
        // Ends the test at the first missing clip, because the next line dereferences it.
        ASSERT_NE(clip, nullptr);
        // A clip that loads but holds next to no sound fails here.
        EXPECT_GT(engine::ProbeClipLength(clip->bytes), 0.03f);
    }
    EXPECT_GE(engine::ProbeClipLength(engine::Resources::Load<engine::AudioClip>("Sounds/bgm")->bytes), 8.0f);
}

TEST_F(SoundTest, APlaySoundNodePlaysItsClipAfterItsDelay) {
    Sound();
    GameObject* pop = GameObject::Create("Pop");
    // The node is inactive while the component is added and filled in, so the delay starts with
    // the clip and time already set.
    pop->SetActive(false);
    auto* player = pop->AddComponent<PlaySound>();
    player->mAudioClip = engine::Resources::Load<engine::AudioClip>("Sounds/Merge");
    player->mdelayTime = 0.5f;
    pop->SetActive(true);
    app.AdvanceSeconds(0.4f);
    EXPECT_EQ(audio->PlayCount("Merge"), 0);
    // 0.4 and 0.2 seconds make 0.6, just past the delay of 0.5.
    app.AdvanceSeconds(0.2f);
    EXPECT_EQ(audio->PlayCount("Merge"), 1);
}
