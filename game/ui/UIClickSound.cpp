/*
 * Needs no setup: the sound name and volume are fixed here.
 */
#include "game/ui/UIClickSound.h"

#include "engine/resources/TypeRegistry.h"
#include "game/ui/UISound.h"

ENGINE_COMPONENT(UIClickSound);

void UIClickSound::OnPointerClick(engine::ui::PointerEventData&) { UISound::PlayOneShot("ButtonSound", 1); }
