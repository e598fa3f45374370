// The enabled components of one kind, kept by the components themselves (added in OnEnable,
// removed in OnDisable) so the renderer reaches them without walking the object tree. Removal
// swaps the last entry into the hole; users that need an order sort.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

template <typename T>
class ActiveList {
public:
    /// `slot` lives in the component and holds its index while listed (-1 otherwise).
    void Add(T* item, int& slot) {
        if (slot >= 0) return;
        // Room for a busy level from the start: the most ever listed grows from level to level
        // (popups, road pieces), and growing in the middle of a level would allocate in a frame.
        if (entries_.capacity() == 0) entries_.reserve(kInitialRoom);
        slot = static_cast<int>(entries_.size());
        entries_.push_back({item, &slot});
    }
    void Remove(int& slot) {
        if (slot < 0) return;
        Entry last = entries_.back();
        entries_[static_cast<std::size_t>(slot)] = last;
        *last.slot = slot;
        entries_.pop_back();
        slot = -1;
    }
    /// Room for `count` entries, so that listing up to that many allocates nothing.
    void Reserve(std::size_t count) { entries_.reserve(count); }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] T* operator[](std::size_t i) const { return entries_[i].item; }

private:
    static constexpr std::size_t kInitialRoom = 1024;
    struct Entry {
        T* item;
        int* slot;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
