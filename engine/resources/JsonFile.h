// Parsing content files: a syntax error is reported with the file, line and column.
#pragma once

#include "engine/resources/FieldCodec.h"

#include <string_view>

namespace engine {

/// Parses `text` (comments allowed). On a syntax error logs
/// "FILE:LINE:COLUMN: not valid JSON: ..." and returns false.
[[nodiscard]] bool ParseJson(std::string_view text, std::string_view fileName, Json& out);

}  // namespace engine
