// A level for the crowd's tests to run in, handed over while it lives: every call the crowd makes
// of its level is a hook a test may set; unset hooks do what a level without zombies, targets
// or a finish area would, on a road 11 wide.
#pragma once

#include "game/crowd/CrowdHost.h"
#include "game/enemies/Zombie.h"
#include "game/persistence/PlayerData.h"

#include "engine/core/Transform.h"

#include <functional>

// Constructing the host registers it through CrowdHost::Set and destroying it clears it again, so
// a test needs it alive for as long as crowd code may call the level. A hook is looked up at each
// call, so a test can set or replace one midway.
struct StandInCrowdHost final : CrowdHost {
    std::function<void(RoleUnit*)> removeSoldier;
    std::function<void()> onIdleFire;
    std::function<void(const engine::Vector3&, engine::GameObject*)> generatorZombie;
    std::function<CrowdSceneData()> gameData;
    std::function<void(std::vector<engine::Transform*>&)> playerPoint;
    std::function<engine::Transform*()> idleLookTarget;
    std::function<Zombie*()> getZombie;
    std::function<engine::Transform*(Zombie*)> zombieTransform;
    std::function<int()> zombieCount;
    std::function<void(engine::GameObject*, int)> damageZombie;
    std::function<bool(engine::GameObject*, int)> damageRoleTarget;
    std::function<void(engine::GameObject*, int)> damageCube;
    std::function<int()> levelID;
    // Plain values rather than hooks: a test moves an edge of the road by assigning the field.
    float leftBoundary = -5.5f, rightBoundary = 5.5f;

    StandInCrowdHost() { CrowdHost::Set(this); }
    ~StandInCrowdHost() override { CrowdHost::Clear(this); }
    // The registered pointer is this object's own address, so a copy would not be the registered
    // host, and its destructor would still call Clear.
    StandInCrowdHost(const StandInCrowdHost&) = delete;
    StandInCrowdHost& operator=(const StandInCrowdHost&) = delete;

    void RemoveSoldier(RoleUnit* role) override {
        if (removeSoldier) removeSoldier(role);
    }
    void OnIdleFire() override {
        if (onIdleFire) onIdleFire();
    }
    void GeneratorZombie(const engine::Vector3& position, engine::GameObject* zombie) override {
        if (generatorZombie) generatorZombie(position, zombie);
    }
    [[nodiscard]] int LevelID() const override {
        // Falls back to the saved scene level, so a test that has set SceneLevel needs no hook.
        return levelID ? levelID() : PlayerData::Instance().SceneLevel.GetValue();
    }
    [[nodiscard]] float LeftBoundary() const override { return leftBoundary; }
    [[nodiscard]] float RightBoundary() const override { return rightBoundary; }
    [[nodiscard]] CrowdSceneData GameData() const override { return gameData ? gameData() : CrowdSceneData{}; }
    void PlayerPoint(std::vector<engine::Transform*>& out) const override {
        // Without a hook the caller's vector is left as it came, not emptied.
        if (playerPoint) playerPoint(out);
    }
    [[nodiscard]] engine::Transform* IdleLookTarget() const override { return idleLookTarget ? idleLookTarget() : nullptr; }
    [[nodiscard]] Zombie* GetZombie() const override { return getZombie ? getZombie() : nullptr; }
    [[nodiscard]] engine::Transform* ZombieTransform(Zombie* zombie) const override {
        // A set hook also receives a null zombie and has to cope with it; the null check below
        // covers the fallback only.
        if (zombieTransform) return zombieTransform(zombie);
        return zombie ? zombie->transform() : nullptr;
    }
    [[nodiscard]] int ZombieCount() const override { return zombieCount ? zombieCount() : 0; }
    void DamageZombie(engine::GameObject* enemy, int damage) override {
        if (damageZombie) damageZombie(enemy, damage);
    }
    bool DamageRoleTarget(engine::GameObject* obstacle, int damage) override {
        // An unset hook answers false, the same answer a test's hook gives for a target that has
        // already shattered.
        return damageRoleTarget && damageRoleTarget(obstacle, damage);
    }
    void DamageCube(engine::GameObject* cube, int damage) override {
        if (damageCube) damageCube(cube, damage);
    }
};
