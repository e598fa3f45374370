// The one audio backend of the process. It starts as the null backend; the app installs the
// SDL2_mixer backend when it opens a window.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>

namespace engine {

class AudioSystem {
public:
    [[nodiscard]] static AudioBackend& Backend();
    /// Replaces the backend (null restores the null backend) and applies the listener's volume
    /// and pause to it. Voices of the previous backend end with it.
    static void Install(std::unique_ptr<AudioBackend> backend);
};

}  // namespace engine
