/*
 * Registers Empty4Raycast as a component in the engine's type registry.
 */
#include "game/ui/Empty4Raycast.h"

#include "engine/resources/TypeRegistry.h"

ENGINE_COMPONENT(Empty4Raycast);
