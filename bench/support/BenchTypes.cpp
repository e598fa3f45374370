// Every benchmark runs the engine and the game as the executable does, with their types
// registered. Benchmarks link this file directly, so a static initialiser may do it before
// the benchmark library's main.
#include "engine/RegisterTypes.h"
#include "game/RegisterTypes.h"

namespace {
const bool kTypesRegistered = (engine::RegisterTypes(), game::RegisterTypes(), true);
}  // namespace
