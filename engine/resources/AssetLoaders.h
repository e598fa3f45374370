// The engine's own asset types whose loaders live beside the resource cache: text, sprites and
// sound clips. engine::RegisterTypes() makes them loadable.
#pragma once

namespace engine {

void RegisterTextAssets();
void RegisterSpriteAssets();
void RegisterSoundClipAssets();

}  // namespace engine
