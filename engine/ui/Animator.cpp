/*
 * Plays keyframed clips on a node and the nodes below it, driven by a small state machine. Compile
 * turns the authored clips, states and transitions into tables of indices. LateUpdate then
 * advances the clock, lets a transition change the state, and otherwise has Sample evaluate the
 * clip's curves and Write the results to the bound components. The tables keep the same order as
 * the public clips and states, so a change to the structure of either needs Rebind; key values are
 * read from the clips as they play.
 */
#include "engine/ui/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine::ui {

// The compiled tables, clock and triggers are not registered, since Compile and Enter rebuild them
// from these fields.
void Animator::Reflect(TypeBuilder<Animator>& type) {
    type.Field("clips", &Animator::clips)
        .Field("states", &Animator::states)
        .Field("anyState", &Animator::anyState)
        .Field("defaultState", &Animator::defaultState)
        .Field("speed", &Animator::speed)
        .Field("unscaledTime", &Animator::unscaledTime)
        .Field("writeDefaults", &Animator::writeDefaults);
}

namespace {

// Needs at least one key and keys in time order; BindingFor ensures both. Times outside the keys
// hold the first or last value.
float Evaluate(const AnimatedProperty& curve, float t) {
    const std::vector<Vector2>& keys = curve.keys;
    if (t <= keys.front().x) return keys.front().y;
    if (t >= keys.back().x) return keys.back().y;
    // Needs no bounds check: t lies before the last key here, so the loop stops there at the
    // latest.
    std::size_t next = 1;
    while (keys[next].x < t) ++next;
    const Vector2 a = keys[next - 1], b = keys[next];
    if (curve.interpolation == CurveInterpolation::Step) return a.y;
    float f = b.x > a.x ? (t - a.x) / (b.x - a.x) : 1.0f;
    // Eases in and out of both keys. A quarter of the way along, f goes from 0.25 to 0.0625 * 2.5
    // = 0.156, so between values 0 and 10 the result is about 1.56 instead of 2.5.
    if (curve.interpolation == CurveInterpolation::Smooth) f = f * f * (3 - 2 * f);
    return a.y + (b.y - a.y) * f;
}

}  // namespace

std::string Animator::Where() const { return fmt::format("Animator on \"{}\"", transform()->Path()); }

// Compiling this early records the default values before the animator has written anything.
void Animator::Awake() { EnsureCompiled(); }

// Enabling starts over: pending triggers are dropped and the default state plays from time 0,
// whatever was playing before.
void Animator::OnEnable() {
    EnsureCompiled();
    std::fill(triggers_.begin(), triggers_.end(), 0);
    if (defaultIndex_ >= 0) Enter(defaultIndex_, 0);
}

// SetTrigger and Play call this too, so they work even before Awake. A compile that logged errors
// still counts as done and is not repeated on the next call.
void Animator::EnsureCompiled() {
    if (!compiled_) Compile();
}

// Compiles again unconditionally, which also clears the triggers and the current state. On an
// inactive animator no state is entered here; OnEnable does that later.
void Animator::Rebind() {
    Compile();
    if (isActiveAndEnabled() && defaultIndex_ >= 0) Enter(defaultIndex_, 0);
}

