#include "engine/core/UpdateList.h"

#include <algorithm>

namespace engine {

std::size_t UpdateList::Find(std::uint64_t order) const {
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                                     [](const Entry& e, std::uint64_t o) { return e.order < o; });
    return static_cast<std::size_t>(at - entries_.begin());
}

void UpdateList::Add(Component* component, std::uint64_t order) {
    // Components are created in order, so a new one goes last without a search.
    if (entries_.empty() || entries_.back().order < order) {
        entries_.push_back({order, component});
        return;
    }
    const std::size_t at = Find(order);
    if (at < entries_.size() && entries_[at].order == order) {
        if (!entries_[at].component) --holes_;
        entries_[at].component = component;
        return;
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{order, component});
    // Everything from `at` on moved one place: the walk stays on the entry it was at.
    if (walking_ && at <= cursor_) ++cursor_;
}

void UpdateList::Remove(std::uint64_t order) {
    const std::size_t at = Find(order);
    if (at == entries_.size() || entries_[at].order != order || !entries_[at].component) return;
    entries_[at].component = nullptr;
    ++holes_;
}

void UpdateList::Sweep() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.component; }),
                   entries_.end());
    holes_ = 0;
}

}  // namespace engine
