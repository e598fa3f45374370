/*
 * A click and a direct call share one path, which deactivates the component's own node.
 */
#include "game/screens/HidePanel.h"

#include "engine/core/GameObject.h"
#include "engine/resources/TypeRegistry.h"

void HidePanel::DeActive() { gameObject()->SetActive(false); }

void HidePanel::OnPointerClick(engine::ui::PointerEventData&) { DeActive(); }
