#include "game/ui/Empty4Raycast.h"

#include "engine/resources/TypeRegistry.h"

