// Internal to the physics world: finding the pairs of colliders whose bounds overlap and that
// may interact. The sweep-and-prune keeps the colliders sorted by their low end along the axis
// on which they are spread most (the road's length, normally), in one list per layer and kind,
// from step to step: a step re-reads and re-sorts only the entries the world says changed, so
// colliders that stand still cost nothing. The all-pairs finder tests every pair; tests and
// the benchmark use it to check that both see exactly the same pairs.
#pragma once

#include "engine/core/Math.h"

#include <array>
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

    friend bool operator==(const BroadphaseEntry&, const BroadphaseEntry&) = default;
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
    /// Brings the sorted lists up to date with `entries`, of which only those named in
    /// `changed` differ from the last call (each named once). The entries in `changed` and in
    /// `alsoFresh` (named once in either) are the fresh ones of the next FindFreshPairs.
    void Update(std::span<const BroadphaseEntry> entries, std::span<const std::uint32_t> changed,
                std::span<const std::uint32_t> alsoFresh = {});
    /// The pairs among the entries as of the last Update.
    void FindPairs(std::span<const BroadphaseEntry> entries, std::vector<CandidatePair>& out);
    /// Only those of the pairs with a side among the fresh entries of the last Update, which
    /// `isFresh` (by entry index) marks nonzero: the caller keeps the pairs of the others from
    /// before, so colliders that stand still are not searched at all.
    void FindFreshPairs(std::span<const BroadphaseEntry> entries, std::span<const std::uint8_t> isFresh,
                        std::vector<CandidatePair>& out);
    /// Appends the live entries whose bounds overlap [min, max] as of the last Update, in
    /// increasing index order.
    void Query(std::span<const BroadphaseEntry> entries, const Vector3& min, const Vector3& max,
               std::vector<std::uint32_t>& out) const;
    /// Makes room for `entries` colliders, so that sweeping up to that many allocates nothing
    /// (a list first used later takes that room when it is first used).
    void Reserve(std::size_t entries);

    [[nodiscard]] int axis() const { return axis_; }

private:
    // An entry in its list: the bounds, the sweep axis first, packed so a scan streams.
    struct Item {
        float lo, hi, lo1, hi1, lo2, hi2;
        std::uint32_t index;
    };
    // Two solid colliders that are static or kinematic never interact, so the "passive" lists
    // (the road, a block's fragments, a ragdoll's bones) are only searched from the "active"
    // ones (triggers and dynamic bodies), and each active list only from the lists its layer
    // meets: bullets that ignore one another never look at one another.
    struct List {
        std::vector<Item> items;  // by `lo`
        float maxExtent = 0;      // an upper bound of hi - lo over the items
        bool active = false;
        std::uint32_t layerBit = 0;
        std::size_t changes = 0;  // in the current Update
        std::size_t stays = 0;    // of them, entries that stay in it
        bool refresh = false;     // re-read whole in the current Update
        // How many of the items are fresh as of the last Update, and in FindFreshPairs where
        // they are in freshItems_.
        std::size_t fresh = 0, freshFrom = 0, freshTo = 0;
    };
    static constexpr int kLists = 64;  // a passive and an active list per layer
    static constexpr std::uint8_t kNowhere = 0xff, kLong = 0xfe;
    // Where each entry index is listed, and the values it was listed with.
    struct Listing {
        std::uint8_t list = kNowhere;
        float lo = 0;
    };

    void Rebuild(std::span<const BroadphaseEntry> entries);
    [[nodiscard]] Item MakeItem(const BroadphaseEntry& e, std::uint32_t index) const;
    [[nodiscard]] std::uint8_t Placement(const BroadphaseEntry& e) const;
    void Count(const BroadphaseEntry& e);
    void Place(List& list, std::size_t at);
    [[nodiscard]] std::size_t Find(const List& list, std::uint32_t index) const;
    struct Newcomer;
    void RefreshList(List& list, std::uint8_t id, std::span<const BroadphaseEntry> entries,
                     std::span<const Newcomer> newcomers);
    void MakeRoom(List& list) const;
    void RemoveLong(std::uint32_t index);
    void CountFresh(std::span<const std::uint32_t> changed, std::span<const std::uint32_t> alsoFresh);
    void CountAlsoFresh(std::span<const std::uint32_t> alsoFresh);
    /// Reports the pair when the items overlap off the sweep axis and may interact.
    static void Test(std::span<const BroadphaseEntry> entries, const Item& a, const Item& b,
                     std::vector<CandidatePair>& out);
    /// The ids of the lists holding items, in increasing order; returns how many.
    std::size_t UsedLists(std::array<std::uint8_t, kLists>& used) const;
    /// The spread of the live entries, counted afresh every kAxisCheckInterval updates.
    void CountAll(std::span<const BroadphaseEntry> entries);
    [[nodiscard]] int BestAxis() const;
    /// Visits the items of `list` overlapping [lo, hi] on the sweep axis, searching from
    /// `cursor`; returns where the search started, the cursor for a later `lo`.
    template <typename Visit>
    std::size_t Scan(const List& list, float lo, float hi, std::size_t cursor, Visit&& visit) const;

    std::array<List, kLists> lists_;
    std::vector<std::uint32_t> long_;    // entries longer than kLongExtent on the axis
    std::vector<std::uint32_t> longAt_;  // entry index -> position in long_
    std::vector<Listing> listed_;
    // Scratch of an Update: entries joining re-read lists (with their list), and of one list's
    // re-read: those that jumped or joined.
    struct Newcomer {
        std::uint32_t list;
        Item item;
    };
    std::vector<Newcomer> newcomers_;
    std::vector<std::uint8_t> placements_;  // of each changed entry, in the order given
    std::vector<std::uint32_t> movers_;     // the changed entries (by order) that do not stay in a list
    std::vector<Item> joining_;
    std::vector<Item> freshItems_;  // of FindFreshPairs: each list's fresh items, in its order
    std::size_t room_ = 0;
    double sum_[3] = {0, 0, 0}, sumSq_[3] = {0, 0, 0}, count_ = 0;
    int axis_ = 2;
    bool built_ = false;
    static constexpr int kAxisCheckInterval = 64;
    int updatesToAxisCheck_ = 0;
};

}  // namespace engine::phys
