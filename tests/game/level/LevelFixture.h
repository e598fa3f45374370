// A level scene built in code over the real engine, headless: the controller with its rig,
// steering and camera, the crowd manager, the zombie manager and a generator, over a resource
// folder that is the game's own with small stand-in road segments and a plain zombie.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

class CameraFollow;
class EnemyRoleManager;
class ForwardMovement;
class LevelController;
class LevelGenerator;
class MoveControl;
class MoveInput;
class RoleBornManager;

class LevelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs whole 1/60 s frames for `seconds` of game time.
    void Run(float seconds);
    /// One frame, ticking the game's scheduler as Main does.
    void Frame();

    std::unique_ptr<engine::Application> app;
    std::filesystem::path root;
    LevelController* level = nullptr;
    LevelGenerator* generator = nullptr;
    RoleBornManager* crowd = nullptr;
    EnemyRoleManager* zombies = nullptr;
    MoveInput* input = nullptr;
    MoveControl* control = nullptr;
    ForwardMovement* forward = nullptr;
    CameraFollow* camera = nullptr;
    engine::Transform* rig = nullptr;
    engine::Transform* anchor = nullptr;
    engine::Transform* finish = nullptr;
};
