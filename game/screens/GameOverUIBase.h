// The node bindings of the settlement view "GameOverUI".
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/LotteryRotate.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIButton.h"

// Holds the references that OnInitialize fills and the derived view reads through Get, testing for
// null before use.
class GameOverUIBase : public UIBase {
public:
    void OnInitialize(engine::Transform* uiRoot) override;

protected:
    engine::Ref<engine::Transform> Tran_UIRoot;
    engine::Ref<engine::GameObject> Gobj_Win;
    engine::Ref<engine::GameObject> Gobj_Fail;
    // The first panel, with result and cup; BtnEvnt_Next swaps it for Gobj_ContentWin.
    engine::Ref<engine::GameObject> Gobj_Upgrade;
    engine::Ref<UIButton> Btn_Next;
    engine::Ref<engine::ui::Text> Txt_Next;
    /// What the level brought: its coins and the soldiers freed from their blocks.
    engine::Ref<engine::ui::Text> Txt_Stats;
    engine::Ref<engine::ui::Image> Img_Cup;
    engine::Ref<engine::GameObject> Gobj_ContentWin;
    engine::Ref<UIButton> Btn_Multip;
    // The coins after multiplying, while Txt_Multip shows the factor itself.
    engine::Ref<engine::ui::Text> Txt_MultipNum;
    engine::Ref<engine::ui::Text> Txt_Multip;
    engine::Ref<UIButton> Btn_One;
    engine::Ref<engine::ui::Text> Txt_OneNum;
    engine::Ref<engine::GameObject> Gobj_Gift;
    engine::Ref<engine::ui::Image> Img_GiftBG;
    // Drawn with a fill of one minus the progress: at 25% it is filled to 0.75, and at a full gift
    // it is empty.
    engine::Ref<engine::ui::Image> Img_GiftProgress;
    engine::Ref<engine::ui::Text> Txt_GiftProgress;
    engine::Ref<engine::ui::Animator> animGift;
    engine::Ref<LotteryRotate> LotteryObj;
};