// Turns a curve's path and property into an index into bindings_, adding a slot if none fits.
// Returns -1 after logging when the curve cannot be bound; Compile then leaves that curve out and
// keeps the rest of the clip.
int Animator::BindingFor(AnimatedProperty& curve, const std::string& clipName, const std::vector<Binding>& previous) {
    static constexpr std::array<std::pair<std::string_view, Target>, 21> kProperties{{
        {"localPosition.x", Target::PositionX},
        {"localPosition.y", Target::PositionY},
        {"localPosition.z", Target::PositionZ},
        {"anchoredPosition.x", Target::AnchoredX},
        {"anchoredPosition.y", Target::AnchoredY},
        {"sizeDelta.x", Target::SizeX},
        {"sizeDelta.y", Target::SizeY},
        {"localScale", Target::Scale},
        {"localScale.x", Target::ScaleX},
        {"localScale.y", Target::ScaleY},
        {"localScale.z", Target::ScaleZ},
        {"localEulerAngles.x", Target::RotationX},
        {"localEulerAngles.y", Target::RotationY},
        {"localEulerAngles.z", Target::RotationZ},
        {"color.r", Target::ColorR},
        {"color.g", Target::ColorG},
        {"color.b", Target::ColorB},
        {"color.a", Target::ColorA},
        {"fillAmount", Target::FillAmount},
        {"alpha", Target::GroupAlpha},
        {"active", Target::Active},
    }};
    // A lambda, so the text is only built when there is something to report.
    const auto where = [&] {
        return fmt::format("{}: clip \"{}\": \"{}\" of \"{}\"", Where(), clipName, curve.property, curve.path);
    };
    const auto property =
        std::find_if(kProperties.begin(), kProperties.end(), [&](const auto& p) { return p.first == curve.property; });
    if (property == kProperties.end()) {
        std::string names;
        for (const auto& p : kProperties) names += (names.empty() ? "" : ", ") + std::string(p.first);
        Log::Error("{}: unknown property (one of {})", where(), names);
        return -1;
    }
    if (curve.keys.empty()) {
        Log::Error("{}: the curve has no keys", where());
        return -1;
    }
    // Evaluate's search and the clip length taken from the last key both rely on this order. The
    // sort changes the clip itself, and being stable it keeps keys with equal times in their
    // authored order.
    if (!std::is_sorted(curve.keys.begin(), curve.keys.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; })) {
        Log::Warning("{}: keys are not in time order; they are sorted", where());
        std::stable_sort(curve.keys.begin(), curve.keys.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; });
    }
    Transform* node = curve.path.empty() ? transform() : transform()->Find(curve.path);
    if (!node) {
        Log::Error("{}: no node at that path below the animator", where());
        return -1;
    }
    const Target target = property->second;
    // The transform is the owner unless the property lives on another component. Read and Write
    // cast the owner according to the target, so the two must be stored as a matching pair.
    Component* owner = node;
    const char* needs = nullptr;
    switch (target) {
        case Target::AnchoredX:
        case Target::AnchoredY:
        case Target::SizeX:
        case Target::SizeY:
            if (!AsRect(node)) needs = "RectTransform";
            break;
        case Target::ColorR:
        case Target::ColorG:
        case Target::ColorB:
        case Target::ColorA:
            owner = node->GetComponent<Graphic>();
            needs = owner ? nullptr : "graphic (image or text)";
            break;
        case Target::FillAmount:
            owner = node->GetComponent<Image>();
            needs = owner ? nullptr : "image";
            break;
        case Target::GroupAlpha:
            owner = node->GetComponent<CanvasGroup>();
            needs = owner ? nullptr : "canvas group";
            break;
        default:
            break;
    }
    if (needs) {
        Log::Error("{}: the node has no {}", where(), needs);
        return -1;
    }
    // Clips that animate the same property of the same component share one slot, which lets Enter
    // tell what the next clip leaves untouched. The whole localScale and localScale.x are
    // different targets and get separate slots.
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].owner.Get() == owner && bindings_[i].target == target) return static_cast<int>(i);
    Binding binding{owner, target, 0};
    // A binding kept from before a rebind keeps its value from before any animation.
    const auto kept = std::find_if(previous.begin(), previous.end(),
                                   [&](const Binding& b) { return b.owner.Get() == owner && b.target == target; });
    // Reading afresh during a rebind could record a half-faded alpha of 0.3 as the value to
    // restore.
    binding.defaultValue = kept != previous.end() ? kept->defaultValue : Read(binding);
    bindings_.push_back(std::move(binding));
    return static_cast<int>(bindings_.size() - 1);
}

// The first of several equal names wins. Checking both sizes keeps the result valid for
// compiledStates_ even if states has grown since the last compile.
int Animator::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size() && i < compiledStates_.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// The index returned is also the trigger's place in triggers_.
int Animator::FindTrigger(std::string_view name) const {
    const auto it = std::find(triggerNames_.begin(), triggerNames_.end(), name);
    return it == triggerNames_.end() ? -1 : static_cast<int>(it - triggerNames_.begin());
}

