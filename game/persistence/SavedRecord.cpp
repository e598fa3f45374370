/*
 * Parses saved JSON objects and swaps unreadable records for fresh ones. A record type calls
 * ParseObject and then checks the members itself; when either step fails, the owner of the text
 * can call ReplaceUnreadable.
 */
#include "game/persistence/SavedRecord.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

#include <fmt/format.h>

namespace SavedRecord {

std::optional<nlohmann::json> ParseObject(std::string_view text, std::string& error) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = e.what();
        return std::nullopt;
    }
    // Valid JSON can still have the wrong shape: "[1]" parses, but ends here with "expected an
    // object, found array".
    if (!root.is_object()) {
        error = fmt::format("expected an object, found {}", root.type_name());
        return std::nullopt;
    }
    return root;
}

std::string BackupKey(std::string_view key) { return std::string(key) + ".corrupt"; }

void ReplaceUnreadable(Extend::PlayerPrefsValues::PrefsString& saved, std::string_view reason, std::string freshJson) {
    const std::string backup = BackupKey(saved.PrefsKey());
    engine::Log::Error("Saved record [{}] is unreadable ({}); its text is kept under [{}] and a fresh record is used",
                       saved.PrefsKey(), reason, backup);
    // The backup comes first because SetValue overwrites the text that GetValue returns.
    engine::PlayerPrefs::SetString(backup, saved.GetValue());
    saved.SetValue(std::move(freshJson));
}

}  // namespace SavedRecord
