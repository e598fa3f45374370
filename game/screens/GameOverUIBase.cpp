/*
 * Ties the settlement's references to nodes of its view by their paths under the root. The paths
 * are the contract with the view's layout: renaming or moving a node there needs the same change
 * here. It does no more than bind, and leaves all behaviour to the derived view.
 */
#include "game/screens/GameOverUIBase.h"

#include "game/ui/ViewBinding.h"

// Has to run before the derived view touches a reference, since handlers are attached through
// them.
void GameOverUIBase::OnInitialize(engine::Transform* uiRoot) {
    Tran_UIRoot = uiRoot;
    Gobj_Win = ViewBinding::Node(uiRoot, "Content/Title/Win");
    Gobj_Fail = ViewBinding::Node(uiRoot, "Content/Title/Fail");
    Gobj_Upgrade = ViewBinding::Node(uiRoot, "Content/Upgrade");
    Btn_Next = ViewBinding::Get<UIButton>(uiRoot, "Content/Upgrade/BtnNext");
    Txt_Next = ViewBinding::Get<engine::ui::Text>(uiRoot, "Content/Upgrade/BtnNext/TextNext");
    Txt_Stats = ViewBinding::Get<engine::ui::Text>(uiRoot, "Content/Upgrade/Stats");
    Img_Cup = ViewBinding::Get<engine::ui::Image>(uiRoot, "Content/Upgrade/ImgCup");
    // The claim buttons, the gift and the lottery lie below this node, so hiding it hides them
    // together.
    Gobj_ContentWin = ViewBinding::Node(uiRoot, "Content/ContentWin");
    Btn_Multip = ViewBinding::Get<UIButton>(uiRoot, "Content/ContentWin/BtnMultip");
    Txt_MultipNum = ViewBinding::Get<engine::ui::Text>(uiRoot, "Content/ContentWin/BtnMultip/TextMultipNum");
    Txt_Multip = ViewBinding::Get<engine::ui::Text>(uiRoot, "Content/ContentWin/BtnMultip/MultipBG/TextMultip");
    Btn_One = ViewBinding::Get<UIButton>(uiRoot, "Content/ContentWin/BtnOne");
    Txt_OneNum = ViewBinding::Get<engine::ui::Text>(uiRoot, "Content/ContentWin/BtnOne/TextOneNum");
    Gobj_Gift = ViewBinding::Node(uiRoot, "Content/ContentWin/Gift");
    Img_GiftBG = ViewBinding::Get<engine::ui::Image>(uiRoot, "Content/ContentWin/Gift/GiftBG");
    Img_GiftProgress = ViewBinding::Get<engine::ui::Image>(uiRoot, "Content/ContentWin/Gift/GiftProgress");
    Txt_GiftProgress = ViewBinding::Get<engine::ui::Text>(uiRoot, "Content/ContentWin/Gift/TextGiftProgress");
    // The animator sits on the gift node itself, the same node as Gobj_Gift.
    animGift = ViewBinding::Get<engine::ui::Animator>(uiRoot, "Content/ContentWin/Gift");
    LotteryObj = ViewBinding::Get<LotteryRotate>(uiRoot, "Content/ContentWin/LotteryObj");
}
