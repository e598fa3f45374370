#include "game/enemies/CubeUnit.h"

#include "game/persistence/PlayerData.h"

#include "engine/core/GameObject.h"
#include "engine/resources/TypeRegistry.h"

void CubeUnit::Reflect(engine::TypeBuilder<CubeUnit>&) {}

void CubeUnit::Awake() { _number = 2 * PlayerData::Instance().FireRateLv.GetValue(); }

void CubeUnit::Damage(int damage) {
    // Two bullets can reach the cube in the same physics step; only the first that breaks it pays.
    if (!gameObject()->activeSelf()) return;
    _number -= damage;
    if (_number > 0) return;
    PlayerData& player = PlayerData::Instance();
    player.ChangeCoin(player.SceneLevel.GetValue(), false);
    gameObject()->SetActive(false);
}
