/*
 * Draws one colour at Start and gives it to both fog and background, so distant fogged shapes fade
 * into the sky; an empty list changes neither.
 */
#include "game/level/RandomFogColor.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/TypeRegistry.h"

void RandomFogColor::Reflect(engine::TypeBuilder<RandomFogColor>& type) {
    type.Field("FogColors", &RandomFogColor::FogColors).Field("mCamera", &RandomFogColor::mCamera);
}

void RandomFogColor::Start() {
    if (FogColors.empty()) return;
    // Relies on Range leaving out its upper bound: three colours give index 0, 1 or 2.
    const engine::Color color = FogColors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(FogColors.size())))];
    engine::RenderSettings::fogColor = color;
    if (engine::Camera* camera = mCamera.Get()) camera->backgroundColor = color;
}
