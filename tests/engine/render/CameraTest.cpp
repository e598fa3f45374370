/*
 * Pins down camera projection, the choice of main camera and the fog curve. Projection is tested
 * forwards against known pixels, then backwards by feeding its results to the inverse calls.
 * Screen size and fog live in static members, so the tests set the values they depend on first.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Camera, WorldAndScreenPointsRoundTripWithTheOriginBottomLeft) {
    Application app;
    Input::screenWidth = 720;
    Input::screenHeight = 1280;
    auto* object = GameObject::Create("cam");
    object->transform()->SetPosition({0, 5, -10});
    object->transform()->SetEulerAngles({20, 0, 0});
    auto* camera = object->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);

    const Vector3 ahead = camera->WorldToScreenPoint(object->transform()->position() + object->transform()->forward() * 10.0f);
    // A point on the view axis lands in the centre of the 720 by 1280 screen, at (360, 640),
    // whatever the camera's tilt. Its z keeps the distance of 10, which the way back to world
    // space needs.
    EXPECT_NEAR(ahead.x, 360, 0.01f);
    EXPECT_NEAR(ahead.y, 640, 0.01f);
    EXPECT_NEAR(ahead.z, 10, 1e-3f);
    EXPECT_GT(camera->WorldToScreenPoint({3, 0, 5}).x, 360) << "+x is to the right";
    EXPECT_LT(camera->WorldToScreenPoint({0, -3, 10}).y, camera->WorldToScreenPoint({0, 3, 10}).y) << "+y is up";

    const Vector3 world{1.5f, 0.5f, 12};
    const Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world));
    EXPECT_NEAR(glm::distance(back, world), 0, 1e-3f);
    const Ray ray = camera->ScreenPointToRay(Vector2(camera->WorldToScreenPoint(world)));
    // The cross product of two unit vectors has length zero when they are parallel, so the ray
    // passes through the world point.
    EXPECT_NEAR(glm::length(glm::cross(ray.direction, glm::normalize(world - ray.origin))), 0, 1e-3f);
}

TEST(Camera, MainPrefersTheMainCameraTagThenTheLowestDepth) {
    Application app;
    app.world().SetTagsAndLayers({"Untagged", "MainCamera"}, {"Default"});
    auto* ui = GameObject::Create("ui")->AddComponent<Camera>();
    ui->depth = 5;
    auto* low = GameObject::Create("low")->AddComponent<Camera>();
    low->depth = -1;
    EXPECT_EQ(Camera::main(), low);
    auto* tagged = GameObject::Create("main");
    tagged->SetTag("MainCamera");
    auto* mainCamera = tagged->AddComponent<Camera>();
    mainCamera->depth = 3;
    EXPECT_EQ(Camera::main(), mainCamera);
    tagged->SetActive(false);
    // Deactivating the tagged object drops its camera from the choice, so depth decides again: -1
    // beats 5.
    EXPECT_EQ(Camera::main(), low);
}

TEST(RenderSettings, FogAmountFollowsTheMode) {
    RenderSettings::Reset();
    EXPECT_EQ(RenderSettings::FogAmount(500), 0.0f) << "fog off";
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 10;
    RenderSettings::fogEndDistance = 30;
    EXPECT_EQ(RenderSettings::FogAmount(5), 0.0f);
    // Linear fog: (20 - 10) / (30 - 10) = 0.5.
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(20), 0.5f);
    EXPECT_EQ(RenderSettings::FogAmount(40), 1.0f);
    RenderSettings::fogMode = FogMode::Exponential;
    RenderSettings::fogDensity = 0.1f;
    // Density 0.1 times distance 10 gives an exponent of 1, so about 0.632.
    EXPECT_NEAR(RenderSettings::FogAmount(10), 1 - std::exp(-1.0f), 1e-5f);
    RenderSettings::Reset();
}
