// The overlay shown while a rewarded advertisement is requested: a full-screen cover on the
// top canvas with no behaviour of its own.
#pragma once

#include "game/screens/LoadingAdUIBase.h"

#include <string_view>

class LoadingAdUI : public LoadingAdUIBase {
public:
    static constexpr std::string_view NAME = "LoadingAdUI";
};
