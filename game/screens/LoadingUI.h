// The level-loading overlay: a full-screen cover on the top canvas with no behaviour of its own.
#pragma once

#include "game/screens/LoadingUIBase.h"

#include <string_view>

class LoadingUI : public LoadingUIBase {
public:
    static constexpr std::string_view NAME = "LoadingUI";
};
