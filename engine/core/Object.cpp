/*
 * Maps an index and generation back to a live object through one table of slots shared by the
 * whole process. Construction takes the most recently freed slot, or adds one when none is free.
 * Destruction empties the slot and raises its generation, which is what makes Resolve refuse older
 * handles.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct HandleTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeList;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}
}  // namespace

Object::Object() {
    auto& table = Table();
    if (!table.freeList.empty()) {
        handleIndex_ = table.freeList.back();
        table.freeList.pop_back();
    } else {
        handleIndex_ = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
        // Every slot can be free at once: the list grows here, so that freeing one never
        // allocates.
        if (table.freeList.capacity() < table.slots.capacity()) table.freeList.reserve(table.slots.capacity());
    }
    Slot& slot = table.slots[handleIndex_];
    slot.object = this;
    handleGeneration_ = slot.generation;
}

Object::~Object() {
    auto& table = Table();
    Slot& slot = table.slots[handleIndex_];
    slot.object = nullptr;
    // A handle to slot 5, generation 1, stays null after another object takes slot 5, because that
    // object holds generation 2.
    ++slot.generation;
    table.freeList.push_back(handleIndex_);
}

Object* Object::Resolve(std::uint32_t index, std::uint32_t generation) {
    auto& table = Table();
    if (index >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[index];
    return slot.generation == generation ? slot.object : nullptr;
}

}  // namespace engine
