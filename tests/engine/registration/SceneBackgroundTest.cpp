/*
 * Loads two fixture scenes through the scene manager and compares their cameras: "Plain" must
 * leave its camera's own colour alone, while "Sky" must colour the main camera and not the second
 * one. The tag list is set before loading, since the choice of main camera rests on the MainCamera
 * tag.
 */
#include "engine/resources/TestAssetRoot.h"

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Find gets a rooted path, hence the slash. An object that is not found yields null, which both
// tests of the result assert on before use.
Camera* CameraOf(const char* root) {
    Ref<GameObject> object = GameObject::Find(std::string("/") + root);
    return object ? object->GetComponent<Camera>() : nullptr;
}

}  // namespace

TEST(SceneBackground, AScenesBackgroundReachesOnlyItsMainCamera) {
    Application app;
    testing_support::TestAssetRoot root{TEST_FIXTURES};
    World::Current().SetTagsAndLayers({"Untagged", "MainCamera"}, {"Default"});
    SceneManager& scenes = SceneManager::Current();

    // A scene that names no background leaves its camera's own colour alone.
    ASSERT_TRUE(scenes.LoadScene("Plain"));
    Camera* plain = CameraOf("Main Camera");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->backgroundColor, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(scenes.settings().namesBackgroundColor());
    app.Advance(1);

    ASSERT_TRUE(scenes.LoadScene("Sky"));
    app.Advance(1);
    Camera* main = CameraOf("Main Camera");
    Camera* preview = CameraOf("Preview");
    ASSERT_TRUE(main && preview);
    EXPECT_EQ(Camera::main(), main);
    // 0xA7 is 167, so red is 167 / 255, about 0.655.
    EXPECT_EQ(main->backgroundColor, (Color{0xA7 / 255.0f, 0xD3 / 255.0f, 0xF2 / 255.0f, 1}));
    EXPECT_EQ(preview->backgroundColor, (Color{0, 0, 0, 1}));
    EXPECT_TRUE(scenes.settings().namesBackgroundColor());
}
