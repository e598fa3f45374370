/*
 * Lets only the first gate entered in a row count: Awake hooks every linked gate to this group,
 * and one shared latch turns away whatever is entered later.
 */
#include "game/crowd/GateGroup.h"

#include "game/audio/VibratorTool.h"
#include "game/crowd/Crowd.h"
#include "game/crowd/Gate.h"

#include "engine/core/GameObject.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/tween/Tween.h"

void GateGroup::Reflect(engine::TypeBuilder<GateGroup>& type) { type.Field("Gates", &GateGroup::Gates); }

void GateGroup::Awake() {
    _triggerComplete = false;
    // Takes the gate's single callback slot, replacing a callback set earlier.
    for (const engine::Ref<Gate>& gate : Gates)
        if (Gate* g = gate.Get()) g->OnGateTrigger = [this](Gate* entered) { OnGateTrigger(entered); };
}

void GateGroup::OnGateTrigger(Gate* gate) {
    if (_triggerComplete) return;
    _triggerComplete = true;
    if (VibratorTool* vibrator = VibratorTool::Instance()) vibrator->StartVibrator();
    Crowd::PlayOneShot(gate->EnterSound);
    engine::tween::LocalMoveY(transform(), -1, 2).SetEase(engine::Ease::Linear);
}
