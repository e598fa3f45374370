/*
 * Resolves the HUD's nodes and components by path under the given root and stores them in the
 * inherited members, which a derived view can use only after this has run.
 */
#include "game/screens/GameUIBase.h"

#include "game/ui/ViewBinding.h"

void GameUIBase::OnInitialize(engine::Transform* uiRoot) {
    Tran_UIRoot = uiRoot;
    Gobj_Level = ViewBinding::Node(uiRoot, "Top/Level");
    Txt_TextCurLevel = ViewBinding::Get<engine::ui::Text>(uiRoot, "Top/Level/Lvbg/CurLevel/TextCurLevel");
    Txt_TextNextLevel = ViewBinding::Get<engine::ui::Text>(uiRoot, "Top/Level/Lvbg/NextLevel/TextNextLevel");
    Txt_TextLevel = ViewBinding::Get<engine::ui::Text>(uiRoot, "Top/Level/Level/TextLevel");
    Btn_Restart = ViewBinding::Get<UIButton>(uiRoot, "Top/Restart");
    Gobj_People = ViewBinding::Node(uiRoot, "People");
    Txt_TextPeopleNum = ViewBinding::Get<engine::ui::Text>(uiRoot, "People/Image/TextPeopleNum");
    // GameUI searches below this node for its skill slots.
    Gobj_Skill = ViewBinding::Node(uiRoot, "Skill");
}
