// Internal to the prefs folder: changes of the store not yet on disk, one per key. A later
// change of a key replaces the earlier one in place, so a run of changes, applied in one
// transaction, leaves the file exactly as the game left its values, and the list never holds
// more entries than there are keys. Entries keep their strings' room when they are cleared, so
// once the list has held as many keys as a level writes, noting a change allocates nothing.
#pragma once

#include "engine/prefs/PlayerPrefs.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PrefsChanges {
public:
    enum class Kind { Int, Float, Text, Delete };
    struct Change {
        std::string key;
        Kind kind = Kind::Delete;
        int number = 0;
        float real = 0.0f;
        std::string text;
    };

    /// Makes room for `keys` changed keys with keys and texts of ordinary length.
    void Reserve(std::size_t keys);
    void Set(std::string_view key, const PrefValue& value);
    void Delete(std::string_view key);
    /// Every row goes, and with it every change noted so far; later changes apply after it.
    void DeleteAll();
    /// Notes `later`'s changes (its DeleteAll first) as made after this list's.
    void Append(const PrefsChanges& later);
    void Clear();

    [[nodiscard]] bool Empty() const { return count_ == 0 && !deletesAll_; }
    [[nodiscard]] bool DeletesAll() const { return deletesAll_; }
    [[nodiscard]] std::span<const Change> Changes() const { return {slots_.data(), count_}; }

private:
    Change& Slot(std::string_view key);

    std::vector<Change> slots_;  // the first count_ are in use
    std::size_t count_ = 0;
    bool deletesAll_ = false;
};

}  // namespace engine
