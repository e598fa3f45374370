// A headless application with a 720 × 1280 screen, one overlay canvas scaled for 720 × 1280
// (so canvas units are screen pixels and the canvas centre is at (360, 640)), a raycaster on
// it, and an event system; helpers to add nodes, touch the screen and read what was drawn.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using namespace engine::ui;

struct UiFixture : ::testing::Test {
    engine::Application app;
    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    Canvas* canvas = canvasObject->AddComponent<Canvas>();
    CanvasScaler* scaler = canvasObject->AddComponent<CanvasScaler>();
    GraphicRaycaster* raycaster = canvasObject->AddComponent<GraphicRaycaster>();
    RectTransform* root = AsRect(canvasObject->transform());
    EventSystem* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    UiFixture() {
        engine::Input::screenWidth = 720;
        engine::Input::screenHeight = 1280;
        canvas->UpdatePlacement();
    }
    ~UiFixture() override {
        engine::Input::screenWidth = 720;
        engine::Input::screenHeight = 1280;
    }

    /// A node under `parent` (the canvas when null), centred on its anchors at `anchored`.
    static RectTransform* Node(const char* name, RectTransform* parent, Vector2 anchored = {0, 0},
                               Vector2 size = {100, 100}) {
        RectTransform* rect = AsRect(GameObject::CreateWith<RectTransform>(name, parent)->transform());
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(anchored);
        return rect;
    }
    RectTransform* Node(const char* name, Vector2 anchored = {0, 0}, Vector2 size = {100, 100}) {
        return Node(name, root, anchored, size);
    }
    /// A node with a plain image, a raycast target.
    Image* ImageNode(const char* name, RectTransform* parent, Vector2 anchored = {0, 0}, Vector2 size = {100, 100}) {
        return Node(name, parent ? parent : root, anchored, size)->gameObject()->AddComponent<Image>();
    }

    /// Screen point of a canvas point given relative to the canvas centre.
    static Vector2 Screen(Vector2 canvasPoint) { return canvasPoint + Vector2{360, 640}; }

    void Press(Vector2 screen) {
        engine::Input::SetPointer(0, true, screen);
        app.Advance(1);
    }
    void MoveTo(Vector2 screen) {
        engine::Input::SetPointer(0, true, screen);
        app.Advance(1);
    }
    void Release(Vector2 screen) {
        engine::Input::SetPointer(0, false, screen);
        app.Advance(1);
    }
    void Tap(Vector2 screen) {
        Press(screen);
        Release(screen);
    }

    [[nodiscard]] const engine::DrawList2D& Drawn() { return app.renderer().canvasDrawList(); }
    /// The quad commands of the last frame, in drawing order.
    [[nodiscard]] std::vector<engine::QuadCommand> Quads() {
        std::vector<engine::QuadCommand> quads;
        for (const auto& command : Drawn().commands())
            if (command.kind == engine::DrawList2D::Kind::Quad) quads.push_back(Drawn().quad(command));
        return quads;
    }
};

/// Where a command's local rectangle lands on screen (its bounding box).
inline Rect ScreenRectOf(const engine::Matrix2D& m, const Rect& r) {
    const glm::vec3 a = m * glm::vec3(r.x, r.y, 1), b = m * glm::vec3(r.xMax(), r.yMax(), 1);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

/// Records the pointer events its node receives as "name:event".
class EventRecorder final : public engine::Component,
                            public IPointerEnterHandler,
                            public IPointerExitHandler,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerClickHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }

private:
    void Add(const char* what) { log->push_back(name() + ":" + what); }
};

}  // namespace uitest
