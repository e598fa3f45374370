// One toast's content, read from its text: "info", or "info#icon#info2" for a text, an icon
// and a second text after it. Only the first and the last "#" separate; an icon name may hold
// more of them.
#pragma once

#include <string>
#include <string_view>

struct HintData {
    explicit HintData(std::string_view str) { ParserInfo(str); }

    void ParserInfo(std::string_view str);

    std::string info;
    std::string iconName;
    std::string info2;
};
