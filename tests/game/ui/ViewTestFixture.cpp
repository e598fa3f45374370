/*
 * Sets up a small UI scene for each test and plays taps on it by writing pointer state and
 * advancing frames. The `app` member is constructed before the constructor body runs, so it
 * already exists when the scene objects are created. The UI manager is initialised last, after the
 * canvases, camera, event system and ticker. The asset root, message centre and manager are shared
 * by the whole process, so the destructor resets them.
 */
#include "ViewTestFixture.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UI.h"
#include "game/core/MessageCenter.h"
#include "game/core/Scheduler.h"
#include "game/ui/UIManager.h"

namespace viewtest {

using engine::GameObject;
using namespace engine::ui;

void SchedulerTicker::Update() { Scheduler::Instance().Update(); }

std::filesystem::path FixtureAssets() { return std::filesystem::path(__FILE__).parent_path() / "fixtures"; }

ViewFixture::ViewFixture(const std::filesystem::path& assetRoot) {
    engine::Resources::SetRoot(assetRoot.empty() ? std::filesystem::path(CROWDRUNNER_ASSET_DIR) : assetRoot);
    engine::Input::screenWidth = 720;
    engine::Input::screenHeight = 1280;

    GameObject* root = GameObject::Create("UIRoot");
    engine::DontDestroyOnLoad(root);
    const char* names[] = {"BottomCanvas", "MiddleCanvas", "TopCanvas"};
    for (int i = 0; i < 3; ++i) {
        GameObject* node = GameObject::CreateWith<RectTransform>(names[i], root->transform());
        node->AddComponent<Canvas>()->sortingOrder = i;
        node->AddComponent<CanvasScaler>();
        node->AddComponent<GraphicRaycaster>();
    }
    GameObject::Create("UICamera", root->transform())->AddComponent<engine::Camera>()->orthographic = true;
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject::Create("Ticker")->AddComponent<SchedulerTicker>();
    UIManager::Instance().Initialize();
}

ViewFixture::~ViewFixture() {
    UIManager::Instance().Initialize();
    MessageCenter::Clear();
    engine::Resources::SetRoot(CROWDRUNNER_ASSET_DIR);
}

void ViewFixture::Tap(std::string_view path) {
    GameObject* node = GameObject::Find(path);
    // ASSERT leaves only this function: the test goes on, with a failure recorded and no tap sent.
    ASSERT_NE(node, nullptr) << "no node at " << path;
    RectTransform* rect = AsRect(node->transform());
    ASSERT_NE(rect, nullptr) << path << " is not a UI node";
    Canvas::ForceUpdateCanvases();
    TapAt(EventSystem::ScreenCenterOf(*rect));
}

void ViewFixture::TapAt(engine::Vector2 screen) {
    // Press and release each get a frame, or the release would overwrite the press before a frame
    // could see it.
    engine::Input::SetPointer(0, true, screen);
    app.Advance(1);
    engine::Input::SetPointer(0, false, screen);
    app.Advance(1);
}

}  // namespace viewtest
