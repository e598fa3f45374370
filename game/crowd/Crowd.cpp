/*
 * Routes the crowd's requests to the current level host, the gameplay pools or the sound manager,
 * and settles what happens when there is none. Each is looked up again on every call and no
 * pointer is kept here, so a host set or cleared between two calls takes effect at once.
 */
#include "game/crowd/Crowd.h"

#include "game/audio/SoundManager.h"
#include "game/core/GamePools.h"
#include "game/persistence/PlayerData.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Instantiate.h"

namespace Crowd {

void RemoveSoldier(RoleUnit* role) {
    if (CrowdHost* host = CrowdHost::Current()) host->RemoveSoldier(role);
}

int LevelID() {
    const CrowdHost* host = CrowdHost::Current();
    return host ? host->LevelID() : PlayerData::Instance().SceneLevel.GetValue();
}

CrowdSceneData GameData() {
    const CrowdHost* host = CrowdHost::Current();
    return host ? host->GameData() : CrowdSceneData{};
}

engine::GameObject* Spawn(const std::shared_ptr<engine::Prefab>& prefab, engine::Transform* parent) {
    if (!prefab) return nullptr;
    if (GamePools* pools = GamePools::Instance()) return pools->Spawn(prefab, parent);
    engine::GameObject* object = engine::Instantiate(prefab, parent);
    // Switched off so the caller can place the object first; the caller has to activate it
    // afterwards.
    if (object) object->SetActive(false);
    return object;
}

void Despawn(engine::GameObject* object) {
    if (!object) return;
    if (GamePools* pools = GamePools::Instance()) return pools->Despawn(object);
    engine::Destroy(object);
}

void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(clip);
}

}  // namespace Crowd
