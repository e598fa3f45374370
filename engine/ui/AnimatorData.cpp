/*
 * Registers the fields of clips, curves, states and transitions with the type registry under the
 * names that prefab data uses. The types nest: a clip's curves are AnimatedProperty values and a
 * state's transitions are AnimatorTransition values, so reading one needs the registration of the
 * other.
 */
#include "engine/ui/AnimatorData.h"

namespace engine::ui {

void AnimatedProperty::Reflect(TypeBuilder<AnimatedProperty>& type) {
    type.Field("path", &AnimatedProperty::path)
        .Field("property", &AnimatedProperty::property)
        .Field("keys", &AnimatedProperty::keys)
        .Field("interpolation", &AnimatedProperty::interpolation);
}

// The quoted names are the keys in the data; changing one cuts off prefabs already written with
// it.
void AnimationClipData::Reflect(TypeBuilder<AnimationClipData>& type) {
    type.Field("name", &AnimationClipData::name)
        .Field("length", &AnimationClipData::length)
        .Field("loop", &AnimationClipData::loop)
        .Field("curves", &AnimationClipData::curves);
}

void AnimatorTransition::Reflect(TypeBuilder<AnimatorTransition>& type) {
    type.Field("trigger", &AnimatorTransition::trigger)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("to", &AnimatorTransition::to);
}

void AnimatorStateData::Reflect(TypeBuilder<AnimatorStateData>& type) {
    type.Field("name", &AnimatorStateData::name)
        .Field("clip", &AnimatorStateData::clip)
        .Field("speed", &AnimatorStateData::speed)
        .Field("transitions", &AnimatorStateData::transitions);
}

}  // namespace engine::ui
