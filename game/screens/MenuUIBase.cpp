/*
 * Finds the lobby's nodes, labels and buttons by their path under the view root. The paths mirror
 * the view's hierarchy, so a node that is moved or renamed there needs its path changed here.
 */
#include "game/screens/MenuUIBase.h"

#include "game/ui/ViewBinding.h"

void MenuUIBase::OnInitialize(engine::Transform* uiRoot) {
    Tran_UIRoot = uiRoot;
    // MenuUI takes the LevelProgress component from this node and writes the level numbers through
    // it.
    Gobj_Level = ViewBinding::Node(uiRoot, "Top/Level");
    Txt_TextCurLevel = ViewBinding::Get<engine::ui::Text>(uiRoot, "Top/Level/Lvbg/CurLevel/TextCurLevel");
    Txt_TextNextLevel = ViewBinding::Get<engine::ui::Text>(uiRoot, "Top/Level/Lvbg/NextLevel/TextNextLevel");
    Txt_TextLevel = ViewBinding::Get<engine::ui::Text>(uiRoot, "Top/Level/Level/TextLevel");
    Btn_Shop = ViewBinding::Get<UIButton>(uiRoot, "Right/Shop");
    Btn_Roulette = ViewBinding::Get<UIButton>(uiRoot, "Right/Roulette");
    // This node and the damage one must each carry an UpgradeGroup, which MenuUI looks up right
    // after this binding.
    Gobj_FireRate = ViewBinding::Node(uiRoot, "Center/Upgrade/FireRate");
    Gobj_Damage = ViewBinding::Node(uiRoot, "Center/Upgrade/Damage");
    Btn_Sign = ViewBinding::Get<UIButton>(uiRoot, "Left/Sign");
    Btn_DouYin = ViewBinding::Get<UIButton>(uiRoot, "Left/DouYin");
    Gobj_DouYin_RedPointDouYin = ViewBinding::Node(uiRoot, "Left/DouYin/RedPointDouYin");
    Btn_Setting = ViewBinding::Get<UIButton>(uiRoot, "Left/Setting");
    Btn_MoreGame = ViewBinding::Get<UIButton>(uiRoot, "Left/MoreGame");
}
