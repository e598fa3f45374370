/*
 * Converts the sign-in record to and from its JSON text. Reading goes through
 * SavedRecord::ParseObject for the outer object, then checks each member's type before taking it.
 * The first mismatch ends the read with a message in the error argument, so a caller gets a
 * complete record or none.
 */
#include "game/persistence/SignJD.h"

#include "engine/resources/JsonFile.h"
#include "game/persistence/SavedRecord.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

SignJD SignJD::Fresh(DateTime today) { return {.CurSignIn = {}, .StartTime = DateTimeText::FormatShortDate(today)}; }

std::string SignJD::ToJson() const {
    const nlohmann::ordered_json root{{"CurSignIn", CurSignIn}, {"StartTime", StartTime}};
    return root.dump();
}

std::optional<SignJD> SignJD::FromJson(std::string_view text, std::string& error) {
    const std::optional<json> root = SavedRecord::ParseObject(text, error);
    if (!root) return std::nullopt;
    SignJD record;
    // An absent member is accepted and leaves the list empty; only a present one has its type
    // checked.
    if (const auto days = root->find("CurSignIn"); days != root->end()) {
        if (!days->is_array()) {
            error = "\"CurSignIn\" is not a list";
            return std::nullopt;
        }
        for (const json& day : *days) {
            if (!day.is_string()) {
                error = fmt::format("\"CurSignIn\" holds {}, which is not a date text", engine::ShortDump(day));
                return std::nullopt;
            }
            // Only the JSON type is checked, so a string that is not a date still enters the list.
            record.CurSignIn.push_back(day.get<std::string>());
        }
    }
    if (const auto start = root->find("StartTime"); start != root->end()) {
        if (!start->is_string()) {
            error = "\"StartTime\" is not a text";
            return std::nullopt;
        }
        record.StartTime = start->get<std::string>();
    }
    return record;
}
