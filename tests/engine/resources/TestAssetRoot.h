// Points the resource loader at a test's fixture folder for the life of a test, and gives the
// world a small tag and layer table to check prefabs against.
#pragma once

#include "engine/core/World.h"
#include "engine/resources/Resources.h"

#include <filesystem>

namespace testing_support {

class TestAssetRoot {
public:
    explicit TestAssetRoot(std::filesystem::path root) : previous_(engine::Resources::Root()) {
        engine::Resources::SetRoot(std::move(root));
        engine::World::Current().SetTagsAndLayers({"Untagged", "Role", "Enemy"}, {"Default", "UI", "Role"});
    }
    ~TestAssetRoot() { engine::Resources::SetRoot(previous_); }
    TestAssetRoot(const TestAssetRoot&) = delete;
    TestAssetRoot& operator=(const TestAssetRoot&) = delete;

private:
    std::filesystem::path previous_;
};

/// The fixtures folder beside the calling test file.
#define TEST_FIXTURES (std::filesystem::path(__FILE__).parent_path() / "fixtures")

}  // namespace testing_support
