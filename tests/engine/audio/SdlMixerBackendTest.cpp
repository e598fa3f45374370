/*
 * Plays clips made in memory through the SDL2_mixer backend and checks decoding, caching, release
 * and error logging. The fixture installs the backend before each test and skips the test when no
 * device can be opened. Sources are driven as in the game, and the clip's decoded data shows what
 * the backend did.
 */
#include "WavFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;
using testing_audio::MakeToneClip;

namespace {
struct SdlMixerBackendTest : ::testing::Test {
    // This is done in SetUp and not in the constructor, because a skip here also keeps the test
    // body from running.
    void SetUp() override {
        // The dummy driver plays into nothing, so the test needs no sound card; a driver the
        // caller chose is kept.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        AudioSystem::Install(CreateSdlMixerBackend());
        if (AudioSystem::Backend().Name() != "SDL2_mixer")
            GTEST_SKIP() << "SDL2_mixer could not open a device (SDL_AUDIODRIVER=dummy provides one)";
    }
    // Runs before the members are destroyed, so the backend is removed while the application still
    // exists.
    void TearDown() override { AudioSystem::Install(nullptr); }
    Application app;
};
}  // namespace

TEST_F(SdlMixerBackendTest, DecodesOnFirstPlayCachesAndOverlapsOneShots) {
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    auto hit = MakeToneClip("hit", 2);
    source->PlayOneShot(hit);
    ASSERT_NE(hit->decoded, nullptr);
    const void* cached = hit->decoded.get();
    source->PlayOneShot(hit);
    // The same address after the second play shows that the decoded data was reused, not decoded
    // again.
    EXPECT_EQ(hit->decoded.get(), cached);
    EXPECT_NEAR(hit->length, 2.0f, 0.01f);

    auto music = MakeToneClip("bgm", 1);
    source->SetClip(music);
    source->SetLoop(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->SetMute(true);
    EXPECT_TRUE(source->isPlaying());
    // The music is looping, so it would not end by itself. Unloading has to end its voice as well
    // as drop the decoded data that the voice plays from.
    music->UnloadAudioData();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(music->decoded, nullptr);
}

TEST_F(SdlMixerBackendTest, UndecodableClipLogsItsNameOnce) {
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    auto broken = std::make_shared<AudioClip>();
    broken->name = "broken";
    // The bytes begin like a RIFF file, but the form type is not WAVE and no sound data follows,
    // so decoding fails.
    broken->bytes = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'J', 'U', 'N', 'K'};
    LogCapture log;
    source->PlayOneShot(broken);
    source->PlayOneShot(broken);
    // Two plays give one error, so a broken clip that is played often does not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'broken'"));
}
