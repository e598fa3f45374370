#include "game/enemies/EnemyColor.h"

#include "game/core/CommonFunction.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/TypeRegistry.h"

void EnemyColor::Reflect(engine::TypeBuilder<EnemyColor>& type) {
    type.Field("Renderers", &EnemyColor::Renderers).Field("RandomColors", &EnemyColor::RandomColors);
}

void EnemyColor::Awake() {
    if (RandomColors.empty()) return;
    const engine::Color tint = RandomColors[static_cast<size_t>(CommonFunction::Random.Next(0, static_cast<int>(RandomColors.size())))];
    engine::MaterialPropertyBlock block;
    block.SetColor("_Color", tint);
    for (const engine::Ref<engine::MeshRenderer>& renderer : Renderers)
        if (engine::MeshRenderer* live = renderer.Get()) live->SetPropertyBlock(block);
}
