// The engine's seedable random numbers. A RandomStream turns a 32-bit seed into the same
// sequence of values on every platform: the bits come from std::mt19937, whose output the C++
// standard fixes, and every range below is our own arithmetic on those bits (the standard
// distributions differ between library implementations). `Random` is the engine-wide stream
// the game draws from; separate streams serve code that seeds a fresh generator per draw.
// CryptoSeed reads a seed from the operating system's cryptographic source.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <random>

namespace engine {

class RandomStream {
public:
    explicit RandomStream(std::uint32_t seed = 0) : bits_(seed) {}

    /// Restarts the sequence from `seed`.
    void InitState(std::uint32_t seed) { bits_.seed(seed); }
    /// Uniform integer in [minInclusive, maxExclusive); an empty range returns minInclusive
    /// and draws nothing.
    [[nodiscard]] int Range(int minInclusive, int maxExclusive);
    /// Uniform float between the bounds, both included (either order).
    [[nodiscard]] float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1], both ends included.
    [[nodiscard]] float value();
    /// Uniform point in the ball of radius 1.
    [[nodiscard]] Vector3 insideUnitSphere();
    /// Uniform point in the disc of radius 1.
    [[nodiscard]] Vector2 insideUnitCircle();
    /// Uniform direction: a point on the sphere of radius 1.
    [[nodiscard]] Vector3 onUnitSphere();

private:
    [[nodiscard]] std::uint32_t Next() { return static_cast<std::uint32_t>(bits_()); }
    /// Uniform in [-1, 1], in double so the rejection tests below round the same everywhere.
    [[nodiscard]] double Signed();

    std::mt19937 bits_;
};

/// The engine-wide stream. The app seeds it once at start-up (from --seed or CryptoSeed) and
/// logs the seed, so a run can be reproduced.
class Random {
public:
    static void InitState(std::uint32_t seed) { Stream().InitState(seed); }
    [[nodiscard]] static int Range(int minInclusive, int maxExclusive) { return Stream().Range(minInclusive, maxExclusive); }
    [[nodiscard]] static float Range(float minInclusive, float maxInclusive) { return Stream().Range(minInclusive, maxInclusive); }
    [[nodiscard]] static float value() { return Stream().value(); }
    [[nodiscard]] static Vector3 insideUnitSphere() { return Stream().insideUnitSphere(); }
    [[nodiscard]] static Vector2 insideUnitCircle() { return Stream().insideUnitCircle(); }
    [[nodiscard]] static Vector3 onUnitSphere() { return Stream().onUnitSphere(); }

private:
    static RandomStream& Stream();
};

/// A seed from the operating system's cryptographic source (getrandom). Throws
/// std::system_error naming getrandom when the source cannot be read.
[[nodiscard]] std::uint32_t CryptoSeed();

}  // namespace engine
