#include "engine/physics/Broadphase.h"

#include <algorithm>
#include <cmath>

namespace engine::phys {

namespace {

inline bool Overlap(const BroadphaseEntry& a, const BroadphaseEntry& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

inline bool Active(const BroadphaseEntry& e) { return (e.flags & (kEntryTrigger | kEntryDynamic)) != 0; }

inline bool Interact(const BroadphaseEntry& a, const BroadphaseEntry& b) {
    const std::uint8_t either = a.flags | b.flags;
    if (!(either & kEntryBody)) return false;
    if (a.body != 0 && a.body == b.body) return false;
    if (!(either & (kEntryTrigger | kEntryDynamic))) return false;
    return (a.ignoreMask & b.layerBit) == 0;
}

bool ByLo(const auto& x, const auto& y) { return x.lo < y.lo; }

// Metres along the sweep axis beyond which a move between two steps counts as a jump.
constexpr float kJump = 5.0f;

}  // namespace

void FindPairsAllPairs(std::span<const BroadphaseEntry> entries, std::vector<CandidatePair>& out) {
    out.clear();
    const auto n = static_cast<std::uint32_t>(entries.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        const BroadphaseEntry& a = entries[i];
        if (!(a.flags & kEntryLive)) continue;
        for (std::uint32_t j = i + 1; j < n; ++j) {
            const BroadphaseEntry& b = entries[j];
            if ((b.flags & kEntryLive) && Overlap(a, b) && Interact(a, b)) out.push_back({i, j});
        }
    }
}

void SweepAndPrune::ChooseAxis(std::span<const BroadphaseEntry> entries, bool& resort) {
    resort = false;
    // The spread of a scene changes slowly: looking every few steps is enough.
    if (stepsToAxisCheck_-- > 0) return;
    stepsToAxisCheck_ = kAxisCheckInterval;
    double sum[3] = {0, 0, 0}, sumSq[3] = {0, 0, 0};
    double count = 0;
    for (const BroadphaseEntry& e : entries) {
        if (!(e.flags & kEntryLive)) continue;
        const Vector3 c = (e.min + e.max) * 0.5f;
        for (int k = 0; k < 3; ++k) {
            sum[k] += c[k];
            sumSq[k] += static_cast<double>(c[k]) * c[k];
        }
        count += 1;
    }
    if (count < 2) return;
    double spread[3];
    for (int k = 0; k < 3; ++k) spread[k] = sumSq[k] / count - (sum[k] / count) * (sum[k] / count);
    int best = axis_;
    for (int k = 0; k < 3; ++k)
        if (spread[k] > spread[best]) best = k;
    // A margin keeps a scene spread evenly on two axes from re-sorting back and forth.
    if (best != axis_ && spread[best] > 1.5 * spread[axis_]) {
        axis_ = best;
        resort = true;
    }
}

void SweepAndPrune::SortKept() {
    // Colliders move little between steps, so the order is nearly right and an insertion sort
    // runs in about one pass; an item that jumped far (a bullet starting again) is placed by
    // binary search and one block move. A big upheaval (a scene load, many teleports) would
    // still make it quadratic, so past a budget of moves the rest is left to a full sort.
    const std::size_t n = order_.size();
    std::size_t moves = 0;
    const std::size_t budget = 8 * n + 64;
    for (std::size_t i = 1; i < n; ++i) {
        if (!(order_[i].lo < order_[i - 1].lo)) continue;
        const Item item = order_[i];
        std::size_t j = i;
        for (std::size_t steps = 0; j > 0 && order_[j - 1].lo > item.lo && steps < 8; ++steps, --j) order_[j] = order_[j - 1];
        if (j > 0 && order_[j - 1].lo > item.lo) {
            const auto hole = order_.begin() + static_cast<std::ptrdiff_t>(j);
            const auto at = std::upper_bound(order_.begin(), hole, item, ByLo<Item, Item>);
            std::move_backward(at, hole, hole + 1);
            j = static_cast<std::size_t>(at - order_.begin());
        }
        order_[j] = item;
        moves += i - j;
        if (moves > budget) {
            std::sort(order_.begin(), order_.end(), ByLo<Item, Item>);
            return;
        }
    }
}

void SweepAndPrune::Reserve(std::size_t entries) {
    order_.reserve(entries);
    added_.reserve(entries);
    merged_.reserve(entries);
    listed_.reserve(entries);
    spans_.reserve(entries);
    hi_.reserve(entries);
    actives_.reserve(entries);
}

void SweepAndPrune::FindPairs(std::span<const BroadphaseEntry> entries, std::vector<CandidatePair>& out) {
    out.clear();
    bool resort = false;
    ChooseAxis(entries, resort);
    const int axis = axis_;
    if (listed_.size() < entries.size()) listed_.resize(entries.size(), 0);

    // Keep the colliders still present, with this step's bounds. One that jumped (a bullet
    // starting again at the gun) rejoins with the newcomers instead of being shifted across
    // the whole order.
    added_.clear();
    std::size_t kept = 0;
    for (const Item& item : order_) {
        const bool present = item.index < entries.size() && (entries[item.index].flags & kEntryLive) &&
                             entries[item.index].serial == item.serial;
        if (present) {
            const Item now{entries[item.index].min[axis], item.index, item.serial};
            if (std::abs(now.lo - item.lo) > kJump) added_.push_back(now);
            else order_[kept++] = now;
        } else if (item.index < listed_.size() && listed_[item.index] == item.serial) {
            listed_[item.index] = 0;
        }
    }
    order_.resize(kept);
    if (resort) std::sort(order_.begin(), order_.end(), ByLo<Item, Item>);
    else SortKept();

    // Newcomers are sorted among themselves and merged in, rather than inserted one by one.
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        const BroadphaseEntry& e = entries[i];
        if (!(e.flags & kEntryLive) || listed_[i] == e.serial) continue;
        listed_[i] = e.serial;
        added_.push_back({e.min[axis], i, e.serial});
    }
    if (!added_.empty()) {
        std::sort(added_.begin(), added_.end(), ByLo<Item, Item>);
        merged_.resize(order_.size() + added_.size());
        std::merge(order_.begin(), order_.end(), added_.begin(), added_.end(), merged_.begin(), ByLo<Item, Item>);
        order_.swap(merged_);
    }

