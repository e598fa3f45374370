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
    /// Owned by the audio backend; null until it has decoded the clip.
    std::shared_ptr<void> decoded;
};

}  // namespace engine
