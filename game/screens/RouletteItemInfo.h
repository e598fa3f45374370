// One prize of the prize wheel: coins, or an item of the shop. Prizes are won strictly by
// weight, highest first; the sector a prize sits in is only where the wheel stops.
#pragma once

#include "engine/resources/TypeBuilderFwd.h"

enum class EAwardType { Coin = 0, Skin = 1 };

struct RouletteItemInfo {
    static void Reflect(engine::TypeBuilder<RouletteItemInfo>& type);

    /// Order of winning: a higher weight is won first.
    int Weight = 0;
    EAwardType Type = EAwardType::Coin;
    /// Coins for Coin, the shop item id for Skin.
    int Num = 0;

    friend bool operator==(const RouletteItemInfo&, const RouletteItemInfo&) = default;
};
