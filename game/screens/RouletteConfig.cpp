/*
 * Registers the fields of the wheel's configuration under fixed names, so the type registry can
 * reach them by string.
 */
#include "game/screens/RouletteConfig.h"

#include "engine/resources/TypeRegistry.h"

void RouletteConfig::Reflect(engine::TypeBuilder<RouletteConfig>& type) {
    type.Field("DeleteAfterSpin", &RouletteConfig::DeleteAfterSpin)
        .Field("AwardSkinCount", &RouletteConfig::AwardSkinCount)
        .Field("RouletteItems", &RouletteConfig::RouletteItems)
        .Field("Color", &RouletteConfig::Color);
}
