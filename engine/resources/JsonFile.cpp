#include "engine/resources/JsonFile.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {

/// nlohmann's description without its "[json.exception.KIND.N] " tag and position prefix.
std::string_view Detail(std::string_view what) {
    if (const auto tag = what.find("] "); what.starts_with("[json.exception.") && tag != std::string_view::npos)
        what.remove_prefix(tag + 2);
    if (what.starts_with("syntax error while parsing") || what.starts_with("parse error")) {
        if (const auto colon = what.find(": "); colon != std::string_view::npos) what.remove_prefix(colon + 2);
    }
    return what;
}

template <typename J>
bool Parse(std::string_view text, J& out, JsonError& error, bool comments) {
    // The callback keeps nothing below the depth limit, so a hostile text costs a scan, not a
    // tree; the flag tells afterwards why the result was dropped.
    bool tooDeep = false;
    const auto limitDepth = [&tooDeep](int depth, typename J::parse_event_t event, J&) {
        const bool opens = event == J::parse_event_t::object_start || event == J::parse_event_t::array_start;
        if (opens && depth >= kMaxJsonDepth) tooDeep = true;
        return !tooDeep;
    };
    try {
        J parsed = J::parse(text, limitDepth, true, comments);
        if (tooDeep) {
            error = {0, 0, fmt::format("objects and lists nest deeper than {} levels", kMaxJsonDepth)};
            return false;
        }
        out = std::move(parsed);
        return true;
    } catch (const typename J::parse_error& e) {
        // e.byte is one past the offending character.
        const std::size_t at = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        const std::string_view before = text.substr(0, at);
        const std::size_t lineStart = before.rfind('\n');
        error.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        error.column = at - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        error.detail = std::string(Detail(e.what()));
        return false;
    } catch (const typename J::exception& e) {
        // A number beyond a double's range, or anything else the library refuses.
        error = {0, 0, std::string(Detail(e.what()))};
        return false;
    }
}

template <typename J>
std::string Dump(const J& value, std::size_t limit) {
    // Replacement of bad UTF-8 keeps the dump from throwing; parsed text is valid anyway.
    std::string text = value.dump(-1, ' ', false, J::error_handler_t::replace);
    if (text.size() > limit) text = text.substr(0, limit) + "...";
    return text;
}

}  // namespace

std::string JsonError::Describe() const {
    if (line == 0) return detail;
    return fmt::format("{}:{}: {}", line, column, detail);
}

bool ParseJsonText(std::string_view text, Json& out, JsonError& error, bool comments) {
    return Parse(text, out, error, comments);
}

bool ParseJsonText(std::string_view text, nlohmann::json& out, JsonError& error, bool comments) {
    return Parse(text, out, error, comments);
}

bool ParseJson(std::string_view text, std::string_view fileName, Json& out) {
    JsonError error;
    if (ParseJsonText(text, out, error, true)) return true;
    Log::Error("{}:{}not valid JSON: {}", fileName, error.line == 0 ? " " : fmt::format("{}:{}: ", error.line, error.column),
               error.detail);
    return false;
}

std::string ShortDump(const Json& value, std::size_t limit) { return Dump(value, limit); }
std::string ShortDump(const nlohmann::json& value, std::size_t limit) { return Dump(value, limit); }

}  // namespace engine
