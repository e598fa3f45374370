// What plays sound: voices started from clips, each with its own volume, plus a master volume
// and a global pause. The SDL2_mixer backend plays through the sound device; the null backend
// plays nothing but records every request and keeps time, so headless runs behave the same.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class AudioClip;

/// One playing sound; 0 is "no voice". Ids are never reused, even across backends.
using VoiceId = std::uint32_t;

struct VoiceRequest {
    AudioClip* clip = nullptr;
    bool loop = false;
    /// Effective volume 0..1 (the source's volume, zero while muted).
    float volume = 1;
    /// Fire-and-forget overlapping effect rather than the source's own clip.
    bool oneShot = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts a voice; 0 when the clip cannot be played (the backend logs why, once per clip).
    [[nodiscard]] virtual VoiceId Start(const VoiceRequest& request) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    [[nodiscard]] virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetPaused(bool paused) = 0;
    /// Stops the voices that play `clip` and frees its decoded data.
    virtual void Release(AudioClip& clip) = 0;
    [[nodiscard]] virtual std::string_view Name() const = 0;

protected:
    [[nodiscard]] static VoiceId NextVoiceId();
};

}  // namespace engine
