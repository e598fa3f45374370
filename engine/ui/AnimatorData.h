// What an Animator plays, as prefab data. A clip moves properties of nodes below the animator
// along keyframes; a state plays a clip and leaves for another state when a trigger is set or
// the clip reaches an exit time.
//
//     "clips": [ { "name": "Close", "length": 0.2, "curves": [
//         { "path": "Panel", "property": "localScale", "keys": [[0, 1], [0.2, 0]] },
//         { "path": "", "property": "alpha", "keys": [[0, 1], [0.2, 0]] } ] } ],
//     "states": [ { "name": "Idle" },
//                 { "name": "Close", "clip": "Close" } ],
//     "anyState": [ { "trigger": "Close", "to": "Close" } ]
//
// Properties: localPosition.x|y|z, anchoredPosition.x|y, sizeDelta.x|y, localScale (all three
// axes) and localScale.x|y|z, localEulerAngles.x|y|z (degrees), color.r|g|b|a (the node's
// graphic), fillAmount (its image), alpha (its canvas group) and active (on from 0.5 up).
#pragma once

#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"

#include <string>
#include <vector>

namespace engine::ui {

enum class CurveInterpolation {
    Linear,
    Step,    // holds each key's value until the next key
    Smooth,  // eases in and out between keys
};

struct AnimatedProperty {
    static void Reflect(TypeBuilder<AnimatedProperty>& type);
    /// Node path relative to the animator's node; empty for the node itself.
    std::string path;
    std::string property;
    /// (time in seconds, value) pairs in time order.
    std::vector<Vector2> keys;
    CurveInterpolation interpolation = CurveInterpolation::Linear;
};

struct AnimationClipData {
    static void Reflect(TypeBuilder<AnimationClipData>& type);
    std::string name;
    /// Seconds; 0 takes the time of the last key.
    float length = 0;
    bool loop = false;
    std::vector<AnimatedProperty> curves;
};

struct AnimatorTransition {
    static void Reflect(TypeBuilder<AnimatorTransition>& type);
    /// Taken when this trigger is set (and consumes it); empty for none.
    std::string trigger;
    /// Taken once the state's normalized time reaches `exitTime` (1 = the clip's end).
    bool hasExitTime = false;
    float exitTime = 1;
    std::string to;
};

struct AnimatorStateData {
    static void Reflect(TypeBuilder<AnimatorStateData>& type);
    std::string name;
    /// Empty: the state animates nothing.
    std::string clip;
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
};

}  // namespace engine::ui
