/*
 * Keeps a controller in _openedView and a node tree in _mViewDic under each view's name, with the
 * visible ones listed in _showingView. A show finds or makes both halves, then activates the tree
 * and calls the controller. A close may take time: the controller gets a callback carrying a
 * ticket, and FinishClose hides the tree and runs whatever waited for it. Destroying a showing
 * view goes through that same close. Initialize comes first, since it finds the canvases that
 * views are placed under.
 */
#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIBackKey.h"

#include <algorithm>

using engine::GameObject;
using engine::Transform;

void UIManager::Initialize() {
    // A second root (a test's fresh world) starts with no views: the earlier ones are closed
    // and destroyed so their controllers let go of what they subscribed to.
    for (const std::string& name : std::vector<std::string>(_showingView))
        if (auto it = _openedView.find(name); it != _openedView.end()) it->second->CloseUI(nullptr);
    // Controllers are torn down while their trees still exist; the trees go next.
    for (auto& [name, ui] : _openedView) ui->DestoryUI();
    for (auto& [name, view] : _mViewDic)
        if (GameObject* node = view.Get()) engine::Destroy(node);
    _openedView.clear();
    _mViewDic.clear();
    _showingView.clear();
    // _nextTicket is not reset, so a late callback from an earlier close cannot match one begun
    // after this.
    _closing.clear();
    _currentView_Name.clear();
    _bottomUITransform = _midUITransform = _topUITransform = nullptr;
    _uiCamera = nullptr;
    _getUIClass = std::make_unique<UIFramework::Internal::UIManager_GetUIClass>();

    GameObject* root = GameObject::Find("/UIRoot");
    if (!root) {
        engine::Log::Error("UIManager: there is no \"/UIRoot\" in the scene; no view can be shown");
        return;
    }
    // A missing child is logged and leaves a null canvas, which OnBackKey skips.
    const auto child = [root](const char* name) -> Transform* {
        Transform* found = root->transform()->Find(name);
        if (!found) engine::Log::Error("UIManager: \"/UIRoot\" has no child \"{}\"", name);
        return found;
    };
    _bottomUITransform = child("BottomCanvas");
    _midUITransform = child("MiddleCanvas");
    _topUITransform = child("TopCanvas");
    // The check keeps a repeated Initialize on the same root from adding a second component, which
    // would answer one key press twice.
    if (!root->GetComponent<UIBackKey>()) root->AddComponent<UIBackKey>();
    if (Transform* camera = child("UICamera")) {
        _uiCamera = camera->gameObject()->GetComponent<engine::Camera>();
        if (!_uiCamera) engine::Log::Error("UIManager: \"/UIRoot/UICamera\" carries no camera");
    }
}

Transform* UIManager::CanvasOf(EUICanvas canvas) const {
    switch (canvas) {
        case EUICanvas::Bottom: return _bottomUITransform.Get();
        case EUICanvas::Middle: return _midUITransform.Get();
        case EUICanvas::Top: return _topUITransform.Get();
    }
    return nullptr;
}

void UIManager::ShowGameUI(std::string_view UIName, UIArgs args) {
    // An own copy, because UIName may point into a string that the steps below erase.
    const std::string name(UIName);
    GameObject* view = ViewOf(name);
    auto opened = _openedView.find(name);
    UIBase* ui = opened == _openedView.end() ? nullptr : opened->second.get();

    // Covers preloaded views as well: their controller is already initialized, so isNew is false.
    if (view && ui) {
        DoShowGameUI(name, view, ui, false, args);
        return;
    }
    if (view) {
        ui = GetGameUI(name);
        if (!ui) {
            engine::Log::Error("The name of the UIClass [ {} ] is not exist", name);
            return;
        }
        // A name left in the showing list would make DoShowGameUI return before the new controller
        // is initialized.
        RemoveShowing(name);
        DoShowGameUI(name, view, ui, true, args);
        return;
    }
    // The controller has outlived its tree. It is dropped along with any close still pending,
    // whose ticket then finds nothing, and both halves are made afresh below.
    if (ui) {
        engine::Log::Warning("The conflict in viewDic&uiDic.Skip...");
        std::unique_ptr<UIBase> stale = std::move(opened->second);
        _openedView.erase(opened);
        _closing.erase(name);
        stale->DestoryUI();
        // A tree destroyed elsewhere leaves its name behind.
        _mViewDic.erase(name);
    }
    RemoveShowing(name);
    ui = GetGameUI(name);
    if (!ui) {
        engine::Log::Error("The name of the UIClass [ {} ] is not exist", name);
        return;
    }
    LoadViewPerfab(name, ui, args);
}

