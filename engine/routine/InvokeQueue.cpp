/*
 * Keeps delayed calls in a vector in scheduling order and fires them once due. Firing and
 * cancelling only null an entry's target, so indices stay valid while calls run; FireDue drops the
 * nulled entries at its end. A second, sorted vector counts the live entries of each component,
 * and whatever adds or retires an entry must keep the two in step.
 */
#include "engine/routine/InvokeQueue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Due.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {

void InvokeQueue::Add(Component* target, const InvokeKey& key, InvokeThunk call, float seconds) {
    // Tested first because std::max(NaN, 0.0f) returns the NaN, and a due time of NaN never
    // compares as reached, so the entry would stay queued for good.
    if (std::isnan(seconds)) {
        Log::Error("Invoke on \"{}\": the delay is not a number, so nothing was scheduled", target->name());
        return;
    }
    entries_.push_back({.target = target,
                        .key = key,
                        .call = call,
                        .due = static_cast<double>(Time::time) + std::max(seconds, 0.0f),
                        .frame = Time::frameCount});
    // No more components can have calls pending than there are calls: room for as many keeps
    // the count from allocating whenever the queue itself does not.
    if (pending_.capacity() < entries_.capacity()) pending_.reserve(entries_.capacity());
    Count(target, 1);
}

void InvokeQueue::Count(const Component* target, int delta) {
    auto at = std::lower_bound(pending_.begin(), pending_.end(), target,
                               [](const std::pair<const Component*, int>& p, const Component* c) { return p.first < c; });
    if (at == pending_.end() || at->first != target) {
        if (delta <= 0) return;
        at = pending_.insert(at, {target, 0});
    }
    at->second += delta;
    // A count that reaches zero is removed, so being listed means having at least one live entry;
    // CancelAll relies on this for its early return.
    if (at->second <= 0) pending_.erase(at);
}

void InvokeQueue::Cancel(const Component* target, const InvokeKey& key) {
    for (Entry& entry : entries_)
        if (entry.target == target && entry.key == key) {
            // Not erased here: a call fired by FireDue may cancel others while that loop runs up
            // to a count taken at its start.
            entry.target = nullptr;
            Count(target, -1);
        }
}

void InvokeQueue::CancelAll(const Component* target) {
    const auto at = std::lower_bound(pending_.begin(), pending_.end(), target,
                                     [](const std::pair<const Component*, int>& p, const Component* c) { return p.first < c; });
    if (at == pending_.end() || at->first != target) return;
    // Drops the whole count at once, so the loop below needs no Count call per entry.
    pending_.erase(at);
    for (Entry& entry : entries_)
        if (entry.target == target) entry.target = nullptr;
}

bool InvokeQueue::IsPending(const Component* target, const InvokeKey& key) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& entry) { return entry.target == target && entry.key == key; });
}

std::size_t InvokeQueue::PendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.target != nullptr; }));
}

void InvokeQueue::FireDue() {
    // By index over the entries present at the start: calls scheduled by a call are appended.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, because the call may add entries and reallocate the vector under a reference.
        const Entry entry = entries_[i];
        // The frame test holds back a zero delay: scheduled in frame 10 it is due at once, but
        // fires in frame 11 at the earliest.
        if (!entry.target || entry.frame >= Time::frameCount || !detail::IsDue(Time::time, entry.due)) continue;
        // Retired before the call runs, so the call can schedule the same key again and IsPending
        // sees only the new entry. A call to an inactive object is thereby dropped, not postponed.
        entries_[i].target = nullptr;
        Count(entry.target, -1);
        // The world does not report deactivating an object whose component was already
        // disabled; a call must not reach an inactive or dying object either way.
        if (entry.target->IsDestroying() || !entry.target->gameObject()->activeInHierarchy()) continue;
        // The call may destroy its own component, so the handlers below check this reference
        // before asking for the name.
        const Ref<Component> target(entry.target);
        try {
            entry.call(entry.target, entry.key);
        } catch (const std::exception& e) {
            Log::Error("Invoke on {} threw: {}", target ? "\"" + target->name() + "\"" : "a destroyed object", e.what());
        } catch (...) {
            Log::Error("Invoke on {} threw an exception of unknown type",
                       target ? "\"" + target->name() + "\"" : "a destroyed object");
        }
    }
    std::erase_if(entries_, [](const Entry& entry) { return !entry.target; });
}

}  // namespace engine
