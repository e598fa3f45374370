// Makes the engine's component, enum and asset types known: prefabs can then name its
// components and the resource cache can load its files. The application calls it (after it, the
// game's own RegisterTypes) before it loads anything; a second call does nothing.
//
// Every engine component is listed in RegisterTypes.cpp. A component left out cannot be made
// from a prefab: loading one that names it is an error naming the type.
#pragma once

namespace engine {

void RegisterTypes();

}  // namespace engine
