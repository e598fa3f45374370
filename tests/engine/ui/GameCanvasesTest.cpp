#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"

#include <gtest/gtest.h>

#include <array>

namespace uitest {
namespace {

using engine::GameObject;
using engine::Vector2;
using namespace engine::ui;

/// The game's layout: a persistent "/UIRoot" with a UI camera and three canvases, bottom, middle
/// and top, seen through it and scaled for 720 × 1280, on a 1080 × 1920 window.
struct GameCanvasesTest : ::testing::Test {
    engine::Application app;
    GameObject* uiRoot = GameObject::Create("UIRoot");
    engine::Camera* uiCamera = nullptr;
    std::array<RectTransform*, 3> canvases{};

    GameCanvasesTest() {
        engine::Input::screenWidth = 1080;
        engine::Input::screenHeight = 1920;
        engine::DontDestroyOnLoad(uiRoot);
        GameObject* eye = GameObject::Create("UICamera", uiRoot->transform());
        eye->transform()->SetPosition({0, 0, -1000});
        uiCamera = eye->AddComponent<engine::Camera>();
        uiCamera->orthographic = true;
        uiCamera->orthographicSize = 6.4f;
        uiCamera->clearFlags = engine::CameraClearFlags::Depth;
        const char* names[] = {"BottomCanvas", "MiddleCanvas", "TopCanvas"};
        for (int i = 0; i < 3; ++i) {
            GameObject* node = GameObject::CreateWith<RectTransform>(names[i], uiRoot->transform());
            auto* canvas = node->AddComponent<Canvas>();
            canvas->renderMode = RenderMode::ScreenSpaceCamera;
            canvas->worldCamera = uiCamera;
            canvas->sortingOrder = i;
            node->AddComponent<CanvasScaler>();
            node->AddComponent<GraphicRaycaster>();
            canvases[static_cast<std::size_t>(i)] = AsRect(node->transform());
        }
        GameObject::Create("EventSystem", uiRoot->transform())->AddComponent<EventSystem>();
    }
    ~GameCanvasesTest() override {
        engine::Input::screenWidth = 720;
        engine::Input::screenHeight = 1280;
    }

    /// A view made the way the view manager makes them: its own canvas and raycaster, stretched
    /// over its canvas, with a 300 × 100 button at its centre.
    Button* ShowView(const char* name, int canvas) {
        GameObject* view = GameObject::CreateWith<RectTransform>(name, canvases[static_cast<std::size_t>(canvas)]);
        view->AddComponent<Canvas>();
        view->AddComponent<GraphicRaycaster>();
        RectTransform* rect = AsRect(view->transform());
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
        GameObject* button = GameObject::CreateWith<RectTransform>("Btn", rect);
        AsRect(button->transform())->SetSizeDelta({300, 100});
        button->AddComponent<Image>();
        return button->AddComponent<Button>();
    }

    void Tap(Vector2 screen) {
        engine::Input::SetPointer(0, true, screen);
        app.Advance(1);
        engine::Input::SetPointer(0, false, screen);
        app.Advance(1);
    }
};

TEST_F(GameCanvasesTest, ViewsOnTheThreeCanvasesDrawAndTakeTapsInCanvasOrder) {
    Button* menu = ShowView("MenuUI", 0);
    Button* toast = ShowView("HintUI", 2);
    int menuClicks = 0;
    menu->onClick.Add(this, [&menuClicks] { ++menuClicks; });

    const Vector2 centre = EventSystem::ScreenCenterOf(*AsRect(menu->transform()));
    EXPECT_NEAR(centre.x, 540, 0.05f);
    EXPECT_NEAR(centre.y, 960, 0.05f);
    EXPECT_EQ(AsRect(menu->transform()->parent())->rect().width, 720);

    // A toast on the top canvas that takes no hits lets the tap through to the menu.
    toast->GetComponent<Image>()->raycastTarget = false;
    Tap(centre);
    EXPECT_EQ(menuClicks, 1);

    // One that does covers it.
    toast->GetComponent<Image>()->raycastTarget = true;
    EXPECT_EQ(EventSystem::ClickTargetAt(centre), toast->gameObject());
    Tap(centre);
    EXPECT_EQ(menuClicks, 1);

    app.Advance(1);
    const auto& list = app.renderer().canvasDrawList();
    ASSERT_EQ(list.commands().size(), 2u);
    // Drawn bottom first; 300 canvas units are 450 pixels on this window.
    const engine::QuadCommand& first = list.quad(list.commands()[0]);
    const glm::vec3 left = first.transform * glm::vec3(first.rect.x, 0, 1);
    const glm::vec3 right = first.transform * glm::vec3(first.rect.xMax(), 0, 1);
    EXPECT_NEAR(right.x - left.x, 450, 0.05f);
}

}  // namespace
}  // namespace uitest
