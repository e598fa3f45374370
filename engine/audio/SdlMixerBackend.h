// Sound through SDL2_mixer: looping clips stream as the music (one at a time), everything else
// plays as decoded chunks on mixer channels, so one-shots overlap freely. A clip is decoded on
// its first play and the result cached in the clip.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>

namespace engine {

/// Opens the sound device; without one (or without SDL audio) logs one warning and returns the
/// null backend, so the game runs silently rather than not at all.
[[nodiscard]] std::unique_ptr<AudioBackend> CreateSdlMixerBackend();

}  // namespace engine
