// Internal to the physics world: finding the pairs of colliders whose bounds overlap and that
// may interact. The sweep-and-prune sorts bounds along the axis on which the colliders are
// spread most (the road's length, normally) and keeps that order from step to step, so a step
// costs little more than one pass. The all-pairs finder tests every pair; tests and the
// benchmark use it to check that both see exactly the same pairs.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine::phys {

enum EntryFlags : std::uint8_t {
    kEntryLive = 1,     // a collider taking part in this step
    kEntryBody = 2,     // attached to a rigid body (kinematic or dynamic)
    kEntryDynamic = 4,  // attached to a dynamic body
    kEntryTrigger = 8,
};

/// One collider as the pair finders see it; entries are indexed by collider slot.
struct BroadphaseEntry {
    Vector3 min{0, 0, 0}, max{0, 0, 0};
    std::uint32_t serial = 0;      // changes whenever the slot holds a newly enabled collider
    std::uint32_t body = 0;        // rigid body slot + 1; 0 for a static collider
    std::uint32_t layerBit = 0;    // 1 << layer
    std::uint32_t ignoreMask = 0;  // layers this one's layer ignores
    std::uint8_t flags = 0;
};

struct CandidatePair {
    std::uint32_t a, b;  // entry indices
};

/// Both finders report the pairs whose bounds overlap and that can ever produce an event or a
/// contact: something has a body, they do not share one, a trigger or a dynamic body is
/// involved, and the layer table allows it.
void FindPairsAllPairs(std::span<const BroadphaseEntry> entries, std::vector<CandidatePair>& out);

class SweepAndPrune {
public:
    void FindPairs(std::span<const BroadphaseEntry> entries, std::vector<CandidatePair>& out);
    /// Makes room for `entries` colliders, so that sweeping up to that many allocates nothing.
    void Reserve(std::size_t entries);

private:
    struct Item {
        float lo;
        std::uint32_t index;
        std::uint32_t serial;
    };

    void ChooseAxis(std::span<const BroadphaseEntry> entries, bool& resort);
    void SortKept();

    std::vector<Item> order_, added_, merged_;
    std::vector<std::uint32_t> listed_;  // serial each entry index is listed under, 0 for none
    // The sweep's working set in sorted order, packed so the inner loop streams through memory:
    // the low end on the sweep axis and the bounds on the two other axes.
    struct Span {
        float lo, lo1, hi1, lo2, hi2;
    };
    std::vector<Span> spans_;
    std::vector<float> hi_;
    // Positions in the sorted order of the entries that can start an interaction (triggers and
    // dynamic bodies). Two solid colliders that are static or kinematic never interact, so one
    // of them (the road, a block's fragments, a ragdoll's bones) only looks among these.
    std::vector<std::uint32_t> actives_;
    int axis_ = 2;
    static constexpr int kAxisCheckInterval = 16;
    int stepsToAxisCheck_ = 0;
};

}  // namespace engine::phys
