/*
 * Awake records where the buttons were laid out, and OnEnable deals those recorded places out
 * again.
 */
#include "game/ui/Random2BtnPos.h"

#include "engine/core/Log.h"
#include "engine/resources/TypeRegistry.h"
#include "game/core/CommonFunction.h"

void Random2BtnPos::Reflect(engine::TypeBuilder<Random2BtnPos>& type) { type.Field("Btns", &Random2BtnPos::Btns); }

void Random2BtnPos::Awake() {
    BtnPos.clear();
    // A missing button still gets an entry, keeping BtnPos in step with Btns.
    for (const auto& button : Btns) BtnPos.push_back(button ? button->anchoredPosition() : engine::Vector2(0));
    if (Btns.size() < 2) engine::Log::Warning("Random2BtnPos on \"{}\" needs two buttons in Btns", gameObject()->name());
}

void Random2BtnPos::OnEnable() {
    if (Btns.size() < 2 || !Btns[0] || !Btns[1]) return;
    const bool swap = CommonFunction::Random.Next(0, 2) == 1;
    // Uses the recorded places, so repeated showings never drift.
    Btns[0]->SetAnchoredPosition(BtnPos[swap ? 1 : 0]);
    Btns[1]->SetAnchoredPosition(BtnPos[swap ? 0 : 1]);
}
