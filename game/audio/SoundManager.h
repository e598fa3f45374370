// Everything the player hears: the looping music and the overlapping effects, with the player's
// effect and music switches saved in the preference store ("key_soundstate", "key_musicstate":
// 1 on, anything else off, never saved means on). This folder owns sound and vibration; it
// plays what callers name and does not decide when the game makes a sound.
#pragma once

#include "engine/audio/AudioSource.h"
#include "game/core/SceneSingleton.h"

#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
}  // namespace engine

class SoundManager : public SceneSingleton<SoundManager> {
public:
    static constexpr std::string_view key_soundstate = "key_soundstate";
    static constexpr std::string_view key_musicstate = "key_musicstate";

    /// Makes the three players ("_soundSource", "_musicSource", "_soundLinearSource") under
    /// this object and reads both switches.
    void Initialize() override;

    /// Plays `clip` once over the other effects; nothing while effects are off.
    void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip);
    /// Plays the clip "Sounds/<name>" once; an empty name is ignored. `priority` is unused.
    void PlayOneShot(std::string_view name, int priority = 1);
    /// Loops `clip` as the music, releasing the previous music's audio first. The music runs
    /// muted while the music switch is off.
    void PlayMusic(const std::shared_ptr<engine::AudioClip>& clip);
    /// Loops "Sounds/<name>"; the music already playing under that name is not restarted.
    void PlayMusic(std::string_view name);

    void SetSoundState(bool isOn);
    void SetMusicState(bool isOn);
    [[nodiscard]] bool SoundOn() const { return _soundOn; }
    [[nodiscard]] bool MusicOn() const { return _musicOn; }

    void LoadSoundState();
    void LoadMusicState();
    void SaveSoundState();
    void SaveMusicState();
    void SetSoundSourceState();
    void SetMusicSourceState();

    [[nodiscard]] engine::AudioSource* SoundSource() const { return _soundSource.Get(); }
    [[nodiscard]] engine::AudioSource* MusicSource() const { return _musicSource.Get(); }
    [[nodiscard]] engine::AudioSource* SoundLinearSource() const { return _soundLinearSource.Get(); }

private:
    engine::AudioSource* InstantiateSource(std::string_view name);

    bool _soundOn = true;
    bool _musicOn = true;
    engine::Ref<engine::AudioSource> _soundSource;
    engine::Ref<engine::AudioSource> _soundLinearSource;
    engine::Ref<engine::AudioSource> _musicSource;
};