// Needs compiledStates_ to be filled, because FindState looks no further than its size. A trigger
// gets its index the first time a transition names it, so transitions with the same trigger name
// share one flag.
bool Animator::CompileTransition(const AnimatorTransition& source, const std::string& from, Transition& out) {
    out.to = FindState(source.to);
    if (out.to < 0) {
        Log::Error("{}: a transition from \"{}\" goes to \"{}\", which is not a state", Where(), from, source.to);
        return false;
    }
    // With neither condition, TakeTransition would find nothing to wait for and leave the state on
    // the next update.
    if (source.trigger.empty() && !source.hasExitTime) {
        Log::Error("{}: the transition from \"{}\" to \"{}\" needs a trigger or an exit time", Where(), from,
                   source.to);
        return false;
    }
    out.hasExitTime = source.hasExitTime;
    out.exitTime = source.exitTime;
    out.trigger = -1;
    if (!source.trigger.empty()) {
        out.trigger = FindTrigger(source.trigger);
        if (out.trigger < 0) {
            triggerNames_.push_back(source.trigger);
            out.trigger = static_cast<int>(triggerNames_.size() - 1);
        }
    }
    return true;
}

void Animator::Compile() {
    // The old bindings are set aside so that BindingFor can carry their default values over to the
    // new ones.
    std::vector<Binding> previous = std::move(bindings_);
    bindings_.clear();
    compiledClips_.clear();
    compiledStates_.clear();
    compiledAny_.clear();
    triggerNames_.clear();
    current_ = -1;
    defaultIndex_ = -1;

    for (std::size_t ci = 0; ci < clips.size(); ++ci) {
        AnimationClipData& source = clips[ci];
        for (std::size_t other = 0; other < ci; ++other)
            if (clips[other].name == source.name)
                Log::Error("{}: two clips are named \"{}\"; states play the first", Where(), source.name);
        // One compiled clip is added per source clip, even if its name is a duplicate or none of
        // its curves bind, so an index into clips is valid for compiledClips_ too.
        Clip clip;
        clip.loop = source.loop;
        for (std::size_t i = 0; i < source.curves.size(); ++i) {
            const int binding = BindingFor(source.curves[i], source.name, previous);
            if (binding < 0) continue;
            // Stores where the curve is, not its keys; Sample looks them up in clips each time.
            clip.curves.push_back({binding, static_cast<int>(ci), static_cast<int>(i)});
            clip.length = std::max(clip.length, source.curves[i].keys.back().x);
        }
        // A length set on the clip wins over its keys, even if shorter: with a last key at 1.2 and
        // a length of 0.5, playback ends or loops at 0.5.
        if (source.length > 0) clip.length = source.length;
        compiledClips_.push_back(std::move(clip));
    }
    // Needs a pass of its own: later clips may still add bindings, and Enter indexes these flags
    // by any binding.
    for (Clip& clip : compiledClips_) {
        clip.animates.assign(bindings_.size(), 0);
        for (const Curve& curve : clip.curves) clip.animates[static_cast<std::size_t>(curve.binding)] = 1;
    }

    // States first, so transitions can name any of them.
    for (std::size_t si = 0; si < states.size(); ++si) {
        const AnimatorStateData& source = states[si];
        for (std::size_t other = 0; other < si; ++other)
            if (states[other].name == source.name)
                Log::Error("{}: two states are named \"{}\"; the first one is used", Where(), source.name);
        State state;
        state.speed = source.speed;
        if (!source.clip.empty()) {
            const auto clip = std::find_if(clips.begin(), clips.end(),
                                           [&](const AnimationClipData& c) { return c.name == source.clip; });
            if (clip == clips.end())
                Log::Error("{}: state \"{}\" plays the clip \"{}\", which is not among its clips", Where(), source.name,
                           source.clip);
            else
                state.clip = static_cast<int>(clip - clips.begin());
        }
        // Added even when its clip was not found, to keep the indices in step with states. Such a
        // state plays nothing.
        compiledStates_.push_back(std::move(state));
    }
    // Rejected transitions are dropped; the others keep their authored order, which decides
    // priority in TakeTransition.
    for (std::size_t si = 0; si < states.size(); ++si)
        for (const AnimatorTransition& source : states[si].transitions) {
            Transition transition;
            if (CompileTransition(source, states[si].name, transition))
                compiledStates_[si].transitions.push_back(transition);
        }
    for (const AnimatorTransition& source : anyState) {
        Transition transition;
        if (CompileTransition(source, "any state", transition)) compiledAny_.push_back(transition);
    }
    // Sized only now, since the two loops above are what collect the trigger names.
    triggers_.assign(triggerNames_.size(), 0);

    if (!states.empty()) {
        // An empty name means the first state. Without any states the index stays -1 and OnEnable
        // enters nothing.
        defaultIndex_ = defaultState.empty() ? 0 : FindState(defaultState);
        if (defaultIndex_ < 0) {
            Log::Error("{}: the default state \"{}\" is not a state; \"{}\" is used", Where(), defaultState,
                       states.front().name);
            defaultIndex_ = 0;
        }
    }
    compiled_ = true;
}

