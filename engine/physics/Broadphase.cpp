#include "engine/physics/Broadphase.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine::phys {

namespace {

inline bool Overlap(const BroadphaseEntry& a, const BroadphaseEntry& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
           b.min.z <= a.max.z;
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

// Every pair of a list sorted by low end whose extents meet on the sweep axis.
template <class Items, class Visit>
void SweepWithin(const Items& items, Visit&& visit) {
    for (std::size_t k = 0; k < items.size(); ++k)
        for (std::size_t m = k + 1; m < items.size() && items[m].lo <= items[k].hi; ++m) visit(items[k], items[m]);
}

// Metres along the sweep axis beyond which a move between two steps counts as a jump.
constexpr float kJump = 5.0f;
// Entries longer than this on the sweep axis (the road's pieces) are kept apart, so that a
// search from an active entry need only look this far back from its low end.
constexpr float kLongExtent = 4.0f;
constexpr int kNext[3] = {1, 2, 0};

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

void SweepAndPrune::Reserve(std::size_t entries) {
    room_ = std::max(room_, entries);
    listed_.reserve(entries);
    longAt_.reserve(entries);
    long_.reserve(entries);
    newcomers_.reserve(entries);
    placements_.reserve(entries);
    movers_.reserve(entries);
    joining_.reserve(entries);
    freshItems_.reserve(entries);
    // Both kinds of every layer in use: a block's fragments falling apart move to the active
    // list of their layer.
    for (int id = 0; id < kLists; ++id)
        if (!lists_[static_cast<std::size_t>(id)].items.empty() ||
            !lists_[static_cast<std::size_t>(id ^ 1)].items.empty())
            MakeRoom(lists_[static_cast<std::size_t>(id)]);
}

void SweepAndPrune::MakeRoom(List& list) const {
    // Every list in use holds room for all entries, so none grows during a step.
    if (list.items.capacity() < room_) list.items.reserve(room_);
}

SweepAndPrune::Item SweepAndPrune::MakeItem(const BroadphaseEntry& e, std::uint32_t index) const {
    // Through pointers: a vector's operator[] with an index known only at run time branches.
    const float* lo = glm::value_ptr(e.min);
    const float* hi = glm::value_ptr(e.max);
    const int a1 = kNext[axis_], a2 = kNext[a1];
    return {lo[axis_], hi[axis_], lo[a1], hi[a1], lo[a2], hi[a2], index};
}

std::uint8_t SweepAndPrune::Placement(const BroadphaseEntry& e) const {
    if (!(e.flags & kEntryLive)) return kNowhere;
    if (glm::value_ptr(e.max)[axis_] - glm::value_ptr(e.min)[axis_] > kLongExtent) return kLong;
    const int layer = std::countr_zero(e.layerBit) & 31;
    return static_cast<std::uint8_t>(layer * 2 + (Active(e) ? 1 : 0));
}

void SweepAndPrune::Count(const BroadphaseEntry& e) {
    const Vector3 c = (e.min + e.max) * 0.5f;
    for (int k = 0; k < 3; ++k) {
        sum_[k] += c[k];
        sumSq_[k] += static_cast<double>(c[k]) * c[k];
    }
    count_ += 1;
}

void SweepAndPrune::CountAll(std::span<const BroadphaseEntry> entries) {
    sum_[0] = sum_[1] = sum_[2] = sumSq_[0] = sumSq_[1] = sumSq_[2] = count_ = 0;
    for (const List& list : lists_)
        for (const Item& item : list.items) Count(entries[item.index]);
    for (const std::uint32_t i : long_) Count(entries[i]);
}

int SweepAndPrune::BestAxis() const {
    if (count_ < 2) return axis_;
    double spread[3];
    for (int k = 0; k < 3; ++k) spread[k] = sumSq_[k] / count_ - (sum_[k] / count_) * (sum_[k] / count_);
    int best = axis_;
    for (int k = 0; k < 3; ++k)
        if (spread[k] > spread[best]) best = k;
    // A margin keeps a scene spread evenly on two axes from re-sorting back and forth.
    return spread[best] > 1.5 * spread[axis_] ? best : axis_;
}

void SweepAndPrune::Rebuild(std::span<const BroadphaseEntry> entries) {
    if (!built_) {
        sum_[0] = sum_[1] = sum_[2] = sumSq_[0] = sumSq_[1] = sumSq_[2] = count_ = 0;
        for (const BroadphaseEntry& e : entries)
            if (e.flags & kEntryLive) Count(e);
        axis_ = BestAxis();
    }
    built_ = true;
    for (int id = 0; id < kLists; ++id) {
        List& list = lists_[static_cast<std::size_t>(id)];
        list.items.clear();
        list.maxExtent = 0;
        list.active = (id & 1) != 0;
        list.layerBit = 1u << (id / 2);
    }
    long_.clear();
    listed_.assign(entries.size(), Listing{});
    longAt_.resize(entries.size());
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        const BroadphaseEntry& e = entries[i];
        Listing& listing = listed_[i];
        listing.list = Placement(e);
        if (listing.list == kNowhere) continue;
        if (listing.list == kLong) {
            longAt_[i] = static_cast<std::uint32_t>(long_.size());
            long_.push_back(i);
            continue;
        }
        const Item item = MakeItem(e, i);
        listing.lo = item.lo;
        List& list = lists_[listing.list];
        if (list.items.empty()) MakeRoom(list);
        list.items.push_back(item);
        list.maxExtent = std::max(list.maxExtent, item.hi - item.lo);
    }
    for (List& list : lists_) std::sort(list.items.begin(), list.items.end(), ByLo<Item, Item>);
}

std::size_t SweepAndPrune::Find(const List& list, std::uint32_t index) const {
    const float lo = listed_[index].lo;
    auto it =
        std::lower_bound(list.items.begin(), list.items.end(), lo, [](const Item& x, float v) { return x.lo < v; });
    for (; it != list.items.end() && it->lo == lo; ++it)
        if (it->index == index) return static_cast<std::size_t>(it - list.items.begin());
    // Not where its listing says: the order was broken (a bound that is not a number); a
    // search of the whole list still finds it.
    for (std::size_t k = 0; k < list.items.size(); ++k)
        if (list.items[k].index == index) return k;
    return list.items.size();
}

void SweepAndPrune::Place(List& list, std::size_t at) {
    auto& items = list.items;
    const Item item = items[at];
    const auto here = items.begin() + static_cast<std::ptrdiff_t>(at);
    if (at > 0 && items[at - 1].lo > item.lo) {
        const auto to = std::upper_bound(items.begin(), here, item, ByLo<Item, Item>);
        std::copy_backward(to, here, here + 1);
        *to = item;
    } else if (at + 1 < items.size() && items[at + 1].lo < item.lo) {
        const auto to = std::lower_bound(here + 1, items.end(), item, ByLo<Item, Item>);
        std::copy(here + 1, to, here);
        *(to - 1) = item;
    }
}

void SweepAndPrune::RemoveLong(std::uint32_t index) {
    const std::uint32_t at = longAt_[index];
    long_[at] = long_.back();
    longAt_[long_[at]] = at;
    long_.pop_back();
}

void SweepAndPrune::RefreshList(List& list, std::uint8_t id, std::span<const BroadphaseEntry> entries,
                                std::span<const Newcomer> newcomers) {
    // Most of the list changed (bullets flying): re-read it whole. Things move little between
    // steps, so the order is nearly right and an insertion sort runs in about one pass; an
    // entry that jumped far (a bullet starting again at the gun) joins the newcomers instead of
    // being shifted across the whole list, and past a budget of moves the rest is left to a
    // full sort.
    auto& items = list.items;
    joining_.clear();
    // Each item's place and extent are noted as it is read: sorting moves none to another list.
    float maxExtent = 0;
    for (const Newcomer& n : newcomers) {
        joining_.push_back(n.item);
        listed_[n.item.index].lo = n.item.lo;
        maxExtent = std::max(maxExtent, n.item.hi - n.item.lo);
    }
    std::size_t kept = 0;
    for (const Item& old : items) {
        Listing& listing = listed_[old.index];
        if (listing.list != id) continue;
        const Item now = MakeItem(entries[old.index], old.index);
        listing.lo = now.lo;
        maxExtent = std::max(maxExtent, now.hi - now.lo);
        if (std::abs(now.lo - old.lo) > kJump) joining_.push_back(now);
        else items[kept++] = now;
    }
    items.resize(kept);
    const std::size_t n = items.size();
    std::size_t moves = 0;
    const std::size_t budget = 8 * n + 64;
    for (std::size_t i = 1; i < n; ++i) {
        if (!(items[i].lo < items[i - 1].lo)) continue;
        const Item item = items[i];
        std::size_t j = i;
        for (std::size_t steps = 0; j > 0 && items[j - 1].lo > item.lo && steps < 8; ++steps, --j)
            items[j] = items[j - 1];
        if (j > 0 && items[j - 1].lo > item.lo) {
            const auto hole = items.begin() + static_cast<std::ptrdiff_t>(j);
            const auto at = std::upper_bound(items.begin(), hole, item, ByLo<Item, Item>);
            std::move_backward(at, hole, hole + 1);
            j = static_cast<std::size_t>(at - items.begin());
        }
        items[j] = item;
        moves += i - j;
        if (moves > budget) {
            std::sort(items.begin(), items.end(), ByLo<Item, Item>);
            break;
        }
    }
    if (!joining_.empty()) {
        // Sorted among themselves and merged in from the top down: each block of items between
        // two joiners' places moves once, by the number of joiners below it, so a bullet or two
        // starting again at the gun cost one move of the list above them, not one each.
        std::sort(joining_.begin(), joining_.end(), ByLo<Item, Item>);
        MakeRoom(list);
        std::size_t end = items.size();
        items.resize(end + joining_.size());
        for (std::size_t k = joining_.size(); k-- > 0;) {
            const Item& item = joining_[k];
            // The items below `end` have not moved yet.
            const auto at = std::upper_bound(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(end), item,
                                             ByLo<Item, Item>);
            const auto top = items.begin() + static_cast<std::ptrdiff_t>(end);
            std::move_backward(at, top, top + static_cast<std::ptrdiff_t>(k + 1));
            *(at + static_cast<std::ptrdiff_t>(k)) = item;
            end = static_cast<std::size_t>(at - items.begin());
        }
    }
    list.maxExtent = maxExtent;
}

void SweepAndPrune::Update(std::span<const BroadphaseEntry> entries, std::span<const std::uint32_t> changed,
                           std::span<const std::uint32_t> alsoFresh) {
    if (!built_) {
        Rebuild(entries);
        CountFresh(changed, alsoFresh);
        return;
    }
    if (listed_.size() < entries.size()) {
        listed_.resize(entries.size());
        longAt_.resize(entries.size());
    }
    // A list of which more than a quarter changed is re-read whole; in the others each changed
    // entry is moved to its new place alone.
    for (List& list : lists_) list.changes = list.stays = list.fresh = 0;
    placements_.resize(changed.size());
    movers_.clear();
    for (std::size_t k = 0; k < changed.size(); ++k) {
        const std::uint32_t i = changed[k];
        const std::uint8_t was = listed_[i].list, now = Placement(entries[i]);
        placements_[k] = now;
        if (now < kLists) ++lists_[now].fresh;
        if (was < kLists) ++lists_[was].changes;
        if (now < kLists && now != was) ++lists_[now].changes;
        if (now == was && now < kLists) ++lists_[now].stays;
        else movers_.push_back(static_cast<std::uint32_t>(k));
    }
    CountAlsoFresh(alsoFresh);
    // An entry staying in a list that is re-read whole needs nothing more here: when every
    // list that such entries stay in is re-read (bullets flying), only the others are visited.
    bool calmStays = false;
    for (List& list : lists_) {
        list.refresh = list.changes > list.items.size() / 4 + 8;
        calmStays = calmStays || (list.stays > 0 && !list.refresh);
    }
    newcomers_.clear();
    auto apply = [&](std::size_t k) {
        const std::uint32_t i = changed[k];
        const BroadphaseEntry& e = entries[i];
        Listing& listing = listed_[i];
        const std::uint8_t was = listing.list, now = placements_[k];
        if (now == was && now < kLists && lists_[now].refresh) return;  // re-read whole below
        if (was < kLists && now != was && !lists_[was].refresh) {
            List& old = lists_[was];
            const std::size_t at = Find(old, i);
            if (at < old.items.size()) old.items.erase(old.items.begin() + static_cast<std::ptrdiff_t>(at));
        }
        if (was == kLong && now != kLong) RemoveLong(i);
        if (now == kLong && was != kLong) {
            longAt_[i] = static_cast<std::uint32_t>(long_.size());
            long_.push_back(i);
        }
        if (now < kLists) {
            List& list = lists_[now];
            if (list.refresh) {
                // Read again whole below, with its place and extent.
                if (now != was) newcomers_.push_back({now, MakeItem(e, i)});
                listing.list = now;
                return;
            }
            const Item item = MakeItem(e, i);
            list.maxExtent = std::max(list.maxExtent, item.hi - item.lo);
            if (now == was) {
                const std::size_t at = Find(list, i);
                list.items[at] = item;
                Place(list, at);
            } else {
                if (list.items.empty()) MakeRoom(list);
                list.items.insert(std::upper_bound(list.items.begin(), list.items.end(), item, ByLo<Item, Item>), item);
            }
            listing.lo = item.lo;
        }
        listing.list = now;
    };
    if (calmStays)
        for (std::size_t k = 0; k < changed.size(); ++k) apply(k);
    else
        for (const std::uint32_t k : movers_) apply(k);
    std::sort(newcomers_.begin(), newcomers_.end(),
              [](const Newcomer& x, const Newcomer& y) { return x.list < y.list; });
    std::size_t from = 0;
    for (std::size_t id = 0; id < lists_.size(); ++id) {
        std::size_t to = from;
        while (to < newcomers_.size() && newcomers_[to].list == id) ++to;
        if (lists_[id].refresh)
            RefreshList(lists_[id], static_cast<std::uint8_t>(id), entries,
                        std::span<const Newcomer>(newcomers_).subspan(from, to - from));
        from = to;
    }
    // The spread of a scene changes slowly: looking every few steps is enough.
    if (updatesToAxisCheck_-- > 0) return;
    updatesToAxisCheck_ = kAxisCheckInterval;
    CountAll(entries);
    if (const int best = BestAxis(); best != axis_) {
        axis_ = best;
        Rebuild(entries);
        CountFresh(changed, alsoFresh);
    }
}

void SweepAndPrune::CountFresh(std::span<const std::uint32_t> changed, std::span<const std::uint32_t> alsoFresh) {
    for (List& list : lists_) list.fresh = 0;
    for (const std::uint32_t i : changed)
        if (const std::uint8_t at = listed_[i].list; at < kLists) ++lists_[at].fresh;
    CountAlsoFresh(alsoFresh);
}

void SweepAndPrune::CountAlsoFresh(std::span<const std::uint32_t> alsoFresh) {
    for (const std::uint32_t i : alsoFresh)
        if (const std::uint8_t at = listed_[i].list; at < kLists) ++lists_[at].fresh;
}

template <typename Visit>
std::size_t SweepAndPrune::Scan(const List& list, float lo, float hi, std::size_t cursor, Visit&& visit) const {
    // Sorted by their low end, the items that overlap [lo, hi] on the sweep axis start no
    // further back than the list's longest item. Searches made in increasing `lo` pass the
    // cursor on: the start is then a few steps ahead, and a long gap is crossed by halving.
    const float from = lo - list.maxExtent;
    const auto& items = list.items;
    std::size_t at = cursor;
    for (int steps = 0; at < items.size() && items[at].lo < from; ++at)
        if (++steps == 8) {
            at = static_cast<std::size_t>(std::lower_bound(items.begin() + static_cast<std::ptrdiff_t>(at), items.end(),
                                                           from, [](const Item& x, float v) { return x.lo < v; }) -
                                          items.begin());
            break;
        }
    for (std::size_t m = at; m < items.size() && items[m].lo <= hi; ++m)
        if (items[m].hi >= lo) visit(items[m]);
    return at;
}

// Inlined into the scans: it runs for every overlap on the sweep axis.
[[gnu::always_inline]] inline void SweepAndPrune::Test(std::span<const BroadphaseEntry> entries, const Item& a,
                                                       const Item& b, std::vector<CandidatePair>& out) {
    if (b.lo1 <= a.hi1 && a.lo1 <= b.hi1 && b.lo2 <= a.hi2 && a.lo2 <= b.hi2 &&
        Interact(entries[a.index], entries[b.index]))
        out.push_back({a.index, b.index});
}

std::size_t SweepAndPrune::UsedLists(std::array<std::uint8_t, kLists>& used) const {
    std::size_t count = 0;
    for (std::size_t id = 0; id < lists_.size(); ++id)
        if (!lists_[id].items.empty()) used[count++] = static_cast<std::uint8_t>(id);
    return count;
}

void SweepAndPrune::FindPairs(std::span<const BroadphaseEntry> entries, std::vector<CandidatePair>& out) {
    out.clear();
    std::array<std::uint8_t, kLists> used;
    const std::size_t usedCount = UsedLists(used);
    auto test = [&](const Item& a, const Item& b) { Test(entries, a, b, out); };
    for (std::size_t u = 0; u < usedCount; ++u) {
        const std::size_t id = used[u];
        const List& list = lists_[id];
        if (!list.active || list.items.empty()) continue;
        const std::uint32_t ignore = entries[list.items.front().index].ignoreMask;
        const auto& items = list.items;
        if (!(ignore & list.layerBit)) SweepWithin(items, test);
        for (std::size_t v = 0; v < usedCount; ++v) {
            const std::size_t other = used[v];
            const List& them = lists_[other];
            // A pair of two active lists is searched once, from the first of them.
            if (other == id || them.items.empty() || (them.active && other < id) || (ignore & them.layerBit)) continue;
            std::size_t cursor = 0;
            for (const Item& a : items) cursor = Scan(them, a.lo, a.hi, cursor, [&](const Item& b) { test(a, b); });
        }
    }
    for (std::size_t k = 0; k < long_.size(); ++k) {
        const BroadphaseEntry& e = entries[long_[k]];
        const Item item = MakeItem(e, long_[k]);
        for (std::size_t v = 0; v < usedCount; ++v) {
            const List& them = lists_[used[v]];
            if (them.items.empty() || (!Active(e) && !them.active) || (e.ignoreMask & them.layerBit)) continue;
            Scan(them, item.lo, item.hi, 0, [&](const Item& b) { test(item, b); });
        }
        for (std::size_t m = k + 1; m < long_.size(); ++m) {
            const BroadphaseEntry& f = entries[long_[m]];
            if (Overlap(e, f) && Interact(e, f)) out.push_back({long_[k], long_[m]});
        }
    }
}

void SweepAndPrune::FindFreshPairs(std::span<const BroadphaseEntry> entries, std::span<const std::uint8_t> isFresh,
                                   std::vector<CandidatePair>& out) {
    out.clear();
    std::array<std::uint8_t, kLists> used;
    const std::size_t usedCount = UsedLists(used);
    auto test = [&](const Item& a, const Item& b) { Test(entries, a, b, out); };
    // A list all of whose items are fresh (bullets in flight) is searched as by FindPairs; of
    // the others only the fresh items are, each pair of lists from both sides, and a pair is
    // reported from the first of its fresh sides only.
    freshItems_.clear();
    for (List& list : lists_) {
        list.freshFrom = freshItems_.size();
        if (list.fresh != 0 && list.fresh != list.items.size())
            for (const Item& item : list.items)
                if (isFresh[item.index]) freshItems_.push_back(item);
        list.freshTo = freshItems_.size();
    }
    auto allFresh = [](const List& list) { return list.fresh == list.items.size(); };
    auto freshOf = [this, &allFresh](const List& list) -> std::span<const Item> {
        if (allFresh(list)) return list.items;
        return std::span<const Item>(freshItems_).subspan(list.freshFrom, list.freshTo - list.freshFrom);
    };
    for (std::size_t u = 0; u < usedCount; ++u) {
        const std::size_t id = used[u];
        const List& list = lists_[id];
        if (!list.active || list.items.empty()) continue;
        const std::uint32_t ignore = entries[list.items.front().index].ignoreMask;
        const auto& items = list.items;
        const std::span<const Item> mine = freshOf(list);
        if (!(ignore & list.layerBit)) {
            if (allFresh(list)) {
                SweepWithin(items, test);
            } else {
                std::size_t cursor = 0;
                for (const Item& a : mine)
                    cursor = Scan(list, a.lo, a.hi, cursor, [&](const Item& b) {
                        if (b.index != a.index && (!isFresh[b.index] || a.index < b.index)) test(a, b);
                    });
            }
        }
        for (std::size_t v = 0; v < usedCount; ++v) {
            const std::size_t other = used[v];
            const List& them = lists_[other];
            if (other == id || them.items.empty() || (them.active && other < id) || (ignore & them.layerBit)) continue;
            std::size_t cursor = 0;
            for (const Item& a : mine) cursor = Scan(them, a.lo, a.hi, cursor, [&](const Item& b) { test(a, b); });
            if (allFresh(list)) continue;
            cursor = 0;
            for (const Item& b : freshOf(them))
                cursor = Scan(list, b.lo, b.hi, cursor, [&](const Item& a) {
                    if (!isFresh[a.index]) test(a, b);
                });
        }
    }
    for (std::size_t k = 0; k < long_.size(); ++k) {
        const BroadphaseEntry& e = entries[long_[k]];
        const Item item = MakeItem(e, long_[k]);
        const bool eFresh = isFresh[long_[k]] != 0;
        for (std::size_t v = 0; v < usedCount; ++v) {
            const List& them = lists_[used[v]];
            if (them.items.empty() || (!Active(e) && !them.active) || (e.ignoreMask & them.layerBit)) continue;
            if (eFresh || allFresh(them)) {
                Scan(them, item.lo, item.hi, 0, [&](const Item& b) { test(item, b); });
                continue;
            }
            for (const Item& b : freshOf(them))
                if (b.lo <= item.hi && item.lo <= b.hi) test(item, b);
        }
        for (std::size_t m = k + 1; m < long_.size(); ++m) {
            const BroadphaseEntry& f = entries[long_[m]];
            if ((eFresh || isFresh[long_[m]]) && Overlap(e, f) && Interact(e, f)) out.push_back({long_[k], long_[m]});
        }
    }
}

void SweepAndPrune::Query(std::span<const BroadphaseEntry> entries, const Vector3& min, const Vector3& max,
                          std::vector<std::uint32_t>& out) const {
    const std::size_t first = out.size();
    const int a1 = (axis_ + 1) % 3, a2 = (axis_ + 2) % 3;
    for (const List& list : lists_) {
        if (list.items.empty()) continue;
        Scan(list, min[axis_], max[axis_], 0, [&](const Item& b) {
            if (b.lo1 <= max[a1] && min[a1] <= b.hi1 && b.lo2 <= max[a2] && min[a2] <= b.hi2) out.push_back(b.index);
        });
    }
    const BroadphaseEntry box{min, max};
    for (const std::uint32_t i : long_)
        if (Overlap(entries[i], box)) out.push_back(i);
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

}  // namespace engine::phys
