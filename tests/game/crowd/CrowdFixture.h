// A level's crowd on a bare road, run headless: the shipped tables and soldier content, a fresh
// save, the gameplay pools under "Main", an anchor with a crowd manager and its sound unit, and
// a stand-in for the level the crowd runs in.
#pragma once

#include "game/crowd/RoleBornManager.h"
#include "game/crowd/RoleUnit.h"
#include "game/crowd/StandInCrowdHost.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class WeaponSoundUnit;

struct CrowdTest : ::testing::Test {
    std::unique_ptr<engine::Application> app;
    RoleBornManager* manager = nullptr;
    WeaponSoundUnit* sound = nullptr;
    engine::Transform* anchor = nullptr;
    engine::Transform* bullets = nullptr;
    /// The level the crowd runs in, standing in for the level controller and the enemies.
    std::unique_ptr<StandInCrowdHost> host;
    /// Soldiers the stand-in level controller was asked to remove, in order.
    std::vector<RoleUnit*> removed;

    void SetUp() override;
    void TearDown() override;

    /// Runs frames of 1/60 s for `seconds` of game time.
    void Run(float seconds);
    /// The crowd's first soldier, made the way a level does, with `number`.
    RoleUnit* FirstSoldier(int number);
    /// A neutral soldier of `number` standing at world x, just ahead of the crowd.
    RoleUnit* Neutral(int number, float x);
    /// Collects a neutral soldier of `number` beside the rightmost soldier.
    RoleUnit* CollectOnRight(int number);

    /// The crowd's numbers from left to right.
    [[nodiscard]] std::vector<int> Row() const;
    /// The crowd's slots from left to right.
    [[nodiscard]] std::vector<float> Slots() const;
    /// Soldiers in the crowd, ordered from left to right.
    [[nodiscard]] std::vector<RoleUnit*> LeftToRight() const;
};
