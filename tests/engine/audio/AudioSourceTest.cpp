/*
 * Checks AudioSource and AudioListener against a NullAudioBackend, which keeps a list of voices
 * that the tests can read. The fixture installs the backend before any source exists. A source's
 * calls then show up as voices with a clip, a volume and a loop flag, and advancing the
 * application moves time on so that clips can end by their length.
 */
#include "WavFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_audio::MakeToneClip;

namespace {

struct AudioSourceTest : ::testing::Test {
    AudioSourceTest() {
        auto backend = std::make_unique<NullAudioBackend>();
        // The raw pointer is taken before the move, because AudioSystem then owns the backend. It
        // may be used only while that backend stays installed.
        null = backend.get();
        AudioSystem::Install(std::move(backend));
    }
    ~AudioSourceTest() override {
        // Pause and volume are static and would otherwise carry over to later tests; one test here
        // leaves them at paused and 0.25.
        AudioListener::SetPaused(false);
        AudioListener::SetVolume(1);
        AudioSystem::Install(nullptr);
    }
    // The object stays inactive until the clip, loop and playOnAwake are set. On an active object
    // the source would wake as soon as it was added, before it had a clip to play.
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool loop, bool playOnAwake) {
        auto* object = GameObject::Create("speaker");
        object->SetActive(false);
        auto* source = object->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        source->SetLoop(loop);
        source->playOnAwake = playOnAwake;
        object->SetActive(true);
        return source;
    }

    Application app;
    NullAudioBackend* null = nullptr;
};

}  // namespace

TEST(AudioClip, LengthIsReadFromTheWavHeader) {
    EXPECT_NEAR(ProbeClipLength(MakeToneClip("tone", 0.5f)->bytes), 0.5f, 1e-3f);
    // Data without a WAV header gives a length of 0 instead of an error.
    EXPECT_EQ(ProbeClipLength({'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o', '!', '!', '!'}), 0.0f);
}

TEST_F(AudioSourceTest, LoopingMusicPlaysOnAwakeAndKeepsPlayingWhileMuted) {
    AudioSource* music = MakeSource(MakeToneClip("bgm", 0.2f), true, true);
    ASSERT_EQ(null->PlayCount("bgm"), 1);
    EXPECT_TRUE(null->voices().back().loop);
    // One second is five times the length of the clip, so it can still be playing only because it
    // loops.
    app.AdvanceSeconds(1);
    EXPECT_TRUE(music->isPlaying());

    music->SetMute(true);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(null->voices().back().volume, 0.0f);
    music->SetMute(false);
    EXPECT_EQ(null->voices().back().volume, 1.0f);
    EXPECT_EQ(null->PlayCount("bgm"), 1) << "unmuting continues the music, it does not restart it";

    music->gameObject()->SetActive(false);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndAfterTheirLength) {
    // The source has no clip of its own, since PlayOneShot is handed one with each call.
    AudioSource* effects = MakeSource(nullptr, false, false);
    auto hit = MakeToneClip("hit", 0.25f);
    effects->PlayOneShot(hit);
    // Three frames are 0.05 s, well inside the 0.25 s clip, so the two shots overlap.
    app.Advance(3);
    effects->PlayOneShot(hit, 0.5f);
    ASSERT_EQ(null->PlayCount("hit"), 2);
    const auto& first = null->voices()[0];
    const auto& second = null->voices()[1];
    EXPECT_TRUE(first.oneShot);
    EXPECT_EQ(second.volume, 0.5f);
    EXPECT_TRUE(null->IsPlaying(first.id));
    EXPECT_TRUE(null->IsPlaying(second.id));
    EXPECT_FALSE(effects->isPlaying()) << "one-shots are not the source's own clip";

    effects->SetMute(true);
    EXPECT_EQ(null->Find(second.id)->volume, 0.0f) << "muting silences one-shots that are sounding";
    app.AdvanceSeconds(0.3f);
    EXPECT_FALSE(null->IsPlaying(first.id));
    EXPECT_FALSE(null->IsPlaying(second.id));
}

TEST_F(AudioSourceTest, StopEndsTheClipAndTheOneShots) {
    // Both clips last 5 s and no time passes, so only Stop can have ended them.
    AudioSource* source = MakeSource(MakeToneClip("engine", 5), false, false);
    source->Play();
    source->PlayOneShot(MakeToneClip("shot", 5));
    ASSERT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // The source's isPlaying does not cover one-shots, so the voices are checked one by one.
    for (const auto& voice : null->voices()) EXPECT_FALSE(null->IsPlaying(voice.id)) << voice.clip;
}

TEST_F(AudioSourceTest, ListenerVolumeAndPauseReachTheBackend) {
    AudioListener::SetVolume(0.25f);
    AudioListener::SetPaused(true);
    EXPECT_EQ(null->masterVolume(), 0.25f);
    EXPECT_TRUE(null->paused());
    // A backend installed later picks up the listener's state.
    auto fresh = std::make_unique<NullAudioBackend>();
    // Once this backend is installed the fixture's null pointer may be stale, so the checks below
    // use only this one.
    NullAudioBackend* freshPtr = fresh.get();
    AudioSystem::Install(std::move(fresh));
    EXPECT_EQ(freshPtr->masterVolume(), 0.25f);
    EXPECT_TRUE(freshPtr->paused());
}
