/*
 * Labels a gate with its operation and reports the first crowd member that enters it. Awake clears
 * the latch and writes the label; after that OnTriggerEnter checks the latch and the tag and calls
 * OnGateTrigger, which GateGroup sets in its own Awake. The number is only displayed here, not
 * applied to anything.
 */
#include "game/crowd/Gate.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/TypeRegistry.h"

#include <fmt/format.h>

void GateInfo::Reflect(engine::TypeBuilder<GateInfo>& type) {
    type.Field("CalculateType", &GateInfo::CalculateType).Field("Number", &GateInfo::Number);
}

std::string GateInfo::ToString() const {
    std::string_view name = "?";
    // A value with no entry in the enum table keeps the "?" name.
    for (const auto& [entry, value] : engine::EnumTableOf<ECalculateType>().entries)
        if (value == static_cast<std::int64_t>(CalculateType)) name = entry;
    return fmt::format("CalculateType:{} Number:{}", name, Number);
}

void Gate::Reflect(engine::TypeBuilder<Gate>& type) {
    type.Field("GateInfo", &Gate::GateInfo).Field("mTextMesh", &Gate::mTextMesh).Field("EnterSound", &Gate::EnterSound);
}

void Gate::Awake() {
    _triggerComplete = false;
    InitText();
}

std::string Gate::LabelOf(const ::GateInfo& info) {
    std::string sign;
    switch (info.CalculateType) {
        case ECalculateType::Addition: sign = "+"; break;
        case ECalculateType::Subtraction: sign = "-"; break;
        case ECalculateType::Multiplication: sign = "x"; break;
        case ECalculateType::Division: sign = "÷"; break;
        // Sum and values outside the enum get no sign, so Number 5 reads "5".
        default: break;
    }
    return sign + std::to_string(info.Number);
}

void Gate::InitText() {
    if (engine::TextMesh* text = mTextMesh.Get()) text->SetText(LabelOf(GateInfo));
}

void Gate::OnTriggerEnter(engine::Collider* other) {
    if (_triggerComplete || !other->gameObject()->CompareTag("CollectableCharacter")) return;
    // Set before the callback runs, so further soldiers entering this gate are not reported.
    _triggerComplete = true;
    if (OnGateTrigger) OnGateTrigger(this);
}
