// Plays authored animations on a node and the nodes below it: named states, each playing a clip
// (see AnimatorData.h), that change on triggers (SetTrigger("Close")) or when a clip reaches its
// exit time, or directly with Play(state). The pop-up of a panel, a gift that wobbles when it
// fills, a needle that swings to and fro. Enabling the node starts again in the default state
// with no trigger set; entering a state puts every property the state's clip leaves alone back
// to the value it had when the animator was set up (writeDefaults). It evaluates after Update,
// on scaled time unless `unscaledTime`; `speed` 0 pauses it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/ui/AnimatorData.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class Animator final : public Component {
public:
    static void Reflect(TypeBuilder<Animator>& type);

    std::vector<AnimationClipData> clips;
    std::vector<AnimatorStateData> states;
    /// Transitions that leave any state (checked before the state's own).
    std::vector<AnimatorTransition> anyState;
    /// Empty: the first state.
    std::string defaultState;
    float speed = 1;
    bool unscaledTime = false;
    bool writeDefaults = true;

    /// Sets a trigger; it stays set until a transition consumes it or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    [[nodiscard]] bool IsTriggerSet(std::string_view name) const;
    /// Enters `state` at `normalizedTime` (0 = its start) and shows it at once.
    void Play(std::string_view state, float normalizedTime = 0);

    [[nodiscard]] const std::string& currentStateName() const;
    [[nodiscard]] bool IsInState(std::string_view name) const { return current_ >= 0 && currentStateName() == name; }
    /// Time in the current state over its clip's length; past 1 once a clip has ended or looped.
    [[nodiscard]] float normalizedTime() const;
    /// Seconds; 0 for a state without a clip.
    [[nodiscard]] float currentClipLength() const;

    /// Reads clips and states again after code changed them; also restores the default state.
    void Rebind();

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    enum class Target {
        PositionX,
        PositionY,
        PositionZ,
        AnchoredX,
        AnchoredY,
        SizeX,
        SizeY,
        Scale,
        ScaleX,
        ScaleY,
        ScaleZ,
        RotationX,
        RotationY,
        RotationZ,
        ColorR,
        ColorG,
        ColorB,
        ColorA,
        FillAmount,
        GroupAlpha,
        Active,
    };
    struct Binding {
        Ref<Component> owner;  // the transform, graphic, image or canvas group written
        Target target;
        float defaultValue = 0;
    };
    struct Curve {
        int binding;
        int clip, index;  // into clips[clip].curves[index]
    };
    struct Clip {
        float length = 0;
        bool loop = false;
        std::vector<Curve> curves;
        std::vector<char> animates;  // per binding
    };
    struct Transition {
        int trigger = -1;  // into triggerNames_
        bool hasExitTime = false;
        float exitTime = 1;
        int to = -1;
    };
    struct State {
        int clip = -1;
        float speed = 1;
        std::vector<Transition> transitions;
    };

    void Compile();
    void EnsureCompiled();
    int BindingFor(AnimatedProperty& curve, const std::string& clipName, const std::vector<Binding>& previous);
    bool CompileTransition(const AnimatorTransition& source, const std::string& from, Transition& out);
    [[nodiscard]] int FindState(std::string_view name) const;
    [[nodiscard]] int FindTrigger(std::string_view name) const;
    void Enter(int state, float time);
    /// Takes the first transition whose condition holds; true when one was taken.
    bool TakeTransition(const std::vector<Transition>& transitions);
    void Sample();
    [[nodiscard]] float Read(const Binding& binding) const;
    void Write(const Binding& binding, float value) const;
    [[nodiscard]] std::string Where() const;

    std::vector<Binding> bindings_;
    std::vector<Clip> compiledClips_;
    std::vector<State> compiledStates_;
    std::vector<Transition> compiledAny_;
    std::vector<std::string> triggerNames_;
    std::vector<char> triggers_;  // set flags, per trigger name
    int current_ = -1;
    int defaultIndex_ = -1;
    float time_ = 0;
    bool finished_ = false;  // a clip that does not loop has been shown at its end
    bool compiled_ = false;
};

}  // namespace engine::ui
