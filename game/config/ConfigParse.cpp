/*
 * Text helpers for table cells: one tests for a cell without a value, the other rewrites written
 * line-break marks into real ones.
 */
#include "game/config/ConfigParse.h"

#include "game/core/CommonFunction.h"

namespace Config {

namespace {
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement is never scanned again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
}  // namespace

bool ConfigParse::StringIsNull(std::string_view text) {
    return text.empty() || text == CommonFunction::ConfigNullStr;
}

std::string ConfigParse::ReplaceNewLineSymbol(std::string_view text) {
    return ReplaceAll(ReplaceAll(std::string(text), "\\n", "\n"), "/n", "\n");
}

}  // namespace Config
