// Registered without fields so that copying a live pooled object copies the marker too; the
// pool that makes the copy points it at itself.
#include "game/core/PoolMember.h"

#include "engine/resources/TypeRegistry.h"

