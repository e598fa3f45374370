/*
 * Answers pointer clicks by playing the standard button sound once.
 */
#include "game/ui/UIClickSound.h"

#include "engine/resources/TypeRegistry.h"
#include "game/ui/UISound.h"

void UIClickSound::OnPointerClick(engine::ui::PointerEventData&) { UISound::PlayOneShot("ButtonSound", 1); }
