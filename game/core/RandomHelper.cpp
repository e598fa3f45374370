/*
 * Implements a PCG32 generator and supplies seeds. Next and Range draw through NextUInt, which
 * advances the 64-bit state. Seeds come from getrandom, with std::random_device as the fallback,
 * unless UseReproducibleSeeds has installed a seeded generator for GetRandomSeed to draw from.
 */
#include "game/core/RandomHelper.h"

#include "engine/core/Log.h"
#include "game/core/CommonFunction.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <random>

namespace Extend::RandomTool {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;

// Empty means that seeds come from the system.
std::optional<Random>& ReproducibleSeedSource() {
    static std::optional<Random> source;
    return source;
}

// getrandom only fails on kernels without it or when interrupted before any byte arrived.
bool FillFromSystem(std::array<unsigned char, 4>& bytes) {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // getrandom may deliver fewer bytes than asked, so each pass requests just the remainder.
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        filled += static_cast<std::size_t>(got);
    }
    return true;
}
}  // namespace

Random::Random(std::uint32_t seed) {
    // The PCG reference seeding: step once, add the seed, step again.
    (void)NextUInt();
    state_ += seed;
    (void)NextUInt();
}

std::uint32_t Random::NextUInt() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // Rotates right by the top five bits of the old state. The mask turns a shift by 32, undefined
    // in C++, into a shift by 0 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Next(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the span can exceed int: INT_MIN to INT_MAX gives 4294967295.
    const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-and-reject: unbiased for every range without a division per draw.
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * range;
    auto low = static_cast<std::uint32_t>(m);
    if (low < range) {
        // This is 2^32 mod range, the number of low words to reject. For range 6 it is 4, so low
        // values 0 to 3 are redrawn.
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt()) * range;
            low = static_cast<std::uint32_t>(m);
        }
    }
    // The high word is the offset from the minimum: a draw of 3000000000 with range 10 gives 6.
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(m >> 32));
}

float Random::Range(float min, float max) {
    // Dividing by 2^32 - 1 makes the largest draw exactly 1, so max itself can be returned.
    const double unit = static_cast<double>(NextUInt()) / 4294967295.0;
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

int RandomHelper::GetRandomSeed() {
    if (auto& source = ReproducibleSeedSource()) return static_cast<int>(source->NextUInt());
    std::array<unsigned char, 4> bytes{};
    if (!FillFromSystem(bytes)) {
        engine::Log::Warning("RandomHelper: getrandom failed ({}); seeding from std::random_device",
                             std::strerror(errno));
        std::random_device device;
        const std::uint32_t value = device();
        std::memcpy(bytes.data(), &value, bytes.size());
    }
    const std::uint32_t value = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
                                (static_cast<std::uint32_t>(bytes[2]) << 16) |
                                (static_cast<std::uint32_t>(bytes[3]) << 24);
    return static_cast<int>(value);
}

void RandomHelper::UseReproducibleSeeds(std::optional<std::uint32_t> seed) {
    auto& source = ReproducibleSeedSource();
    // Passing the same seed again restarts its sequence.
    if (seed) source.emplace(*seed);
    else source.reset();
}

int RandomHelper::DrawBelow(int total) { return CommonFunction::Random.Next(0, total); }

}  // namespace Extend::RandomTool
