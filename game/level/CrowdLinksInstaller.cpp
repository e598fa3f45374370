/*
 * Fills a CrowdLinks table with small functions and installs it, so crowd code can reach the
 * level, zombies and targets without including their headers. None of the functions captures
 * anything: those that need the controller, generator or manager ask for the instance at each
 * call, so none holds on to one from an earlier scene. When that instance is absent they do
 * nothing or return a plain fallback such as null, 0 or a default width.
 */
#include "game/level/CrowdLinksInstaller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/crowd/CrowdLinks.h"
#include "game/crowd/RoleUnit.h"
#include "game/enemies/CubeUnit.h"
#include "game/enemies/EnemyRoleManager.h"
#include "game/enemies/RoleTarget.h"
#include "game/enemies/Zombie.h"
#include "game/level/GameData.h"
#include "game/level/LevelController.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelManager.h"

void InstallCrowdLinks() {
    CrowdLinks links;
    links.RemoveSoldier = [](RoleUnit* role) {
        if (LevelController* level = LevelController::Instance()) level->RemoveSoldier(role);
    };
    links.OnIdleFire = [] {
        if (LevelController* level = LevelController::Instance()) level->OnIdleFire();
    };
    links.GetZombie = []() -> Zombie* {
        const LevelController* level = LevelController::Instance();
        return level ? level->GetZombie() : nullptr;
    };
    links.ZombieTransform = [](Zombie* zombie) -> engine::Transform* { return zombie ? zombie->transform() : nullptr; };
    links.ZombieCount = [] {
        const EnemyRoleManager* zombies = EnemyRoleManager::Instance();
        return zombies ? zombies->GetEnemyRoleCount() : 0;
    };
    // The new zombie gets the source's full hit points, not what it has left: a source that began
    // with 20 and is down to 3 yields one with 20. An object without a Zombie on it spawns
    // nothing.
    links.GeneratorZombie = [](const engine::Vector3& position, engine::GameObject* zombie) {
        const Zombie* source = zombie ? zombie->GetComponent<Zombie>() : nullptr;
        LevelController* level = LevelController::Instance();
        if (level && source) level->GeneratorZombie(position, source->GetSourceHp());
    };
    links.LevelID = [] { return LevelManager::Instance().LevelID.GetValue(); };
    // Without a controller the road runs from -5.5 to 5.5, so callers still get a usable range.
    links.LeftBoundary = [] {
        const LevelController* level = LevelController::Instance();
        return level ? level->mLeftBoundary : -5.5f;
    };
    links.RightBoundary = [] {
        const LevelController* level = LevelController::Instance();
        return level ? level->mRightBoundary : 5.5f;
    };
    // Returns a fresh copy at each call; with no controller or no GameData its members stay as
    // CrowdSceneData creates them.
    links.GameData = [] {
        CrowdSceneData data;
        const LevelController* level = LevelController::Instance();
        if (const GameData* scene = level ? level->mGameData.Get() : nullptr) {
            data.MergeEffect = scene->MergeEffect;
            data.CubeEffect = scene->CubeEffect;
            data.RoleTargetEffect = scene->RoleTargetEffect;
            data.EffectParent = scene->EffectParent;
            data.BulletParent = scene->BulletParent;
        }
        return data;
    };
    // Appends to the caller's list without clearing it, and leaves out points whose transform no
    // longer exists.
    links.PlayerPoint = [](std::vector<engine::Transform*>& points) {
        if (const LevelGenerator* generator = LevelGenerator::Instance())
            for (const engine::Ref<engine::Transform>& point : generator->PlayerPoint)
                if (engine::Transform* live = point.Get()) points.push_back(live);
    };
    links.IdleLookTarget = []() -> engine::Transform* {
        const LevelGenerator* generator = LevelGenerator::Instance();
        return generator ? generator->IdleLookTarget.Get() : nullptr;
    };
    // Searches upwards from the object hit, because the collider may sit on a child of the one
    // carrying the Zombie. The two damage links below do the same.
    links.DamageZombie = [](engine::GameObject* enemy, int damage) {
        if (Zombie* zombie = enemy ? enemy->GetComponentInParent<Zombie>() : nullptr) zombie->OnDamage(damage);
    };
    links.DamageRoleTarget = [](engine::GameObject* obstacle, int damage) {
        RoleTarget* target = obstacle ? obstacle->GetComponentInParent<RoleTarget>() : nullptr;
        // The result tells the caller whether a target took the damage: false for an object that
        // isn't a target or one already shattered.
        if (!target || target->IsFracture()) return false;
        target->OnDamage(damage);
        return true;
    };
    links.DamageCube = [](engine::GameObject* cube, int damage) {
        if (CubeUnit* unit = cube ? cube->GetComponentInParent<CubeUnit>() : nullptr) unit->Damage(damage);
    };
    // The table is moved into place, so links must not be used after this.
    CrowdLinks::Set(std::move(links));
}
