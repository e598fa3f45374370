// Saved values of the game, one typed wrapper per preference key. A wrapper loads its value
// from the preference store when it is made, answers reads from memory and writes every change
// to the store at once; making one never writes, so a default lives only in memory until the
// first SetValue. This folder owns the wrappers and the player's saved models; it talks to
// engine::PlayerPrefs and to nothing of the views or the level.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Extend::PlayerPrefsValues {

template <typename T>
class PrefsValue {
public:
    virtual ~PrefsValue() = default;
    PrefsValue(const PrefsValue&) = delete;
    PrefsValue& operator=(const PrefsValue&) = delete;

    /// The value as text, in the value type's usual form.
    [[nodiscard]] virtual std::string ToString() const = 0;
    [[nodiscard]] virtual T GetValue() const { return _value; }
    /// Sets the value; every concrete wrapper also writes it to the store at once.
    virtual void SetValue(T value) { _value = std::move(value); }

    operator T() const { return GetValue(); }

    [[nodiscard]] const std::string& PrefsKey() const { return _prefsKey; }

protected:
    PrefsValue(std::string prefsKey, T value) : _prefsKey(std::move(prefsKey)), _value(std::move(value)) {}
    // Owners rebind a wrapper by assigning a newly made one.
    PrefsValue(PrefsValue&&) noexcept = default;
    PrefsValue& operator=(PrefsValue&&) noexcept = default;

    std::string _prefsKey;
    T _value;
};

namespace detail {
/// Throws std::invalid_argument("prefsKey must not be null or empty") for an empty key.
std::string RequireKey(std::string prefsKey);

// The stored entry of `key`, or nullopt when there is none. An entry of another kind is bad
// saved data: it is logged, left in the store, and read as absent.
std::optional<int> ReadInt(std::string_view key);
std::optional<float> ReadFloat(std::string_view key);
std::optional<std::string> ReadString(std::string_view key);
}  // namespace detail

}  // namespace Extend::PlayerPrefsValues
