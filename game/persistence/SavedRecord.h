// The player's JSON records (sign-in progress, skin ownership) are text under one key each. Text
// that cannot be read must neither crash the game nor vanish: it is logged, copied to
// "<key>.corrupt" (then "<key>.corrupt-2", "-3" …, never over an earlier copy) for a maintainer
// to recover, and the key gets a fresh record.
#pragma once

#include "game/persistence/PrefsString.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace SavedRecord {

/// "<key>.corrupt": where the first unreadable text of `key` is kept.
[[nodiscard]] std::string BackupKey(std::string_view key);
/// The first of "<key>.corrupt", "<key>.corrupt-2", "<key>.corrupt-3" … that holds nothing yet.
[[nodiscard]] std::string FreeBackupKey(std::string_view key);

/// The JSON object in `text`, or nullopt with `error` saying why there is none.
[[nodiscard]] std::optional<nlohmann::json> ParseObject(std::string_view text, std::string& error);

/// Logs an error naming `saved`'s key and `reason`, copies the unreadable text to its backup key
/// and writes `freshJson` in its place.
void ReplaceUnreadable(Extend::PlayerPrefsValues::PrefsString& saved, std::string_view reason, std::string freshJson);

}  // namespace SavedRecord
