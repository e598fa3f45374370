#include "engine/core/Random.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <system_error>

namespace engine {

int RandomStream::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-and-reject: the high half of bits × span is uniform in [0, span) once
    // the few low halves that would bias it are redrawn.
    std::uint64_t product = std::uint64_t{Next()} * span;
    if (static_cast<std::uint32_t>(product) < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(product) < threshold) product = std::uint64_t{Next()} * span;
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(product >> 32));
}

float RandomStream::value() {
    // 24 bits fill a float's significand exactly, and dividing by 2^24 - 1 reaches 1 itself.
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    const double t = value();
    const double result = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t;
    // Rounding to float may step one ulp past a bound; the bounds are promised.
    return std::clamp(static_cast<float>(result), std::min(minInclusive, maxInclusive),
                      std::max(minInclusive, maxInclusive));
}

double RandomStream::Signed() { return 2.0 * value() - 1.0; }

Vector3 RandomStream::insideUnitSphere() {
    for (;;) {
        const double x = Signed(), y = Signed(), z = Signed();
        if (x * x + y * y + z * z <= 1.0)
            return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
}

Vector2 RandomStream::insideUnitCircle() {
    for (;;) {
        const double x = Signed(), y = Signed();
        if (x * x + y * y <= 1.0) return {static_cast<float>(x), static_cast<float>(y)};
    }
}

Vector3 RandomStream::onUnitSphere() {
    for (;;) {
        const double x = Signed(), y = Signed(), z = Signed();
        const double lengthSquared = x * x + y * y + z * z;
        // Points very near the centre would give a direction dominated by rounding.
        if (lengthSquared > 1e-6 && lengthSquared <= 1.0) {
            const double length = std::sqrt(lengthSquared);
            return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length)};
        }
    }
}

RandomStream& Random::Stream() {
    static RandomStream stream;
    return stream;
}

std::uint32_t CryptoSeed() {
    unsigned char bytes[4];
    std::size_t filled = 0;
    while (filled < sizeof bytes) {
        const ssize_t n = getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "getrandom could not read the system's random source");
        }
        filled += static_cast<std::size_t>(n);
    }
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

}  // namespace engine
