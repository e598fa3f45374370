/*
 * Pairs one text preference with a copy in memory, read from the store once at construction and
 * written through by SetValue.
 */
#include "game/persistence/PrefsString.h"

#include "engine/prefs/PlayerPrefs.h"

namespace Extend::PlayerPrefsValues {

PrefsString::PrefsString(std::string key, std::string defaultValue)
    : PrefsValue(std::move(key), std::move(defaultValue)) {
    // `key` has been moved from by now, so the lookup goes through `_prefsKey`.
    if (std::optional<std::string> stored = detail::ReadString(_prefsKey)) _value = std::move(*stored);
}

std::string PrefsString::ToString() const { return _value; }

void PrefsString::SetValue(std::string value) {
    _value = std::move(value);
    engine::PlayerPrefs::SetString(_prefsKey, _value);
}

}  // namespace Extend::PlayerPrefsValues
