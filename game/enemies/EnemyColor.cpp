/*
 * Writes one colour into a property block and hands that block to the live renderers; PrepareTint
 * does so early with the first colour, Awake later with a random one.
 */
#include "game/enemies/EnemyColor.h"

#include "game/core/CommonFunction.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/TypeRegistry.h"

void EnemyColor::Reflect(engine::TypeBuilder<EnemyColor>& type) {
    type.Field("Renderers", &EnemyColor::Renderers).Field("RandomColors", &EnemyColor::RandomColors);
}

void EnemyColor::Awake() {
    // With no colours listed the block is not applied, and the renderers keep the look of their
    // material.
    if (RandomColors.empty()) return;
    ApplyTint(RandomColors[static_cast<size_t>(CommonFunction::Random.Next(0, static_cast<int>(RandomColors.size())))]);
}

void EnemyColor::PrepareTint() {
    // The tint itself is drawn when the object wakes, from the game's random numbers.
    if (!RandomColors.empty()) ApplyTint(RandomColors.front());
}

void EnemyColor::ApplyTint(const engine::Color& tint) {
    _block.SetColor("_Color", tint);
    for (const engine::Ref<engine::MeshRenderer>& renderer : Renderers)
        if (engine::MeshRenderer* live = renderer.Get()) live->SetPropertyBlock(_block);
}
