/*
 * Marks its game object to survive scene loads when enabled.
 */
#include "game/core/DontDestroy.h"

#include "engine/core/GameObject.h"

void DontDestroy::OnEnable() { engine::DontDestroyOnLoad(gameObject()); }
