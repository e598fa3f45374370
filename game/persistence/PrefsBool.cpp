/*
 * Loads a switch from its integer entry at construction and writes each change straight through;
 * without an entry the default stays in memory only.
 */
#include "game/persistence/PrefsBool.h"

#include "engine/prefs/PlayerPrefs.h"

namespace Extend::PlayerPrefsValues {

PrefsBool::PrefsBool(std::string key, bool defaultValue) : PrefsValue(std::move(key), defaultValue) {
    // An empty result from ReadInt compares unequal to 1 and so gives false, not the default.
    if (engine::PlayerPrefs::HasKey(_prefsKey)) _value = detail::ReadInt(_prefsKey) == 1;
}

std::string PrefsBool::ToString() const { return _value ? "True" : "False"; }

void PrefsBool::SetValue(bool value) {
    _value = value;
    engine::PlayerPrefs::SetInt(_prefsKey, _value ? 1 : 0);
}

}  // namespace Extend::PlayerPrefsValues
