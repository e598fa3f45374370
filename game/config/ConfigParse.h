// Conventions of the text cells of configuration tables.
#pragma once

#include <string>
#include <string_view>

namespace Config {

class ConfigParse {
public:
    /// True for a cell without a value: empty (or null) or exactly "0".
    [[nodiscard]] static bool StringIsNull(std::string_view text);
    /// Turns every backslash-n pair, then every "/n", into a line break.
    [[nodiscard]] static std::string ReplaceNewLineSymbol(std::string_view text);
};

}  // namespace Config
