#include "game/ui/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <array>

namespace {
constexpr std::array<std::string_view, 20> kViewNames{
    "MenuUI",    "GameUI",     "GameBaseUI", "GameOverUI",       "SkillChooseUI", "ShopUI",     "SignInUI",
    "RouletteUI", "StartGameAwardUI", "BoxUI", "GiftOpenUI",     "RewardUI",      "AgeTipUI",   "PrivacyUI",
    "SettingUI", "HintUI",     "LoadingUI",  "LoadingAdUI",      "FlyCoinUI",     "BestScoreUI"};

engine::Transform* Canvas(engine::Transform* root, std::string_view name) {
    engine::Transform* canvas = root->Find(name);
    if (!canvas) engine::Log::Error("UIManager: \"/UIRoot\" has no child \"{}\"", name);
    return canvas;
}
}  // namespace

void UIManager::Initialize() {
    // A new UI root holds no screens yet, whatever the previous one showed.
    _showingView.clear();
    _lastArgs.clear();
    _currentViewName.clear();
    engine::GameObject* root = engine::GameObject::Find("/UIRoot");
    if (!root) {
        engine::Log::Error("UIManager: the boot scene has no \"/UIRoot\"; views cannot be shown");
        return;
    }
    _bottomUITransform = Canvas(root->transform(), "BottomCanvas");
    _midUITransform = Canvas(root->transform(), "MiddleCanvas");
    _topUITransform = Canvas(root->transform(), "TopCanvas");
    engine::Transform* camera = root->transform()->Find("UICamera");
    _uiCamera = camera ? camera->gameObject()->GetComponent<engine::Camera>() : nullptr;
    if (!_uiCamera) engine::Log::Error("UIManager: \"/UIRoot/UICamera\" is missing or carries no camera");
}

bool UIManager::IsKnownView(std::string_view UIName) {
    return std::find(kViewNames.begin(), kViewNames.end(), UIName) != kViewNames.end();
}

void UIManager::ShowGameUI(std::string_view UIName, UIArgs args) {
    if (!IsKnownView(UIName)) {
        engine::Log::Error("The name of the UIClass [ {} ] is not exist", UIName);
        return;
    }
    if (!IsTheUIShowing(UIName)) _showingView.emplace_back(UIName);
    _currentViewName = std::string(UIName);
    auto stored = std::find_if(_lastArgs.begin(), _lastArgs.end(), [&](const ShownView& v) { return v.name == UIName; });
    if (stored == _lastArgs.end()) {
        _lastArgs.push_back({std::string(UIName), std::move(args)});
    } else {
        stored->args = std::move(args);
    }
    engine::Log::Info("UIManager: {} shown", UIName);
}

void UIManager::CloseGameUI(std::string_view UIName, std::function<void()> callback) {
    const auto showing = std::find(_showingView.begin(), _showingView.end(), UIName);
    if (showing == _showingView.end()) return;
    _showingView.erase(showing);
    engine::Log::Info("UIManager: {} closed", UIName);
    if (callback) callback();
}

bool UIManager::IsTheUIShowing(std::string_view UIName) const {
    return std::find(_showingView.begin(), _showingView.end(), UIName) != _showingView.end();
}

const UIManager::UIArgs* UIManager::ShownArgs(std::string_view UIName) const {
    for (const ShownView& view : _lastArgs)
        if (view.name == UIName) return &view.args;
    return nullptr;
}

engine::Transform* UIManager::BottomCanvas() const { return _bottomUITransform.Get(); }
engine::Transform* UIManager::MiddleCanvas() const { return _midUITransform.Get(); }
engine::Transform* UIManager::TopCanvas() const { return _topUITransform.Get(); }
engine::Camera* UIManager::UICamera() const { return _uiCamera.Get(); }
