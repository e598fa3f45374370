/*
 * Looks up the coin bar's nodes by path, so the template must keep these names.
 */
#include "game/ui/GameBaseUIBase.h"

#include "game/ui/ViewBinding.h"

void GameBaseUIBase::OnInitialize(engine::Transform* uiRoot) {
    Tran_UIRoot = uiRoot;
    Gobj_icon = ViewBinding::Node(uiRoot, "Top/Coin/icon");
    Txt_CoinNum = ViewBinding::Get<engine::ui::Text>(uiRoot, "Top/Coin/CoinNum");
}
