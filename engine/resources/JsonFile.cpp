/*
 * Parses JSON text and turns a parser exception into a logged message and a false result.
 */
#include "engine/resources/JsonFile.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

bool ParseJson(std::string_view text, std::string_view fileName, Json& out) {
    try {
        // The flags turn on exceptions and comment skipping. A throw comes before the assignment,
        // so `out` keeps its old value.
        out = Json::parse(text, nullptr, true, true);
        return true;
    } catch (const Json::parse_error& e) {
        // e.byte is one past the offending character.
        const std::size_t at = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        const std::string_view before = text.substr(0, at);
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        const std::size_t lineStart = before.rfind('\n');
        const std::size_t column = at - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        // Keep nlohmann's description, without its own position prefix.
        std::string_view detail = e.what();
        if (const auto colon = detail.find(": "); colon != std::string_view::npos) detail.remove_prefix(colon + 2);
        Log::Error("{}:{}:{}: not valid JSON: {}", fileName, line, column, detail);
        return false;
    }
}

}  // namespace engine
