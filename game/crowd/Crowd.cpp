#include "game/crowd/CrowdLinks.h"

#include "game/audio/SoundManager.h"
#include "game/core/GamePools.h"
#include "game/crowd/RoleBornManager.h"
#include "game/crowd/RoleUnit.h"
#include "game/persistence/PlayerData.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Instantiate.h"

namespace {
CrowdLinks& Installed() {
    static CrowdLinks links;
    return links;
}
}  // namespace

CrowdLinks& CrowdLinks::Get() { return Installed(); }
void CrowdLinks::Set(CrowdLinks links) { Installed() = std::move(links); }

namespace Crowd {

void RemoveSoldier(RoleUnit* role) {
    const CrowdLinks& links = CrowdLinks::Get();
    if (links.RemoveSoldier) return links.RemoveSoldier(role);
    if (RoleBornManager* manager = engine::FindObjectOfType<RoleBornManager>()) manager->RemoveSoldiers(role);
}

int LevelID() {
    const CrowdLinks& links = CrowdLinks::Get();
    return links.LevelID ? links.LevelID() : PlayerData::Instance().SceneLevel.GetValue();
}

CrowdSceneData GameData() {
    const CrowdLinks& links = CrowdLinks::Get();
    return links.GameData ? links.GameData() : CrowdSceneData{};
}

engine::GameObject* Spawn(const std::shared_ptr<engine::Prefab>& prefab, engine::Transform* parent) {
    if (!prefab) return nullptr;
    if (GamePools* pools = GamePools::Instance()) return pools->Spawn(prefab, parent);
    engine::GameObject* object = engine::Instantiate(prefab, parent);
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
