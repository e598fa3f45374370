#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"

#include <cstring>

namespace engine {

void AudioClip::UnloadAudioData() {
    if (decoded) AudioSystem::Backend().Release(*this);
    decoded.reset();
}

namespace {

std::uint32_t ReadLe32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

float WavLength(const std::vector<std::uint8_t>& b) {
    std::uint32_t byteRate = 0;
    // Chunks follow the 12-byte RIFF header, each an id, a size and a body padded to even size.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = ReadLe32(&b[at + 4]);
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && at + 20 <= b.size()) byteRate = ReadLe32(&b[at + 16]);
        if (std::memcmp(&b[at], "data", 4) == 0)
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0.0f;
        at += 8 + size + (size & 1);
    }
    return 0;
}

float OggLength(const std::vector<std::uint8_t>& b) {
    // The Vorbis identification header in the first page holds the sample rate; the last page's
    // granule position is the total number of samples.
    const std::uint8_t* ident = nullptr;
    for (std::size_t i = 0; i + 16 <= b.size() && i < 512; ++i)
        if (b[i] == 1 && std::memcmp(&b[i + 1], "vorbis", 6) == 0) {
            ident = &b[i];
            break;
        }
    if (!ident) return 0;
    const std::uint32_t rate = ReadLe32(ident + 12);
    for (std::size_t i = b.size() >= 27 ? b.size() - 27 : 0;; --i) {
        if (std::memcmp(&b[i], "OggS", 4) == 0) {
            std::uint64_t granule = 0;
            for (int k = 7; k >= 0; --k) granule = granule << 8 | b[i + 6 + static_cast<std::size_t>(k)];
            return rate ? static_cast<float>(static_cast<double>(granule) / rate) : 0.0f;
        }
        if (i == 0) break;
    }
    return 0;
}

}  // namespace

float ProbeClipLength(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return WavLength(bytes);
    if (bytes.size() >= 27 && std::memcmp(bytes.data(), "OggS", 4) == 0) return OggLength(bytes);
    return 0;
}

}  // namespace engine
