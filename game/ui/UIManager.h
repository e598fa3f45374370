// The view manager: the single owner of every screen. A view is a node tree made from the
// template "Prefabs/UI/" + its name, placed on one of the three canvases under the persistent
// "/UIRoot", plus the controller of the class of the same name. Views load on first show, stay
// loaded (hidden, with their state) after closing, and are reused by the next show.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/core/Singleton.h"
#include "game/ui/EUICanvas.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIManager_GetUIClass.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class UIManager : public Singleton<UIManager> {
public:
    using UIArgs = ::UIArgs;

    /// Binds "/UIRoot" with its "BottomCanvas", "MiddleCanvas", "TopCanvas" and "UICamera";
    /// anything missing is a start-up error. Views of an earlier root are forgotten.
    void Initialize() override;

    /// Shows the view, loading it on first use; `args` reach its controller's OnShow. A view
    /// already showing is only brought to the front.
    void ShowGameUI(std::string_view UIName, UIArgs args = {});
    /// Loads the view and builds its controller without showing it, so that its first show
    /// later (a coin flight in the middle of a level) creates nothing. Nothing when it is loaded.
    void PreloadGameUI(std::string_view UIName);
    /// Closes a showing view; `callback` runs once its close animation has finished and it is
    /// hidden. Nothing happens, and `callback` never runs, when the view is not showing.
    void CloseGameUI(std::string_view UIName, UIAction callback = nullptr);
    /// Closes the view if showing, then destroys its controller and node tree.
    void DestoryGameUI(std::string_view UIName);
    void CloseAllGameUI();
    void CloseAllGameUIInCanvas(EUICanvas canvas);
    void DestroyAllGameUI();
    void DestroyAllGameUIInCanvas(EUICanvas canvas);

    [[nodiscard]] bool IsTheUIShowing(std::string_view UIName) const;
    [[nodiscard]] bool IsTheUICurrent(std::string_view UIName) const { return _currentView_Name == UIName; }
    /// The controller, without creating one; null when the view was never opened.
    [[nodiscard]] UIBase* GetUIByName(std::string_view UIName) const;
    [[nodiscard]] bool IsUIOpened(std::string_view UIName) const;
    [[nodiscard]] bool IsUILoad(std::string_view UIName) const;
    /// The view is showing and its close animation is under way.
    [[nodiscard]] bool IsClosing(std::string_view UIName) const { return _closing.contains(UIName); }
    /// Offers the back key to the showing views from the top-most down (the top canvas first,
    /// within a canvas the last drawn first) until one uses it; overlays and views already
    /// closing are passed over. Returns whether a view used it.
    bool OnBackKey();

    [[nodiscard]] const std::string& CurrentView_Name() const { return _currentView_Name; }
    [[nodiscard]] int ShowingViewCount() const { return static_cast<int>(_showingView.size()); }
    /// The views showing now, in the order they were shown.
    [[nodiscard]] const std::vector<std::string>& ShowingViews() const { return _showingView; }
    [[nodiscard]] engine::Transform* BottomCanvas() const { return _bottomUITransform.Get(); }
    [[nodiscard]] engine::Transform* MiddleCanvas() const { return _midUITransform.Get(); }
    [[nodiscard]] engine::Transform* TopCanvas() const { return _topUITransform.Get(); }
    [[nodiscard]] engine::Camera* UICamera() const { return _uiCamera.Get(); }
    [[nodiscard]] engine::Transform* CanvasOf(EUICanvas canvas) const;

    const std::string respath = "Prefabs/UI/";

private:
    UIBase* GetGameUI(std::string_view name);
    void LoadViewPerfab(std::string_view name, UIBase* ui, const UIArgs& args);
    /// The view's node tree made from its template under its canvas, hidden; null without one.
    engine::GameObject* InstantiateView(std::string_view name, UIBase* ui);
    void DoShowGameUI(std::string_view name, engine::GameObject* view, UIBase* ui, bool isNew, const UIArgs& args);
    void SetUIRectTrans(engine::GameObject* view);
    static void SetGameObjLayer(engine::GameObject* node, bool show);
    static void SetUIObjShow(engine::GameObject* node, bool show);
    void FinishClose(std::uint64_t ticket);
    void DestroyNow(const std::string& name);
    void RemoveShowing(std::string_view name);
    [[nodiscard]] engine::GameObject* ViewOf(std::string_view name) const;
    [[nodiscard]] bool IsOnCanvas(std::string_view name, EUICanvas canvas) const;

    std::string _currentView_Name;
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> _mViewDic;
    std::map<std::string, std::unique_ptr<UIBase>, std::less<>> _openedView;
    std::vector<std::string> _showingView;
    // Views whose close animation runs, with the callbacks of every close asked meanwhile: a
    // second close during the animation waits for it instead of restarting it. The ticket tells
    // the animation's end which close it finishes (none, once the manager started afresh).
    struct Closing {
        std::uint64_t ticket = 0;
        std::vector<UIAction> callbacks;
    };
    using ClosingViews = std::map<std::string, Closing, std::less<>>;
    ClosingViews _closing;
    // Entries of finished closes, kept with their room: closing a view again allocates nothing.
    std::vector<ClosingViews::node_type> _spareClosing;
    std::uint64_t _nextTicket = 1;
    engine::Ref<engine::Transform> _bottomUITransform, _midUITransform, _topUITransform;
    engine::Ref<engine::Camera> _uiCamera;
    std::unique_ptr<UIFramework::Internal::UIManager_GetUIClass> _getUIClass;
};
