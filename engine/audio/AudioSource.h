// A sound player on a game object: its own clip (Play / Stop, optionally looping, e.g. music)
// and any number of overlapping one-shot effects. Muting silences what is playing without
// stopping it, so unmuting continues from where the sound has got to.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <memory>
#include <vector>

namespace engine {

class AudioClip;

class AudioSource final : public Component {
public:
    AudioSource();

    [[nodiscard]] const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// Takes effect on the next Play; the playing clip goes on.
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    [[nodiscard]] bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    [[nodiscard]] bool mute() const { return mute_; }
    void SetMute(bool mute);
    [[nodiscard]] float volume() const { return volume_; }
    void SetVolume(float volume);
    /// Plays the clip when the object becomes active.
    bool playOnAwake = true;

    /// Restarts the own clip from the beginning.
    void Play();
    /// Stops the own clip and every one-shot of this source.
    void Stop();
    /// Plays `clip` once over whatever this source is playing.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    /// The own clip is sounding (one-shots do not count).
    [[nodiscard]] bool isPlaying() const;

    static void Reflect(TypeBuilder<AudioSource>& type);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        VoiceId voice;
        float volumeScale;
        std::shared_ptr<AudioClip> clip;  // kept alive while it sounds
    };
    [[nodiscard]] float EffectiveVolume(float scale = 1) const;
    void ApplyVolume();
    void ForgetFinishedOneShots();

    std::shared_ptr<AudioClip> clip_, playingClip_;
    bool loop_ = false, mute_ = false;
    float volume_ = 1;
    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
