// A headless application with a parent object at (10, 2, 0), so world and local positions
// differ, and boxes under it to tween.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tweentest {

struct TweenFixture : ::testing::Test {
    engine::Application app;
    engine::GameObject* road = engine::GameObject::Create("road");

    TweenFixture() { road->transform()->SetLocalPosition({10, 2, 0}); }

    /// A new box under the road at local (1, 1, 1).
    engine::Transform* Box(const char* name = "box") {
        engine::Transform* t = engine::GameObject::Create(name, road->transform())->transform();
        t->SetLocalPosition({1, 1, 1});
        return t;
    }
    void Run(float seconds) { app.AdvanceSeconds(seconds); }
    static engine::TweenManager& Manager() { return engine::TweenManager::Current(); }
};

inline bool SameRotation(const engine::Quaternion& a, const engine::Quaternion& b) {
    return std::abs(glm::dot(a, b)) > 1 - 1e-6f;
}

}  // namespace tweentest
