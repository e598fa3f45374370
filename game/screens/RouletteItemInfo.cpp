/*
 * Registers the three fields of a prize by name for the type registry.
 */
#include "game/screens/RouletteItemInfo.h"

#include "engine/resources/TypeRegistry.h"


void RouletteItemInfo::Reflect(engine::TypeBuilder<RouletteItemInfo>& type) {
    type.Field("Weight", &RouletteItemInfo::Weight).Field("Type", &RouletteItemInfo::Type).Field("Num", &RouletteItemInfo::Num);
}
