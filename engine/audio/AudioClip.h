// A sound clip as loaded from disk: the encoded file (WAV or OGG). The audio backend decodes it
// the first time it plays it and keeps the decoded form in `decoded`.
#pragma once

#include "engine/resources/Resources.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip final : public Asset {
public:
    std::string name;                 // file name without folder and extension
    std::vector<std::uint8_t> bytes;  // the encoded file
    /// Seconds; 0 until known (read from the file header on first play).
    float length = 0;
    /// Owned by the audio backend; null until it has decoded the clip.
    std::shared_ptr<void> decoded;

    /// Drops the decoded audio (stopping whatever plays it); the next play decodes again.
    void UnloadAudioData();
};

/// Length in seconds read from a WAV or Ogg Vorbis header; 0 when the format is not recognised.
[[nodiscard]] float ProbeClipLength(const std::vector<std::uint8_t>& bytes);

}  // namespace engine
