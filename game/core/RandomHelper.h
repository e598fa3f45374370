// Random tools of the game: the seedable pseudo-random generator every draw goes through, the
// seed from the system's cryptographic source, and the weighted pick over IRandomObject records.
#pragma once

#include "game/core/IRandomObject.h"

#include <algorithm>
#include <climits>
#include <concepts>
#include <cstdint>
#include <optional>
#include <vector>

namespace Extend::RandomTool {

/// A small, fast, seedable generator (PCG32). Copies continue the same sequence independently.
class Random {
public:
    explicit Random(std::uint32_t seed);

    /// The next 32 random bits.
    [[nodiscard]] std::uint32_t NextUInt();
    /// An integer in [minInclusive, maxExclusive); `minInclusive` when the range is empty.
    [[nodiscard]] int Next(int minInclusive, int maxExclusive);
    /// A float in [min, max], both ends included.
    [[nodiscard]] float Range(float min, float max);

private:
    std::uint64_t state_ = 0;
};

class RandomHelper {
public:
    /// Four bytes from the system's cryptographic source (getrandom), read as a little-endian
    /// signed integer. After UseReproducibleSeeds(seed) the seeds come from a generator seeded
    /// with `seed` instead, so that a seeded run of the game repeats exactly.
    [[nodiscard]] static int GetRandomSeed();
    /// A seed makes GetRandomSeed reproducible; nullopt returns it to the system source.
    static void UseReproducibleSeeds(std::optional<std::uint32_t> seed);

    /// Picks one record with probability Weight / sum of weights, drawing from the shared
    /// generator (CommonFunction::Random). When no record has a positive weight the last one
    /// is returned; null only for an empty list.
    template <std::derived_from<IRandomObject> T>
    [[nodiscard]] static const T* GetRandomOne_TrueRatio(const std::vector<T>& list) {
        if (list.empty()) return nullptr;
        long long total = 0;
        for (const T& item : list) total += std::max(item.Weight, 0);
        long long r = total > 0 ? DrawBelow(static_cast<int>(std::min<long long>(total, INT_MAX))) : 0;
        for (const T& item : list) {
            if (r < item.Weight) return &item;
            r -= std::max(item.Weight, 0);
        }
        return &list.back();
    }

private:
    /// An integer in [0, total) from the shared generator.
    static int DrawBelow(int total);
};

}  // namespace Extend::RandomTool
