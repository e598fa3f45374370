/*
 * Reads a float entry once at construction, then keeps the value in memory and writes each change
 * through. ChangeValue, Increment and the operators all go through SetValue, so memory and store
 * change together.
 */
#include "game/persistence/PrefsFloat.h"

#include "engine/prefs/PlayerPrefs.h"

namespace Extend::PlayerPrefsValues {

PrefsFloat::PrefsFloat(std::string key, float defaultValue)
    : PrefsValue(detail::RequireKey(std::move(key)), defaultValue) {
    // A default used here is not written; the entry appears with the first SetValue.
    _value = detail::ReadFloat(_prefsKey).value_or(defaultValue);
}

std::string PrefsFloat::ToString() const { return fmt::format("{}", _value); }

void PrefsFloat::SetValue(float value) {
    _value = value;
    engine::PlayerPrefs::SetFloat(_prefsKey, _value);
}

void PrefsFloat::ChangeValue(float delta) { SetValue(GetValue() + delta); }

PrefsFloat& PrefsFloat::Increment(PrefsFloat& input, float value) {
    input.SetValue(input.GetValue() + value);
    return input;
}

PrefsFloat& PrefsFloat::operator++() { return Increment(*this, 1.0f); }
// Unlike the built-in postfix form, this yields the new value: from 1.5 the expression reads 2.5.
PrefsFloat& PrefsFloat::operator++(int) { return Increment(*this, 1.0f); }
PrefsFloat& PrefsFloat::operator--() { return Increment(*this, -1.0f); }
PrefsFloat& PrefsFloat::operator--(int) { return Increment(*this, -1.0f); }

}  // namespace Extend::PlayerPrefsValues