// Finds the controller or creates and registers it; _openedView owns the result, so the pointer is
// good only until that entry is erased. An unknown name gives null and registers nothing.
UIBase* UIManager::GetGameUI(std::string_view name) {
    if (auto it = _openedView.find(name); it != _openedView.end()) return it->second.get();
    if (!_getUIClass) _getUIClass = std::make_unique<UIFramework::Internal::UIManager_GetUIClass>();
    std::unique_ptr<UIBase> made = _getUIClass->GetUIClass(name);
    if (!made) return nullptr;
    return _openedView.emplace(std::string(name), std::move(made)).first->second.get();
}

void UIManager::LoadViewPerfab(std::string_view name, UIBase* ui, const UIArgs& args) {
    // A failed load arrives as a null view, which DoShowGameUI reports.
    DoShowGameUI(name, InstantiateView(name, ui), ui, true, args);
}

// Needs the controller first, since it decides which canvas becomes the parent. The new tree is
// registered but left inactive.
GameObject* UIManager::InstantiateView(std::string_view name, UIBase* ui) {
    const std::string path = respath + std::string(name);
    if (!engine::Resources::Exists<engine::Prefab>(path)) return nullptr;
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) return nullptr;
    GameObject* instance = engine::Instantiate(prefab, CanvasOf(ui->GetUICanvas()));
    if (!instance) return nullptr;
    // OnBackKey finds a view by its node's name, so this must equal the key in _mViewDic.
    instance->SetName(std::string(name));
    SetUIRectTrans(instance);
    _mViewDic.try_emplace(std::string(name), instance);
    return instance;
}

void UIManager::PreloadGameUI(std::string_view UIName) {
    // Without the UI root (a level played without its views) there is nowhere to load it.
    if (ViewOf(UIName) || !_bottomUITransform.Get()) return;
    UIBase* ui = GetGameUI(UIName);
    if (!ui) {
        engine::Log::Error("The name of the UIClass [ {} ] is not exist", UIName);
        return;
    }
    GameObject* view = InstantiateView(UIName, ui);
    if (!view) {
        engine::Log::Error("The Game view/ui [ {} ] is not exist", UIName);
        return;
    }
    // The later show sees both halves in place and skips InitializeUI, so it has to happen here.
    ui->InitializeUI(view->transform());
}

