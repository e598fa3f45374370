/*
 * Splits a toast's text at its outer separators, or keeps it whole when it has fewer than two.
 */
#include "game/screens/HintData.h"

void HintData::ParserInfo(std::string_view str) {
    if (str.empty()) return;
    const std::size_t first = str.find('#');
    const std::size_t last = str.rfind('#');
    if (first == std::string_view::npos || first == last) {
        info = std::string(str);
        return;
    }
    // "Got#coin#x5" has them at 3 and 8, which gives "Got", "coin" and "x5".
    info = std::string(str.substr(0, first));
    iconName = std::string(str.substr(first + 1, last - first - 1));
    if (last + 1 < str.size()) info2 = std::string(str.substr(last + 1));
}
