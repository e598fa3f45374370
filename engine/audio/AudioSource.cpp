/*
 * Turns play, stop and volume calls into requests on the current backend, remembering one voice
 * for the source's own clip and a list for its one-shots. Volume and mute combine into one
 * effective value, sent when a voice starts and sent again to the remembered voices when either
 * changes.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace engine {

AudioSource::AudioSource() { oneShots_.reserve(8); }

// Clamped after scaling: volume 0.5 with scale 3 gives 1, not 1.5.
float AudioSource::EffectiveVolume(float scale) const { return mute_ ? 0.0f : std::clamp(volume_ * scale, 0.0f, 1.0f); }

void AudioSource::ApplyVolume() {
    AudioBackend& backend = AudioSystem::Backend();
    if (voice_) backend.SetVolume(voice_, EffectiveVolume());
    for (const OneShot& shot : oneShots_) backend.SetVolume(shot.voice, EffectiveVolume(shot.volumeScale));
}

void AudioSource::SetMute(bool mute) {
    if (mute_ == mute) return;
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::Play() {
    AudioBackend& backend = AudioSystem::Backend();
    if (voice_) backend.Stop(voice_);
    voice_ = 0;
    // The backend gets only a raw pointer, so this reference keeps the sounding clip alive if
    // SetClip replaces `clip_` meanwhile.
    playingClip_ = clip_;
    if (!clip_) return;
    voice_ = backend.Start({.clip = clip_.get(), .loop = loop_, .volume = EffectiveVolume(), .oneShot = false});
}

void AudioSource::Stop() {
    AudioBackend& backend = AudioSystem::Backend();
    if (voice_) backend.Stop(voice_);
    voice_ = 0;
    playingClip_.reset();
    for (const OneShot& shot : oneShots_) backend.Stop(shot.voice);
    oneShots_.clear();
}

void AudioSource::ForgetFinishedOneShots() {
    const AudioBackend& backend = AudioSystem::Backend();
    std::erase_if(oneShots_, [&](const OneShot& shot) { return !backend.IsPlaying(shot.voice); });
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    // Pruning before each new shot keeps finished effects, and the clips they hold, from piling
    // up.
    ForgetFinishedOneShots();
    const VoiceId voice =
        AudioSystem::Backend().Start({.clip = clip.get(), .loop = false, .volume = EffectiveVolume(volumeScale), .oneShot = true});
    if (voice) oneShots_.push_back({voice, volumeScale, std::move(clip)});
}

bool AudioSource::isPlaying() const { return voice_ && AudioSystem::Backend().IsPlaying(voice_); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
