/*
 * Registers the sector's angles and multiplier by name with the type registry.
 */
#include "game/screens/LotteryItem.h"

void LotteryItem::Reflect(engine::TypeBuilder<LotteryItem>& type) {
    type.Field("ValueRange", &LotteryItem::ValueRange).Field("MultiCount", &LotteryItem::MultiCount);
}
