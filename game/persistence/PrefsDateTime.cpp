/*
 * Converts between a date-time in memory and its text entry in the store. Both constructors end in
 * LoadValue, which parses the stored text, while SetValue formats and writes at once.
 */
#include "game/persistence/PrefsDateTime.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Extend::PlayerPrefsValues {

PrefsDateTime::PrefsDateTime(std::string key) : PrefsDateTime(std::move(key), DateTimeText::MinValue) {}

PrefsDateTime::PrefsDateTime(std::string key, DateTime defaultValue) : PrefsValue(std::move(key), defaultValue) {
    LoadValue(defaultValue);
}

void PrefsDateTime::LoadValue(DateTime defaultValue) {
    // Set first, so that a missing entry and unreadable text both leave the default in place.
    _value = defaultValue;
    const std::optional<std::string> stored = detail::ReadString(_prefsKey);
    if (!stored) return;
    if (const std::optional<DateTime> parsed = DateTimeText::Parse(*stored)) {
        _value = *parsed;
        return;
    }
    engine::Log::Error(
        "Saved value [{}] \"{}\" does not match the date-time type (yyyy-MM-dd HH:mm:ss); the default is used",
        _prefsKey, *stored);
}

// Formats the value in memory, giving the same text that SetValue would store.
std::string PrefsDateTime::ToString() const { return DateTimeText::Format(_value); }

void PrefsDateTime::SetValue(DateTime value) {
    _value = value;
    engine::PlayerPrefs::SetString(_prefsKey, DateTimeText::Format(_value));
}

}  // namespace Extend::PlayerPrefsValues
