/*
 * Owns the process's single backend in a function-local static, built as the null backend on first
 * use, so Backend() works before any Install.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {

namespace {
std::unique_ptr<AudioBackend>& Slot() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    return backend;
}
}  // namespace

VoiceId AudioBackend::NextVoiceId() {
    static VoiceId next = 0;
    // Incrementing first makes the first id 1, leaving 0 for "no voice".
    return ++next;
}

AudioBackend& AudioSystem::Backend() { return *Slot(); }

void AudioSystem::Install(std::unique_ptr<AudioBackend> backend) {
    Slot() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    Slot()->SetMasterVolume(AudioListener::volume());
    Slot()->SetPaused(AudioListener::paused());
}

}  // namespace engine
