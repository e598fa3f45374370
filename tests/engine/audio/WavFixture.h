// A tiny PCM WAV made in memory, so audio tests need no files.
#pragma once

#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace testing_audio {

inline void PutLe(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

/// A mono 16-bit sine tone of `seconds` at 22050 Hz.
inline std::shared_ptr<engine::AudioClip> MakeToneClip(std::string name, float seconds) {
    const std::uint32_t rate = 22050;
    const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::vector<std::uint8_t> b;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    PutLe(b, 36 + frames * 2, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(b, 16, 4);
    PutLe(b, 1, 2);         // PCM
    PutLe(b, 1, 2);         // mono
    PutLe(b, rate, 4);
    PutLe(b, rate * 2, 4);  // byte rate
    PutLe(b, 2, 2);         // block align
    PutLe(b, 16, 2);        // bits
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    PutLe(b, frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i)
        PutLe(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(static_cast<float>(i) * 0.05f))), 2);
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->bytes = std::move(b);
    return clip;
}

}  // namespace testing_audio
