/*
 * Passes a tap on the badge to the view manager, which shows the notice by name.
 */
#include "game/screens/AgeTip.h"

#include "engine/resources/TypeRegistry.h"
#include "game/screens/AgeTipUI.h"
#include "game/ui/UIManager.h"

void AgeTip::OnClick_AgeTip() { UIManager::Instance().ShowGameUI(AgeTipUI::NAME); }

void AgeTip::OnPointerClick(engine::ui::PointerEventData&) { OnClick_AgeTip(); }