    const std::size_t n = order_.size();
    const int axis1 = (axis + 1) % 3, axis2 = (axis + 2) % 3;
    spans_.resize(n);
    hi_.resize(n);
    actives_.clear();
    for (std::size_t k = 0; k < n; ++k) {
        const BroadphaseEntry& e = entries[order_[k].index];
        spans_[k] = {order_[k].lo, e.min[axis1], e.max[axis1], e.min[axis2], e.max[axis2]};
        hi_[k] = e.max[axis];
        if (Active(e)) actives_.push_back(static_cast<std::uint32_t>(k));
    }
    // Sorted by their low end, the entries overlapping k on the sweep axis are exactly those
    // that follow it up to its high end; only the other two axes remain to be tested.
    auto test = [&](std::size_t k, std::size_t m) {
        const Span& a = spans_[k];
        const Span& b = spans_[m];
        if (b.lo1 <= a.hi1 && a.lo1 <= b.hi1 && b.lo2 <= a.hi2 && a.lo2 <= b.hi2 &&
            Interact(entries[order_[k].index], entries[order_[m].index]))
            out.push_back({order_[k].index, order_[m].index});
    };
    std::size_t nextActive = 0;  // the first active entry after k
    for (std::size_t k = 0; k < n; ++k) {
        while (nextActive < actives_.size() && actives_[nextActive] <= k) ++nextActive;
        const float hi = hi_[k];
        if (Active(entries[order_[k].index])) {
            for (std::size_t m = k + 1; m < n && spans_[m].lo <= hi; ++m) test(k, m);
        } else {
            for (std::size_t j = nextActive; j < actives_.size() && spans_[actives_[j]].lo <= hi; ++j)
                test(k, actives_[j]);
        }
    }
}

}  // namespace engine::phys
