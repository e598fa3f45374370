// The backend of headless runs and tests: plays nothing, records every request, and keeps each
// voice "playing" for the clip's length in unscaled time (looped voices until stopped; clips of
// unknown length for one frame), so game code that waits on sounds behaves as with a device.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <string>
#include <vector>

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    struct Voice {
        VoiceId id = 0;
        std::string clip;
        bool loop = false;
        bool oneShot = false;
        float volume = 1;
        bool stopped = false;
        float startTime = 0;
        int startFrame = 0;
        float length = 0;
    };

    VoiceId Start(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    void SetPaused(bool paused) override { paused_ = paused; }
    void Release(AudioClip& clip) override;
    std::string_view Name() const override { return "null"; }

    /// Records kept before finished voices are forgotten.
    static constexpr std::size_t kMaxRecords = 4096;

    // Room for every record at once, so that a long headless run never grows the list.
    NullAudioBackend() { voices_.reserve(kMaxRecords); }
    /// Every voice started so far, in order (finished ones forgotten past kMaxRecords).
    [[nodiscard]] const std::vector<Voice>& voices() const { return voices_; }
    [[nodiscard]] const Voice* Find(VoiceId voice) const;
    /// How many times a clip of this name was started.
    [[nodiscard]] int PlayCount(std::string_view clipName) const;
    [[nodiscard]] float masterVolume() const { return masterVolume_; }
    [[nodiscard]] bool paused() const { return paused_; }

private:
    Voice* FindMutable(VoiceId voice);

    std::vector<Voice> voices_;
    float masterVolume_ = 1;
    bool paused_ = false;
};

}  // namespace engine
