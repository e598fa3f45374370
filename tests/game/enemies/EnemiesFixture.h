// A level's enemies and targets on a bare road, run headless: the shipped tables and content, a
// fresh save at a known scene level, the gameplay pools under "Main", and a zombie manager and a
// popup manager in the scene.
#pragma once

#include "game/enemies/EnemyRoleManager.h"
#include "game/enemies/HPManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

struct EnemiesTest : ::testing::Test {
    static constexpr int kSceneLevel = 7;

    std::unique_ptr<engine::Application> app;
    EnemyRoleManager* zombies = nullptr;
    HPManager* popups = nullptr;
    engine::Transform* popupParent = nullptr;

    void SetUp() override;
    void TearDown() override;

    /// Runs frames of 1/60 s for `seconds` of game time, ticking the game's scheduler as Main does.
    void Run(float seconds);
    /// The saved coin balance.
    [[nodiscard]] int Coins() const;
    /// A fresh instance of the prefab at `path`, active, at the scene root.
    engine::GameObject* Make(std::string_view path) const;
};
