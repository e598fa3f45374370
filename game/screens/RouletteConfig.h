// What a fresh prize wheel holds, authored with the wheel's view: the prizes, how many of the
// lowest become items, whether a won prize leaves the wheel, and one colour per sector place.
#pragma once

#include "engine/core/Math.h"
#include "engine/resources/TypeBuilderFwd.h"
#include "game/screens/RouletteItemInfo.h"

#include <vector>

struct RouletteConfig {
    static void Reflect(engine::TypeBuilder<RouletteConfig>& type);

    /// A won prize leaves the wheel; once every prize is gone the next showing builds a fresh one.
    bool DeleteAfterSpin = true;
    /// How many of the lowest-weight prizes become items the player does not own yet.
    int AwardSkinCount = 1;
    std::vector<RouletteItemInfo> RouletteItems;
    /// The colour of each sector place, in order.
    std::vector<engine::Color> Color;
};