// Raises a flag that stays up until a transition uses it, ResetTrigger lowers it, or the animator
// is enabled or compiled again. It is not a count: setting it twice before an update fires one
// transition.
void Animator::SetTrigger(std::string_view name) {
    EnsureCompiled();
    const int index = FindTrigger(name);
    if (index < 0) {
        Log::Warning("{}: no transition uses the trigger \"{}\"", Where(), name);
        return;
    }
    triggers_[static_cast<std::size_t>(index)] = 1;
}

// Unlike SetTrigger, an unknown name passes without a warning.
void Animator::ResetTrigger(std::string_view name) {
    EnsureCompiled();
    if (const int index = FindTrigger(name); index >= 0) triggers_[static_cast<std::size_t>(index)] = 0;
}

// Does not compile, being const; before the first compile there are no trigger names and the
// answer is false.
bool Animator::IsTriggerSet(std::string_view name) const {
    const int index = FindTrigger(name);
    return index >= 0 && triggers_[static_cast<std::size_t>(index)] != 0;
}

// Switches at once, without a transition and without touching pending triggers; naming the current
// state restarts it. The start is a fraction of the clip: 0.5 of a 2 second clip is 1 second, and
// negative values become 0. 1.5 gives 3 seconds, which a looping clip shows as 1 and any other as
// its end.
void Animator::Play(std::string_view state, float normalized) {
    EnsureCompiled();
    const int index = FindState(state);
    if (index < 0) {
        Log::Error("{}: Play(\"{}\"): no such state", Where(), state);
        return;
    }
    const int clip = compiledStates_[static_cast<std::size_t>(index)].clip;
    const float length = clip >= 0 ? compiledClips_[static_cast<std::size_t>(clip)].length : 0;
    Enter(index, std::max(0.0f, normalized) * length);
}

// Returns a reference, so the case without a state needs a string that outlives the call. The size
// check covers states having shrunk since the compile.
const std::string& Animator::currentStateName() const {
    static const std::string none;
    return current_ >= 0 && static_cast<std::size_t>(current_) < states.size()
               ? states[static_cast<std::size_t>(current_)].name
               : none;
}

float Animator::currentClipLength() const {
    if (current_ < 0) return 0;
    const int clip = compiledStates_[static_cast<std::size_t>(current_)].clip;
    return clip >= 0 ? compiledClips_[static_cast<std::size_t>(clip)].length : 0;
}

// Counts loops instead of wrapping: a looping 2 second clip at 5 seconds gives 2.5, so an exit
// time of 2 waits for two full rounds.
float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    const float length = currentClipLength();
    // A state without a clip has nothing to wait for.
    return length > 0 ? time_ / length : 1.0f;
}

// Makes `state` current and shows it at `time` at once. The index must be valid for
// compiledStates_. With writeDefaults, properties the new clip does not animate return to their
// recorded values; for a state without a clip that means all bindings.
void Animator::Enter(int state, float time) {
    current_ = state;
    time_ = time;
    // Sample does nothing while this is set, so it has to be cleared first.
    finished_ = false;
    const int clip = compiledStates_[static_cast<std::size_t>(state)].clip;
    if (writeDefaults)
        for (std::size_t b = 0; b < bindings_.size(); ++b)
            if (clip < 0 || !compiledClips_[static_cast<std::size_t>(clip)].animates[b])
                Write(bindings_[b], bindings_[b].defaultValue);
    // Comes after the defaults because targets can overlap: restoring the whole localScale would
    // otherwise overwrite a localScale.x just sampled.
    Sample();
}

