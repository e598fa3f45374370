/*
 * Listens for UPDATE_COIN between OnShow and OnClose and writes the amount into the label.
 */
#include "game/ui/GameBaseUI.h"

#include "engine/core/GameObject.h"
#include "game/core/MessageCenter.h"
#include "game/core/MessageID.h"
#include "game/persistence/PlayerData.h"
#include "game/ui/UIManager_GetUIClass.h"

#include <string>

void GameBaseUI::OnInitialize(engine::Transform* uiRoot) {
    GameBaseUIBase::OnInitialize(uiRoot);
    TransCoin = Gobj_icon ? Gobj_icon->transform() : nullptr;
    BindingBtnEvent();
}

void GameBaseUI::OnShow(const UIArgs&) {
    MessageCenter::AddListener(MessageID::UPDATE_COIN, Extend::Event::Bind<&GameBaseUI::ShowCoin>(this));
    // The message reports later changes only, so the current amount is written once here.
    ShowCoin(PlayerData::Instance().Gold);
}

void GameBaseUI::OnClose() {
    // Binds the same method and object as OnShow, so that the listener added there is the one
    // removed.
    MessageCenter::RemoveListener(MessageID::UPDATE_COIN, Extend::Event::Bind<&GameBaseUI::ShowCoin>(this));
}

void GameBaseUI::ShowCoin(int coin) {
    if (engine::ui::Text* label = Txt_CoinNum.Get()) label->SetText(std::to_string(coin));
}
