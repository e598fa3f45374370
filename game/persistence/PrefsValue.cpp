/*
 * Holds the key check and the typed reads behind the wrappers. Each public reader passes its type
 * to one template, which turns a missing or mistyped entry into nullopt, so a wrapper such as
 * PrefsString keeps its default.
 */
#include "game/persistence/PrefsValue.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

#include <stdexcept>

namespace Extend::PlayerPrefsValues::detail {

namespace {

template <typename T>
std::optional<T> Read(std::string_view key, std::string_view kind) {
    const std::optional<engine::PrefValue> entry = engine::PlayerPrefs::Backend().Get(key);
    if (!entry) return std::nullopt;
    // Kinds are not converted: ReadInt on an entry holding the float 2.5 logs an error and yields
    // nullopt.
    if (const T* typed = std::get_if<T>(&*entry)) return *typed;
    engine::Log::Error("Saved value [{}] is not {} entry; the default is used and the entry is kept", key, kind);
    return std::nullopt;
}

}  // namespace

std::string RequireKey(std::string prefsKey) {
    if (prefsKey.empty()) throw std::invalid_argument("prefsKey must not be null or empty");
    return prefsKey;
}

std::optional<int> ReadInt(std::string_view key) { return Read<int>(key, "an integer"); }
std::optional<float> ReadFloat(std::string_view key) { return Read<float>(key, "a float"); }
std::optional<std::string> ReadString(std::string_view key) { return Read<std::string>(key, "a text"); }

}  // namespace Extend::PlayerPrefsValues::detail
