// A saved 32-bit integer (an integer entry of the preference store), kept within a valid range:
// a saved value outside it is logged and replaced by the nearest valid one, and every change
// saturates at the ends instead of wrapping around.
#pragma once

#include "game/persistence/PrefsValue.h"

#include <fmt/format.h>

#include <limits>

namespace Extend::PlayerPrefsValues {

class PrefsInt final : public PrefsValue<int> {
public:
    /// Loads the entry of `key`, or `defaultValue` when there is none. Throws
    /// std::invalid_argument for an empty key.
    PrefsInt(std::string key, int defaultValue);
    /// The same, for a value that must lie in [minimum, maximum] (the default inside it).
    PrefsInt(std::string key, int defaultValue, int minimum, int maximum);

    [[nodiscard]] std::string ToString() const override;
    void SetValue(int value) override;

    /// SetValue(GetValue() + delta).
    void ChangeValue(int delta);
    /// Adds `value` to `input`, writes it, and returns `input`.
    static PrefsInt& Increment(PrefsInt& input, int value);

    // Both forms write the store and yield this same wrapper (already changed).
    PrefsInt& operator++();
    PrefsInt& operator++(int);
    PrefsInt& operator--();
    PrefsInt& operator--(int);

    [[nodiscard]] int Minimum() const { return _minimum; }
    [[nodiscard]] int Maximum() const { return _maximum; }

private:
    [[nodiscard]] int Clamped(long long value) const;

    int _minimum = std::numeric_limits<int>::min();
    int _maximum = std::numeric_limits<int>::max();
};

}  // namespace Extend::PlayerPrefsValues

/// Formats like a plain int: fmt::format("{:>6}", coins).
template <>
struct fmt::formatter<Extend::PlayerPrefsValues::PrefsInt> : fmt::formatter<int> {
    template <typename FormatContext>
    auto format(const Extend::PlayerPrefsValues::PrefsInt& value, FormatContext& ctx) const {
        return fmt::formatter<int>::format(value.GetValue(), ctx);
    }
};
