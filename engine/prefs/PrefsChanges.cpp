/*
 * Records pending changes in a vector whose first count_ slots are live, while the slots behind
 * them are kept for their strings' capacity. Set, Delete and Append all find their entry through
 * Slot, which keeps one per key. DeleteAll and Clear just reset the count, and differ in the flag
 * they leave behind.
 */
#include "engine/prefs/PrefsChanges.h"

#include <algorithm>
#include <type_traits>
#include <variant>

namespace engine {

namespace {
constexpr std::size_t kKeyRoom = 64;
constexpr std::size_t kTextRoom = 128;
}  // namespace

void PrefsChanges::Reserve(std::size_t keys) {
    if (slots_.size() >= keys) return;
    slots_.reserve(keys);
    while (slots_.size() < keys) {
        Change& made = slots_.emplace_back();
        made.key.reserve(kKeyRoom);
        made.text.reserve(kTextRoom);
    }
}

// Returns the key's live entry or claims the next slot. A reused slot still holds its former kind
// and values, so the caller must set the kind. The reference is good only until the next call,
// which may grow the vector.
PrefsChanges::Change& PrefsChanges::Slot(std::string_view key) {
    // A level changes a few dozen keys at most between two hand-overs: a walk beats a lookup.
    const auto used = slots_.begin() + static_cast<std::ptrdiff_t>(count_);
    if (auto it = std::find_if(slots_.begin(), used, [key](const Change& c) { return c.key == key; }); it != used)
        return *it;
    if (count_ == slots_.size()) slots_.emplace_back();
    Change& slot = slots_[count_++];
    slot.key.assign(key);
    return slot;
}

void PrefsChanges::Set(std::string_view key, const PrefValue& value) {
    Change& change = Slot(key);
    std::visit(
        [&change](const auto& typed) {
            using T = std::decay_t<decltype(typed)>;
            if constexpr (std::is_same_v<T, int>) {
                change.kind = Kind::Int;
                change.number = typed;
            } else if constexpr (std::is_same_v<T, float>) {
                change.kind = Kind::Float;
                change.real = typed;
            } else {
                change.kind = Kind::Text;
                change.text.assign(typed);
            }
        },
        value);
}

// The deletion stays as an entry because the file may still hold a row for the key.
void PrefsChanges::Delete(std::string_view key) { Slot(key).kind = Kind::Delete; }

void PrefsChanges::DeleteAll() {
    count_ = 0;
    deletesAll_ = true;
}

void PrefsChanges::Append(const PrefsChanges& later) {
    // Must come before the loop: {a=1} followed by {delete all, b=2} leaves the flag and b=2,
    // without a.
    if (later.deletesAll_) DeleteAll();
    for (const Change& change : later.Changes()) {
        Change& slot = Slot(change.key);
        slot.kind = change.kind;
        slot.number = change.number;
        slot.real = change.real;
        // For other kinds the old text stays in the slot; kind tells which field counts.
        if (change.kind == Kind::Text) slot.text.assign(change.text);
    }
}

void PrefsChanges::Clear() {
    count_ = 0;
    deletesAll_ = false;
}

}  // namespace engine
