#include "engine/physics/Broadphase.h"

#include <algorithm>

namespace engine::phys {

namespace {

inline bool Overlap(const BroadphaseEntry& a, const BroadphaseEntry& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

inline bool Interact(const BroadphaseEntry& a, const BroadphaseEntry& b) {
    const std::uint8_t either = a.flags | b.flags;
    if (!(either & kEntryBody)) return false;
    if (a.body != 0 && a.body == b.body) return false;
    if (!(either & (kEntryTrigger | kEntryDynamic))) return false;
    return (a.ignoreMask & b.layerBit) == 0;
}

bool ByLo(const auto& x, const auto& y) { return x.lo < y.lo; }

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
    resort = false;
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
    // runs in about one pass. A big upheaval (a scene load, many teleports) would make it
    // quadratic, so past a budget of moves the rest is left to a full sort.
    const std::size_t n = order_.size();
    std::size_t moves = 0;
    const std::size_t budget = 4 * n + 64;
    for (std::size_t i = 1; i < n; ++i) {
        const Item item = order_[i];
        std::size_t j = i;
        bool exceeded = false;
        while (j > 0 && order_[j - 1].lo > item.lo) {
            if (++moves > budget) {
                exceeded = true;
                break;
            }
            order_[j] = order_[j - 1];
            --j;
        }
        order_[j] = item;
        if (exceeded) {
            std::sort(order_.begin(), order_.end(), ByLo<Item, Item>);
            return;
        }
    }
}

void SweepAndPrune::FindPairs(std::span<const BroadphaseEntry> entries, std::vector<CandidatePair>& out) {
    out.clear();
    bool resort = false;
    ChooseAxis(entries, resort);
    const int axis = axis_;
    if (listed_.size() < entries.size()) listed_.resize(entries.size(), 0);

    // Keep the colliders still present, with this step's bounds.
    std::size_t kept = 0;
    for (const Item& item : order_) {
        const bool present = item.index < entries.size() && (entries[item.index].flags & kEntryLive) &&
                             entries[item.index].serial == item.serial;
        if (present) {
            order_[kept++] = {entries[item.index].min[axis], item.index, item.serial};
        } else if (item.index < listed_.size() && listed_[item.index] == item.serial) {
            listed_[item.index] = 0;
        }
    }
    order_.resize(kept);
    if (resort) std::sort(order_.begin(), order_.end(), ByLo<Item, Item>);
    else SortKept();

    // Newcomers are sorted among themselves and merged in, rather than inserted one by one.
    added_.clear();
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

    // The sweep reads the entries in sorted order from one contiguous copy.
    const std::size_t n = order_.size();
    sorted_.resize(n);
    sortedLo_.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        sorted_[k] = entries[order_[k].index];
        sortedLo_[k] = order_[k].lo;
    }
    for (std::size_t k = 0; k < n; ++k) {
        const BroadphaseEntry& a = sorted_[k];
        const float hi = a.max[axis];
        for (std::size_t m = k + 1; m < n && sortedLo_[m] <= hi; ++m) {
            const BroadphaseEntry& b = sorted_[m];
            if (Overlap(a, b) && Interact(a, b)) out.push_back({order_[k].index, order_[m].index});
        }
    }
}

}  // namespace engine::phys
