// Components carry the behaviour of game objects. The world calls their lifecycle in a fixed
// order: Awake when the object first becomes active, OnEnable/OnDisable as it is enabled and
// disabled, Start once before its first Update, then Update / LateUpdate every frame and
// FixedUpdate every physics step, and OnDestroy when it is freed.
#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;
class RoutineHandle;
class Component;

/// Identity of an invoked method: the bits of its member pointer.
struct InvokeKey {
    std::uint64_t bits[2]{};
    friend bool operator==(const InvokeKey&, const InvokeKey&) = default;
};
using InvokeThunk = void (*)(Component*, const InvokeKey&);

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    [[nodiscard]] GameObject* gameObject() const { return gameObject_; }
    [[nodiscard]] Transform* transform() const { return transform_; }
    [[nodiscard]] const std::string& name() const;
    [[nodiscard]] bool CompareTag(std::string_view tag) const;

    /// Behaviour switch; a disabled component gets no Update and no Start.
    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    [[nodiscard]] bool isActiveAndEnabled() const { return enabled_ && enableCalled_; }
    /// For an object a pool hands out again: called while the component is disabled (its
    /// object parked), it gets Start once more after it is next enabled, before its next
    /// Update, as a new component would.
    void StartAgainWhenEnabled();

    template <typename T>
    [[nodiscard]] T* GetComponent() const;
    template <typename T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    /// Starts a routine owned by this component; it stops when the object is deactivated or
    /// destroyed. Write routines as member functions, not capturing lambdas.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    /// Calls `method` once after `seconds` of scaled time; cancelled when the component is
    /// disabled or destroyed. A second Invoke of the same method adds a second call.
    template <typename T>
    void Invoke(void (T::*method)(), float seconds);
    template <typename T>
    void CancelInvoke(void (T::*method)());
    void CancelInvoke();
    template <typename T>
    [[nodiscard]] bool IsInvoking(void (T::*method)()) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    /// Which per-frame callbacks the concrete type overrides, so the world only walks those.
    struct Callbacks {
        bool update = false, lateUpdate = false, fixedUpdate = false;
    };

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;

    void InvokeRaw(const InvokeKey& key, InvokeThunk call, float seconds);
    void CancelInvokeRaw(const InvokeKey& key);
    [[nodiscard]] bool IsInvokingRaw(const InvokeKey& key) const;

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, which never changes: asked for all the time
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    Callbacks callbacks_;
    std::uint64_t order_ = 0;  // creation number: the per-frame callbacks run in this order
    // Routines started on it that have not ended: the scheduler leaves a component with none
    // alone when it stops, instead of looking through every routine.
    std::uint32_t routines_ = 0;
};

namespace detail {
template <typename T>
InvokeKey MakeInvokeKey(void (T::*method)()) {
    static_assert(sizeof(method) <= sizeof(InvokeKey::bits), "member pointer too large for an invoke key");
    InvokeKey key;
    std::memcpy(key.bits, &method, sizeof(method));
    return key;
}
template <typename T>
void CallInvoked(Component* target, const InvokeKey& key) {
    void (T::*method)();
    std::memcpy(&method, key.bits, sizeof(method));
    (static_cast<T*>(target)->*method)();
}
}  // namespace detail

template <typename T>
void Component::Invoke(void (T::*method)(), float seconds) {
    InvokeRaw(detail::MakeInvokeKey(method), &detail::CallInvoked<T>, seconds);
}
template <typename T>
void Component::CancelInvoke(void (T::*method)()) {
    CancelInvokeRaw(detail::MakeInvokeKey(method));
}
template <typename T>
bool Component::IsInvoking(void (T::*method)()) const {
    return IsInvokingRaw(detail::MakeInvokeKey(method));
}

template <typename T>
constexpr Component::Callbacks CallbacksOf() {
    return {.update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>,
            .lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>,
            .fixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>};
}

}  // namespace engine
