/*
 * Stores each setting in a static before forwarding it, so AudioSystem::Install can apply both to
 * a later backend.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace engine {

void AudioListener::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioSystem::Backend().SetMasterVolume(volume_);
}

void AudioListener::SetPaused(bool paused) {
    paused_ = paused;
    AudioSystem::Backend().SetPaused(paused);
}

}  // namespace engine
