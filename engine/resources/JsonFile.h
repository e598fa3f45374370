// Parsing JSON text from files and from the save. Whatever the text holds, parsing never throws
// and never builds a tree deeper than kMaxJsonDepth (printing or copying such a tree would
// recurse past the stack): a syntax error comes back with its line and column, a number beyond
// a double's range or too deep a nesting with its reason.
#pragma once

#include "engine/resources/FieldCodec.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Objects and lists nested deeper than this are refused; the game's own files stay below 20.
inline constexpr int kMaxJsonDepth = 128;

/// Why a text could not be parsed; `line` is 0 when the reason has no position.
struct JsonError {
    std::size_t line = 0;
    std::size_t column = 0;
    std::string detail;

    /// "LINE:COLUMN: DETAIL", or "DETAIL" without a position.
    [[nodiscard]] std::string Describe() const;
};

/// Parses `text` into `out`; false with `error` filled when it is not usable JSON. `comments`
/// allows // and /* */ comments, as content files may have.
[[nodiscard]] bool ParseJsonText(std::string_view text, Json& out, JsonError& error, bool comments);
[[nodiscard]] bool ParseJsonText(std::string_view text, nlohmann::json& out, JsonError& error, bool comments);

/// Parses a content file's text (comments allowed). When it is not usable JSON, logs
/// "FILE:LINE:COLUMN: not valid JSON: ..." (or "FILE: not valid JSON: ...") and returns false.
[[nodiscard]] bool ParseJson(std::string_view text, std::string_view fileName, Json& out);

/// `value` as compact JSON text, cut to `limit` characters with "..." after, for messages.
[[nodiscard]] std::string ShortDump(const Json& value, std::size_t limit = 40);
[[nodiscard]] std::string ShortDump(const nlohmann::json& value, std::size_t limit = 40);

}  // namespace engine
