// The view manager: every screen is opened and closed by its view name on one of three canvases
// under the persistent "/UIRoot". This folder owns the view bookkeeping and must not reach into
// the level or the crowd; screens (game/screens) build on it, never the other way round.
//
// Until the screens are built, views are kept by name only: showing a view of the game's view
// list records it as showing (so the flow around it can be followed and tested); a name outside
// that list is an error.
#pragma once

#include "engine/core/Object.h"
#include "game/core/Singleton.h"

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class Transform;
}  // namespace engine

enum class EUICanvas : int { Bottom = 0, Middle = 1, Top = 2 };

class UIManager : public Singleton<UIManager> {
public:
    using UIArgs = std::vector<std::any>;

    /// Binds "/UIRoot" with its "BottomCanvas", "MiddleCanvas", "TopCanvas" and "UICamera";
    /// anything missing is a start-up error.
    void Initialize() override;

    /// Shows the view `UIName` with `args` for its screen.
    void ShowGameUI(std::string_view UIName, UIArgs args = {});
    /// Hides a showing view and then runs `callback`; a view that is not showing is left alone
    /// and `callback` is not run.
    void CloseGameUI(std::string_view UIName, std::function<void()> callback = nullptr);
    [[nodiscard]] bool IsTheUIShowing(std::string_view UIName) const;

    [[nodiscard]] const std::string& CurrentView_Name() const { return _currentViewName; }
    [[nodiscard]] int ShowingViewCount() const { return static_cast<int>(_showingView.size()); }
    /// The views showing now, oldest first.
    [[nodiscard]] const std::vector<std::string>& ShowingViews() const { return _showingView; }
    /// The arguments the view was last shown with.
    [[nodiscard]] const UIArgs* ShownArgs(std::string_view UIName) const;

    [[nodiscard]] engine::Transform* BottomCanvas() const;
    [[nodiscard]] engine::Transform* MiddleCanvas() const;
    [[nodiscard]] engine::Transform* TopCanvas() const;
    [[nodiscard]] engine::Camera* UICamera() const;

    /// Whether `UIName` is one of the game's views.
    [[nodiscard]] static bool IsKnownView(std::string_view UIName);

private:
    struct ShownView {
        std::string name;
        UIArgs args;
    };

    engine::Ref<engine::Transform> _bottomUITransform, _midUITransform, _topUITransform;
    engine::Ref<engine::Camera> _uiCamera;
    std::vector<std::string> _showingView;
    std::vector<ShownView> _lastArgs;
    std::string _currentViewName;
};
