// The base of every view controller: a plain object (not a component) bound to the node tree of
// its view. The manager calls InitializeUI once per node tree, then ShowUI / CloseUI for every
// showing; subclasses override the On* steps and, for animated views, the two animations.
#pragma once

#include "game/ui/EUICanvas.h"
#include "game/ui/IUIBase.h"

class UIButton;

class UIBase : public IUIBase {
public:
    void InitializeUI(engine::Transform* uiRoot) override;
    /// OnShow, then DoShowAnimation.
    void ShowUI(const UIArgs& paras) override;
    /// OnClose, then DoCloseAnimation(callback).
    void CloseUI(UIAction callback) override;
    void DestoryUI() override;

    [[nodiscard]] virtual EUICanvas GetUICanvas() const { return EUICanvas::Middle; }
    virtual void DoShowAnimation() {}
    /// Without an animation the close is finished at once.
    virtual void DoCloseAnimation(UIAction callback);
    virtual void OnInitialize(engine::Transform* /*uiRoot*/) {}
    virtual void OnShow(const UIArgs& /*paras*/) {}
    virtual void OnClose() {}
    virtual void OnDestory() {}
    /// The back key (Esc) reached this view, the top-most showing one not yet asked. A view with
    /// a close or back button does what that button does, if it shows and responds; returns
    /// whether the key was used. By default a view ignores it.
    virtual bool OnBackKey();

protected:
    /// Presses `button` for the back key; false when it is missing, hidden or not responding.
    static bool PressBackButton(UIButton* button);
};
