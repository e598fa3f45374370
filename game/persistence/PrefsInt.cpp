/*
 * Keeps an integer in memory in step with the preference store: the constructors load it, and
 * later changes go through SetValue, which clamps and writes. Increment and the operators lead to
 * ChangeValue, so they keep to the range as well. A missing entry leaves the default in memory and
 * writes nothing.
 */
#include "game/persistence/PrefsInt.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

#include <algorithm>

namespace Extend::PlayerPrefsValues {

PrefsInt::PrefsInt(std::string key, int defaultValue) : PrefsValue(detail::RequireKey(std::move(key)), defaultValue) {
    _value = detail::ReadInt(_prefsKey).value_or(defaultValue);
}

PrefsInt::PrefsInt(std::string key, int defaultValue, int minimum, int maximum)
    : PrefsValue(detail::RequireKey(std::move(key)), defaultValue), _minimum(minimum), _maximum(maximum) {
    const std::optional<int> saved = detail::ReadInt(_prefsKey);
    if (!saved) return;
    _value = Clamped(*saved);
    if (_value == *saved) return;
    // Written back at once, so the save is mended and the next start reads it cleanly.
    engine::Log::Error("Saved value [{}] is {}, outside {} to {}; it is replaced by {}", _prefsKey, *saved, _minimum,
                       _maximum, _value);
    engine::PlayerPrefs::SetInt(_prefsKey, _value);
}

// Takes 64 bits so that a sum past the int range arrives unwrapped; the int bounds make the cast
// back exact.
int PrefsInt::Clamped(long long value) const { return static_cast<int>(std::clamp<long long>(value, _minimum, _maximum)); }

std::string PrefsInt::ToString() const { return fmt::format("{}", _value); }

void PrefsInt::SetValue(int value) {
    _value = Clamped(value);
    engine::PlayerPrefs::SetInt(_prefsKey, _value);
}

void PrefsInt::ChangeValue(int delta) { SetValue(Clamped(static_cast<long long>(GetValue()) + delta)); }

PrefsInt& PrefsInt::Increment(PrefsInt& input, int value) {
    input.ChangeValue(value);
    return input;
}

PrefsInt& PrefsInt::operator++() { return Increment(*this, 1); }
// Unlike the postfix form of a plain int, this yields the changed wrapper: at 4, x++ reads 5.
PrefsInt& PrefsInt::operator++(int) { return Increment(*this, 1); }
PrefsInt& PrefsInt::operator--() { return Increment(*this, -1); }
PrefsInt& PrefsInt::operator--(int) { return Increment(*this, -1); }

}  // namespace Extend::PlayerPrefsValues
