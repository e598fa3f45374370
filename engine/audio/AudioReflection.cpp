// What prefabs may set on a sound player: its clip by resource path and how it plays.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/TypeRegistry.h"

namespace engine {

void AudioSource::Reflect(TypeBuilder<AudioSource>& type) {
    type.Property("clip", &AudioSource::clip, &AudioSource::SetClip)
        .Property("loop", &AudioSource::loop, &AudioSource::SetLoop)
        .Property("mute", &AudioSource::mute, &AudioSource::SetMute)
        .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .Field("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace engine
