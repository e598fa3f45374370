// The one-shot delayed calls of components ("call this method after t seconds"). Calls fire in
// the routine phase of the frame, in the order they were scheduled, on scaled time; a call is
// never fired in the frame that scheduled it. The scheduler cancels a component's calls when
// it is disabled or destroyed.
#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class InvokeQueue {
public:
    /// A negative delay counts as 0; a delay that is not a number is an error and schedules nothing.
    void Add(Component* target, const InvokeKey& key, InvokeThunk call, float seconds);
    /// Cancels every pending call of `key` on `target`.
    void Cancel(const Component* target, const InvokeKey& key);
    void CancelAll(const Component* target);
    [[nodiscard]] bool IsPending(const Component* target, const InvokeKey& key) const;
    [[nodiscard]] std::size_t PendingCount() const;

    /// Fires every due call. A call may schedule or cancel calls; new ones wait for a later frame.
    void FireDue();
    void Clear() {
        entries_.clear();
        pending_.clear();
    }

private:
    struct Entry {
        Component* target;  // null once fired or cancelled
        InvokeKey key;
        InvokeThunk call;
        double due;
        int frame;  // frame in which it was scheduled
    };

    /// Counts `delta` more (or fewer) pending calls of `target`.
    void Count(const Component* target, int delta);

    std::vector<Entry> entries_;
    // Pending calls per component, sorted by component: every disabled component is told to
    // cancel its calls, and most have none, so they are turned away without a walk of the queue.
    std::vector<std::pair<const Component*, int>> pending_;
};

}  // namespace engine
