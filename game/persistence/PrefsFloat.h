// A saved 32-bit float (a float entry of the preference store).
#pragma once

#include "game/persistence/PrefsValue.h"

#include <fmt/format.h>

namespace Extend::PlayerPrefsValues {

class PrefsFloat final : public PrefsValue<float> {
public:
    /// Loads the entry of `key`, or `defaultValue` when there is none. Throws
    /// std::invalid_argument for an empty key.
    PrefsFloat(std::string key, float defaultValue);

    [[nodiscard]] std::string ToString() const override;
    void SetValue(float value) override;

    /// SetValue(GetValue() + delta).
    void ChangeValue(float delta);
    /// Adds `value` to `input`, writes it, and returns `input`.
    static PrefsFloat& Increment(PrefsFloat& input, float value);

    // Both forms write the store and yield this same wrapper (already changed).
    PrefsFloat& operator++();
    PrefsFloat& operator++(int);
    PrefsFloat& operator--();
    PrefsFloat& operator--(int);
};

}  // namespace Extend::PlayerPrefsValues

/// Formats like a plain float: fmt::format("{:.1f}", speed).
template <>
struct fmt::formatter<Extend::PlayerPrefsValues::PrefsFloat> : fmt::formatter<float> {
    template <typename FormatContext>
    auto format(const Extend::PlayerPrefsValues::PrefsFloat& value, FormatContext& ctx) const {
        return fmt::formatter<float>::format(value.GetValue(), ctx);
    }
};
