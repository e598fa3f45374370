// The node bindings of the lobby view "MenuUI", on the bottom canvas.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIButton.h"

// Derived views must call this OnInitialize before touching the fields, which are empty until
// then. They are references to nodes of the view, so each use tests for an empty one.
class MenuUIBase : public UIBase {
public:
    void OnInitialize(engine::Transform* uiRoot) override;
    [[nodiscard]] EUICanvas GetUICanvas() const override { return EUICanvas::Bottom; }

protected:
    engine::Ref<engine::Transform> Tran_UIRoot;
    engine::Ref<engine::GameObject> Gobj_Level;
    engine::Ref<engine::ui::Text> Txt_TextCurLevel;
    engine::Ref<engine::ui::Text> Txt_TextNextLevel;
    engine::Ref<engine::ui::Text> Txt_TextLevel;
    engine::Ref<UIButton> Btn_Shop;
    engine::Ref<UIButton> Btn_Roulette;
    // Kept as nodes because MenuUI both reads their UpgradeGroup and switches them on or off as a
    // whole.
    engine::Ref<engine::GameObject> Gobj_FireRate;
    engine::Ref<engine::GameObject> Gobj_Damage;
    engine::Ref<UIButton> Btn_Sign;
    engine::Ref<UIButton> Btn_DouYin;
    // A child of the DouYin button's node, so it disappears when that button is hidden.
    engine::Ref<engine::GameObject> Gobj_DouYin_RedPointDouYin;
    engine::Ref<UIButton> Btn_Setting;
    engine::Ref<UIButton> Btn_MoreGame;
};
