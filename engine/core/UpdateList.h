// Internal to the world: the components one per-frame callback (Update, LateUpdate or
// FixedUpdate) runs on. Only enabled components are listed, in creation order, so a frame
// walks what runs and not the pooled and switched-off objects around it. A component switched
// off leaves a hole that keeps its place: switched on again (a pooled bullet fired anew) it
// fills the hole without moving anything; holes are swept out once they outnumber the listed.
// The list may change while it is walked, with the rules of a walk over every component in
// creation order: one switched on ahead of the walk runs in it, one created during it waits for
// the next frame.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Component;

class UpdateList {
public:
    /// `order` is the component's creation number; a component is added at most once.
    void Add(Component* component, std::uint64_t order);
    void Remove(std::uint64_t order);

    /// Calls `fn` for every listed component created before `limit`, in creation order.
    template <typename Fn>
    void Walk(std::uint64_t limit, Fn&& fn);

    [[nodiscard]] std::size_t size() const { return entries_.size() - holes_; }

private:
    struct Entry {
        std::uint64_t order;
        Component* component;  // null: a hole
    };
    [[nodiscard]] std::size_t Find(std::uint64_t order) const;
    void Sweep();

    std::vector<Entry> entries_;
    std::size_t holes_ = 0;
    std::size_t cursor_ = 0;  // the entry being walked
    bool walking_ = false;
};

template <typename Fn>
void UpdateList::Walk(std::uint64_t limit, Fn&& fn) {
    if (holes_ > entries_.size() / 2) Sweep();
    walking_ = true;
    for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
        const Entry entry = entries_[cursor_];
        if (entry.component && entry.order < limit) fn(entry.component);
    }
    walking_ = false;
}

}  // namespace engine
