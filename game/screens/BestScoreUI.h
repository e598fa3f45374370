// A best-score panel on the middle canvas. The game never opens it; it has no behaviour of its
// own beyond being shown and closed by name.
#pragma once

#include "game/screens/BestScoreUIBase.h"

#include <string_view>

class BestScoreUI : public BestScoreUIBase {
public:
    static constexpr std::string_view NAME = "BestScoreUI";
};