// Takes the first transition whose conditions all hold, at most one per call. A trigger is used up
// only then: with an exit time of 0.8 on a 1 second clip, a trigger set at 0.3 stays pending until
// 0.8.
bool Animator::TakeTransition(const std::vector<Transition>& transitions) {
    for (const Transition& t : transitions) {
        const bool triggered = t.trigger < 0 || triggers_[static_cast<std::size_t>(t.trigger)];
        const bool timeUp = !t.hasExitTime || normalizedTime() >= t.exitTime;
        if (!triggered || !timeUp) continue;
        if (t.trigger >= 0) triggers_[static_cast<std::size_t>(t.trigger)] = 0;
        Enter(t.to, 0);
        return true;
    }
    return false;
}

void Animator::LateUpdate() {
    if (!compiled_ || current_ < 0) return;
    const float delta = (unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * speed *
                        compiledStates_[static_cast<std::size_t>(current_)].speed;
    time_ = std::max(0.0f, time_ + delta);
    // Triggers work while paused, so a paused animation can still be told to change.
    if (TakeTransition(compiledAny_)) return;
    if (TakeTransition(compiledStates_[static_cast<std::size_t>(current_)].transitions)) return;
    // Not reached after a transition, as Enter has already sampled the new state. With no time
    // passed nothing is written, which leaves the properties to other code during a pause.
    if (delta != 0) Sample();
}

void Animator::Sample() {
    const int clipIndex = compiledStates_[static_cast<std::size_t>(current_)].clip;
    if (clipIndex < 0 || finished_) return;
    const Clip& clip = compiledClips_[static_cast<std::size_t>(clipIndex)];
    float t = time_;
    // Only the local time wraps: 5 seconds into a 2 second clip samples at 1, while time_ keeps
    // growing for normalizedTime. A looping clip of length 0 takes the other branch, is shown once
    // and finishes.
    if (clip.loop && clip.length > 0) {
        t = std::fmod(time_, clip.length);
    } else if (t >= clip.length) {
        // Shown once at its end, then left alone so other code may take over those properties.
        t = clip.length;
        finished_ = true;
    }
    for (const Curve& curve : clip.curves) {
        // The clips are public and may have been edited since the compile, so the stored indices
        // are checked again. Evaluate also cannot take a curve without keys.
        if (static_cast<std::size_t>(curve.clip) >= clips.size()) continue;
        const auto& curves = clips[static_cast<std::size_t>(curve.clip)].curves;
        if (static_cast<std::size_t>(curve.index) >= curves.size() ||
            curves[static_cast<std::size_t>(curve.index)].keys.empty())
            continue;
        Write(bindings_[static_cast<std::size_t>(curve.binding)],
              Evaluate(curves[static_cast<std::size_t>(curve.index)], t));
    }
}

// Gives the current value in the same form Write takes, so that a recorded default can be written
// back. An owner that is gone reads as 0.
float Animator::Read(const Binding& binding) const {
    Component* owner = binding.owner.Get();
    if (!owner) return 0;
    Transform* t = owner->transform();
    switch (binding.target) {
        case Target::PositionX:
            return t->localPosition().x;
        case Target::PositionY:
            return t->localPosition().y;
        case Target::PositionZ:
            return t->localPosition().z;
        case Target::AnchoredX:
            return AsRect(t)->anchoredPosition().x;
        case Target::AnchoredY:
            return AsRect(t)->anchoredPosition().y;
        case Target::SizeX:
            return AsRect(t)->sizeDelta().x;
        case Target::SizeY:
            return AsRect(t)->sizeDelta().y;
        // A uniform scale is a single number, so x stands for all three axes.
        case Target::Scale:
        case Target::ScaleX:
            return t->localScale().x;
        case Target::ScaleY:
            return t->localScale().y;
        case Target::ScaleZ:
            return t->localScale().z;
        case Target::RotationX:
            return t->localEulerAngles().x;
        case Target::RotationY:
            return t->localEulerAngles().y;
        case Target::RotationZ:
            return t->localEulerAngles().z;
        // The casts from here on hold because BindingFor stores an owner of the matching type for
        // these targets.
        case Target::ColorR:
            return static_cast<Graphic*>(owner)->color().r;
        case Target::ColorG:
            return static_cast<Graphic*>(owner)->color().g;
        case Target::ColorB:
            return static_cast<Graphic*>(owner)->color().b;
        case Target::ColorA:
            return static_cast<Graphic*>(owner)->color().a;
        case Target::FillAmount:
            return static_cast<Image*>(owner)->fillAmount();
        case Target::GroupAlpha:
            return static_cast<CanvasGroup*>(owner)->alpha();
        case Target::Active:
            return owner->gameObject()->activeSelf() ? 1.0f : 0.0f;
    }
    return 0;
}

// Does nothing once the owner is gone. The helpers read the whole vector or colour, replace one
// component and set it back, so curves for x and y of the same property do not undo each other.
void Animator::Write(const Binding& binding, float value) const {
    Component* owner = binding.owner.Get();
    if (!owner) return;
    Transform* t = owner->transform();
    const auto setPosition = [t](int axis, float v) {
        Vector3 p = t->localPosition();
        p[axis] = v;
        t->SetLocalPosition(p);
    };
    const auto setScale = [t](int axis, float v) {
        Vector3 s = t->localScale();
        s[axis] = v;
        t->SetLocalScale(s);
    };
    const auto setRotation = [t](int axis, float v) {
        Vector3 e = t->localEulerAngles();
        e[axis] = v;
        t->SetLocalEulerAngles(e);
    };
    const auto setAnchored = [t](int axis, float v) {
        RectTransform* rect = AsRect(t);
        Vector2 p = rect->anchoredPosition();
        p[axis] = v;
        rect->SetAnchoredPosition(p);
    };
    const auto setSize = [t](int axis, float v) {
        RectTransform* rect = AsRect(t);
        Vector2 s = rect->sizeDelta();
        s[axis] = v;
        rect->SetSizeDelta(s);
    };
    // Channels 0 to 2 are red, green and blue; any other number means alpha.
    const auto setColor = [owner](int channel, float v) {
        auto* graphic = static_cast<Graphic*>(owner);
        Color c = graphic->color();
        (channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a) = v;
        graphic->SetColor(c);
    };
    switch (binding.target) {
        case Target::PositionX:
            setPosition(0, value);
            break;
        case Target::PositionY:
            setPosition(1, value);
            break;
        case Target::PositionZ:
            setPosition(2, value);
            break;
        case Target::AnchoredX:
            setAnchored(0, value);
            break;
        case Target::AnchoredY:
            setAnchored(1, value);
            break;
        case Target::SizeX:
            setSize(0, value);
            break;
        case Target::SizeY:
            setSize(1, value);
            break;
        case Target::Scale:
            t->SetLocalScale({value, value, value});
            break;
        case Target::ScaleX:
            setScale(0, value);
            break;
        case Target::ScaleY:
            setScale(1, value);
            break;
        case Target::ScaleZ:
            setScale(2, value);
            break;
        case Target::RotationX:
            setRotation(0, value);
            break;
        case Target::RotationY:
            setRotation(1, value);
            break;
        case Target::RotationZ:
            setRotation(2, value);
            break;
        case Target::ColorR:
            setColor(0, value);
            break;
        case Target::ColorG:
            setColor(1, value);
            break;
        case Target::ColorB:
            setColor(2, value);
            break;
        case Target::ColorA:
            setColor(3, value);
            break;
        case Target::FillAmount:
            static_cast<Image*>(owner)->SetFillAmount(value);
            break;
        case Target::GroupAlpha:
            static_cast<CanvasGroup*>(owner)->SetAlpha(value);
            break;
        case Target::Active:
            // A curve is a float, so half is the dividing line: going linearly from 1 to 0 over
            // one second, the object is still active at 0.5 seconds and inactive after that.
            owner->gameObject()->SetActive(value >= 0.5f);
            break;
    }
}

}  // namespace engine::ui