void UIManager::SetUIRectTrans(GameObject* view) {
    if (!view->GetComponent<engine::ui::Canvas>()) {
        view->AddComponent<engine::ui::Canvas>();
        view->AddComponent<engine::ui::GraphicRaycaster>();
    }
    Transform* t = view->transform();
    t->SetLocalScale(engine::Vector3(1));
    t->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    t->SetLocalPosition(engine::Vector3(0));
    if (auto* rect = engine::ui::AsRect(t)) {
        // Anchors at opposite corners with zero offsets stretch the view over its whole canvas.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    // Stays hidden until DoShowGameUI activates it, so a preloaded view is not seen.
    SetGameObjLayer(view, false);
}

void UIManager::DoShowGameUI(std::string_view name, GameObject* view, UIBase* ui, bool isNew, const UIArgs& args) {
    if (!ui || !view) {
        engine::Log::Error("The Game view/ui [ {} ] is not exist", name);
        return;
    }
    // The last sibling draws on top and is also the first that OnBackKey asks on its canvas.
    view->transform()->SetAsLastSibling();
    _currentView_Name = std::string(name);
    // A view already showing is only raised; its ShowUI does not run again and the new args are
    // unused.
    if (IsTheUIShowing(name)) return;
    SetUIObjShow(view, true);
    // Listed before the controller runs, so a view that closes itself inside ShowUI is found by
    // CloseGameUI.
    _showingView.emplace_back(name);
    if (isNew) ui->InitializeUI(view->transform());
    ui->ShowUI(args);
}

// Switches the node's active state, just as SetUIObjShow does; no layer is changed.
void UIManager::SetGameObjLayer(GameObject* node, bool show) {
    if (node) node->SetActive(show);
}

void UIManager::SetUIObjShow(GameObject* node, bool show) {
    if (node) node->SetActive(show);
}

void UIManager::CloseGameUI(std::string_view UIName, UIAction callback) {
    if (!IsTheUIShowing(UIName)) return;
    const std::string name(UIName);
    // A second close during the animation does not restart it; its callback joins the queue and
    // runs at the same end.
    if (auto closing = _closing.find(name); closing != _closing.end()) {
        closing->second.callbacks.push_back(std::move(callback));
        return;
    }
    // The entry must be in _closing before CloseUI is called, because a view without animation
    // calls back at once and FinishClose looks for this ticket.
    const std::uint64_t ticket = _nextTicket++;
    if (_spareClosing.empty()) {
        _closing.emplace(name, Closing{ticket, {}}).first->second.callbacks.push_back(std::move(callback));
    } else {
        // Reuses a finished entry with the storage of its key and callback list; a map key may be
        // changed only while its node is outside the map.
        ClosingViews::node_type entry = std::move(_spareClosing.back());
        _spareClosing.pop_back();
        entry.key().assign(name);
        entry.mapped().ticket = ticket;
        entry.mapped().callbacks.push_back(std::move(callback));
        _closing.insert(std::move(entry));
    }
    UIBase* ui = GetGameUI(name);
    if (!ui) {
        FinishClose(ticket);
        return;
    }
    // Small enough to sit inside the callback itself.
    ui->CloseUI([this, ticket] { FinishClose(ticket); });
}

void UIManager::FinishClose(std::uint64_t ticket) {
    const auto closing = std::find_if(_closing.begin(), _closing.end(),
                                      [ticket](const auto& entry) { return entry.second.ticket == ticket; });
    // The manager was started afresh while the animation ran: the close belongs to views gone.
    if (closing == _closing.end()) return;
    // Taken out before the callbacks run, so one that shows and closes the view again starts a new
    // close. The name stays valid, as the extracted node holds it.
    ClosingViews::node_type entry = _closing.extract(closing);
    const std::string& name = entry.key();
    std::vector<UIAction> callbacks;
    callbacks.swap(entry.mapped().callbacks);
    // Hidden and unlisted before the callbacks, which can then show or destroy the view.
    SetUIObjShow(ViewOf(name), false);
    RemoveShowing(name);
    for (UIAction& callback : callbacks)
        if (callback) callback();
    // The entry goes back with its room; a callback may have closed the view again meanwhile.
    callbacks.clear();
    entry.mapped().callbacks.swap(callbacks);
    _spareClosing.push_back(std::move(entry));
}

void UIManager::DestoryGameUI(std::string_view UIName) {
    if (!IsUILoad(UIName)) {
        engine::Log::Warning("UIManager: the view [ {} ] is not loaded; there is nothing to destroy", UIName);
        return;
    }
    const std::string name(UIName);
    // The callback keeps its own copy of the name, since it may run long after this call; if a
    // close is already running, the destruction waits for that one.
    if (IsTheUIShowing(name)) CloseGameUI(name, [this, name] { DestroyNow(name); });
    else DestroyNow(name);
}

void UIManager::DestroyNow(const std::string& name) {
    if (auto it = _openedView.find(name); it != _openedView.end()) {
        std::unique_ptr<UIBase> ui = std::move(it->second);
        // Erased before DestoryUI, so a call back into the manager from there no longer finds this
        // controller.
        _openedView.erase(it);
        ui->DestoryUI();
    }
    auto view = _mViewDic.find(name);
    if (view == _mViewDic.end()) return;
    GameObject* node = view->second.Get();
    _mViewDic.erase(view);
    if (node) engine::Destroy(node);
}

void UIManager::CloseAllGameUI() {
    // Walks a copy, because a close without animation removes its name from _showingView
    // immediately.
    for (const std::string& name : std::vector<std::string>(_showingView)) CloseGameUI(name);
}

void UIManager::CloseAllGameUIInCanvas(EUICanvas canvas) {
    for (const std::string& name : std::vector<std::string>(_showingView))
        if (IsOnCanvas(name, canvas)) CloseGameUI(name);
}

void UIManager::DestroyAllGameUI() {
    // Names are gathered first, since destroying a hidden view erases it from the map being
    // walked.
    std::vector<std::string> names;
    for (const auto& [name, view] : _mViewDic) names.push_back(name);
    for (const std::string& name : names) DestoryGameUI(name);
}

void UIManager::DestroyAllGameUIInCanvas(EUICanvas canvas) {
    std::vector<std::string> names;
    for (const auto& [name, view] : _mViewDic)
        if (IsOnCanvas(name, canvas)) names.push_back(name);
    for (const std::string& name : names) DestoryGameUI(name);
}

bool UIManager::IsTheUIShowing(std::string_view UIName) const {
    return std::find(_showingView.begin(), _showingView.end(), UIName) != _showingView.end();
}

UIBase* UIManager::GetUIByName(std::string_view UIName) const {
    auto it = _openedView.find(UIName);
    return it == _openedView.end() ? nullptr : it->second.get();
}

// Means loaded with a controller, not visible: a preloaded view counts too.
bool UIManager::IsUIOpened(std::string_view UIName) const { return _openedView.contains(UIName) && IsUILoad(UIName); }

// Looks at the name only, so a tree destroyed elsewhere still counts until its entry is erased;
// ViewOf tells the difference.
bool UIManager::IsUILoad(std::string_view UIName) const { return _mViewDic.contains(UIName); }

void UIManager::RemoveShowing(std::string_view name) {
    auto it = std::find(_showingView.begin(), _showingView.end(), name);
    if (it != _showingView.end()) _showingView.erase(it);
}

bool UIManager::OnBackKey() {
    // Overlays draw over the pop-ups without being one: the key goes past them.
    static constexpr std::string_view overlays[] = {"HintUI", "FlyCoinUI", "LoadingUI", "LoadingAdUI", "GameBaseUI"};
    // Goes from the top canvas down, and within each from the last child to the first, so the view
    // drawn in front is asked first.
    for (EUICanvas canvas : {EUICanvas::Top, EUICanvas::Middle, EUICanvas::Bottom}) {
        Transform* parent = CanvasOf(canvas);
        if (!parent) continue;
        for (int index = parent->childCount() - 1; index >= 0; --index) {
            GameObject* node = parent->GetChild(index)->gameObject();
            const std::string& name = node->name();
            if (std::find(std::begin(overlays), std::end(overlays), name) != std::end(overlays)) continue;
            // Passes over nodes that merely share a view's name, hidden views and closing ones; a
            // press during a close goes to the view behind.
            if (ViewOf(name) != node || !IsTheUIShowing(name) || IsClosing(name)) continue;
            // A view that declines lets the search go on.
            if (UIBase* ui = GetUIByName(name); ui && ui->OnBackKey()) return true;
        }
    }
    return false;
}

// Null when the view was never loaded and also when its tree is gone.
GameObject* UIManager::ViewOf(std::string_view name) const {
    auto it = _mViewDic.find(name);
    return it == _mViewDic.end() ? nullptr : it->second.Get();
}

// Judged by the tree's actual parent, not by what the controller's GetUICanvas says.
bool UIManager::IsOnCanvas(std::string_view name, EUICanvas canvas) const {
    GameObject* view = ViewOf(name);
    Transform* parent = CanvasOf(canvas);
    return view && parent && view->transform()->parent() == parent;
}
