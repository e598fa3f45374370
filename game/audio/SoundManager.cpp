/*
 * Plays effects and music through child audio sources and applies two saved switches to them.
 * Initialize builds the sources, then reads the switches. SetSoundState and SetMusicState change
 * the flag, update the mute state and save, in that order, because the later steps read the flag.
 * The overloads that take a name load the clip and pass it to the overload that takes a clip.
 */
#include "game/audio/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TypeRegistry.h"
#include "game/core/AssetPath.h"
#include "game/core/ResourcesPath.h"

#include <string>

namespace {
bool ReadSwitch(std::string_view key) { return engine::PlayerPrefs::GetInt(key, 1) == 1; }
}  // namespace

void SoundManager::Initialize() {
    _soundSource = InstantiateSource("_soundSource");
    _musicSource = InstantiateSource("_musicSource");
    _soundLinearSource = InstantiateSource("_soundLinearSource");
    // Comes after the sources exist, because loading a switch also sets their mute state.
    LoadSoundState();
    LoadMusicState();
}

engine::AudioSource* SoundManager::InstantiateSource(std::string_view name) {
    auto* holder = engine::GameObject::Create(std::string(name), transform());
    auto* source = holder->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    return source;
}

void SoundManager::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip) {
    // With effects off a new one is dropped here; muting the source also silences those already
    // playing.
    if (!_soundOn || !clip) return;
    if (engine::AudioSource* source = _soundSource.Get()) source->PlayOneShot(clip);
}

void SoundManager::PlayOneShot(std::string_view name, int /*priority*/) {
    if (name.empty() || !_soundOn) return;
    // Buttons sound on every press: the clip is found without a path put together on the heap.
    PlayOneShot(engine::Resources::Load<engine::AudioClip>(AssetPath(ResourcesPath::SoundFolder, name)));
}

void SoundManager::PlayMusic(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = _musicSource.Get();
    if (!source) return;
    if (const auto& previous = source->clip()) previous->UnloadAudioData();
    source->SetLoop(true);
    source->SetClip(clip);
    // A null clip leaves the source without music and starts nothing.
    if (clip) source->Play();
}

void SoundManager::PlayMusic(std::string_view name) {
    if (name.empty()) return;
    engine::AudioSource* source = _musicSource.Get();
    // Looks at the name of the assigned clip, not at whether it is sounding, and runs before the
    // load, so a repeated request loads nothing.
    if (source && source->clip() && source->clip()->name == name) return;
    PlayMusic(engine::Resources::Load<engine::AudioClip>(ResourcesPath::GetSound(name)));
}

void SoundManager::SetSoundState(bool isOn) {
    _soundOn = isOn;
    SetSoundSourceState();
    SaveSoundState();
}

void SoundManager::SetMusicState(bool isOn) {
    _musicOn = isOn;
    SetMusicSourceState();
    SaveMusicState();
}

void SoundManager::LoadSoundState() {
    _soundOn = ReadSwitch(key_soundstate);
    SetSoundSourceState();
}

void SoundManager::LoadMusicState() {
    _musicOn = ReadSwitch(key_musicstate);
    SetMusicSourceState();
}

void SoundManager::SaveSoundState() { engine::PlayerPrefs::SetInt(key_soundstate, _soundOn ? 1 : 0); }

void SoundManager::SaveMusicState() { engine::PlayerPrefs::SetInt(key_musicstate, _musicOn ? 1 : 0); }

void SoundManager::SetSoundSourceState() {
    if (engine::AudioSource* source = _soundSource.Get()) source->SetMute(!_soundOn);
    if (engine::AudioSource* source = _soundLinearSource.Get()) source->SetMute(!_soundOn);
}

void SoundManager::SetMusicSourceState() {
    // Muting instead of stopping keeps the music running, so switching it back on does not start
    // the track over.
    if (engine::AudioSource* source = _musicSource.Get()) source->SetMute(!_musicOn);
}
