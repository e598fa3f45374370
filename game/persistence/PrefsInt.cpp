/*
 * Reads an integer entry once at construction and writes each later change through SetValue, which
 * the arithmetic helpers share.
 */
#include "game/persistence/PrefsInt.h"

#include "engine/prefs/PlayerPrefs.h"

namespace Extend::PlayerPrefsValues {

PrefsInt::PrefsInt(std::string key, int defaultValue) : PrefsValue(detail::RequireKey(std::move(key)), defaultValue) {
    _value = detail::ReadInt(_prefsKey).value_or(defaultValue);
}

std::string PrefsInt::ToString() const { return fmt::format("{}", _value); }

void PrefsInt::SetValue(int value) {
    _value = value;
    engine::PlayerPrefs::SetInt(_prefsKey, _value);
}

// The sum is plain int arithmetic, so the caller must keep it within range; PlayerData::ChangeCoin
// adds in 64 bits and clamps before it calls SetValue.
void PrefsInt::ChangeValue(int delta) { SetValue(GetValue() + delta); }

PrefsInt& PrefsInt::Increment(PrefsInt& input, int value) {
    input.SetValue(input.GetValue() + value);
    return input;
}

PrefsInt& PrefsInt::operator++() { return Increment(*this, 1); }
// Yields the wrapper after the change: from 4 the expression reads 5, not 4.
PrefsInt& PrefsInt::operator++(int) { return Increment(*this, 1); }
PrefsInt& PrefsInt::operator--() { return Increment(*this, -1); }
PrefsInt& PrefsInt::operator--(int) { return Increment(*this, -1); }

}  // namespace Extend::PlayerPrefsValues
