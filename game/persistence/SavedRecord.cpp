/*
 * Turns saved text into a JSON object and moves text that cannot be used out of the way. A record
 * type's own reader calls ParseObject and then checks the members itself. When reading fails,
 * ReplaceUnreadable picks a free backup key, copies the old text there and overwrites the entry.
 */
#include "game/persistence/SavedRecord.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/JsonFile.h"

#include <fmt/format.h>

namespace SavedRecord {

std::optional<nlohmann::json> ParseObject(std::string_view text, std::string& error) {
    nlohmann::json root;
    engine::JsonError parseError;
    if (!engine::ParseJsonText(text, root, parseError, false)) {
        error = parseError.Describe();
        return std::nullopt;
    }
    // Valid JSON is not enough: the text "[1]" parses, yet fails here with "expected an object,
    // found array".
    if (!root.is_object()) {
        error = fmt::format("expected an object, found {}", root.type_name());
        return std::nullopt;
    }
    return root;
}

std::string BackupKey(std::string_view key) { return std::string(key) + ".corrupt"; }

std::string FreeBackupKey(std::string_view key) {
    const std::string first = BackupKey(key);
    std::string backup = first;
    // With "k.corrupt" and "k.corrupt-2" both taken, the loop stops at "k.corrupt-3".
    for (int n = 2; engine::PlayerPrefs::HasKey(backup); ++n) backup = fmt::format("{}-{}", first, n);
    return backup;
}

void ReplaceUnreadable(Extend::PlayerPrefsValues::PrefsString& saved, std::string_view reason, std::string freshJson) {
    const std::string backup = FreeBackupKey(saved.PrefsKey());
    engine::Log::Error("Saved record [{}] is unreadable ({}); its text is kept under [{}] and a fresh record is used",
                       saved.PrefsKey(), reason, backup);
    // The copy must come before SetValue, which replaces the only other copy of the old text.
    engine::PlayerPrefs::SetString(backup, saved.GetValue());
    saved.SetValue(std::move(freshJson));
}

}  // namespace SavedRecord
