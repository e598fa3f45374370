// Plain events between objects: the crowd tells its soldiers that the run has started, the
// zombie manager hands its zombies a target. An event keeps its listeners in the order they
// were added and calls them all on Invoke.
//
// This folder owns the event type only; it knows nothing of scenes or the game. Listeners are
// identified by their owner, so a unit leaving the crowd unsubscribes with the same
// (owner, method) pair it subscribed with, or with RemoveAll(owner), without keeping the
// original callable. Adding and removing during Invoke is safe: a listener removed during an
// invoke is not called afterwards in it; one added during an invoke is first called by the next.
//
// Subscribers remove themselves when they leave (typically in OnDisable or OnDestroy). As a
// safety net, a listener whose owner is an engine object that has been destroyed is dropped
// with a warning instead of being called.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Subscribes `owner->method`. Subscribing the same pair twice makes it called twice.
    template <typename T, typename U>
        requires std::is_base_of_v<U, T>
    void Add(T* owner, void (U::*method)(Args...));

    /// Subscribes a callable under `owner`; RemoveAll(owner) unsubscribes it.
    template <typename T, typename F>
        requires(std::is_invocable_v<F&, Args...> && !std::is_member_function_pointer_v<std::remove_cvref_t<F>>)
    void Add(const T* owner, F&& callable);

    /// Unsubscribes the latest subscription of `owner->method`; nothing when there is none.
    template <typename T, typename U>
        requires std::is_base_of_v<U, T>
    void Remove(T* owner, void (U::*method)(Args...));

    /// Unsubscribes everything `owner` subscribed.
    template <typename T>
    void RemoveAll(const T* owner);

    /// Makes room for `count` listeners, so that adding up to that many allocates nothing.
    void Reserve(std::size_t count) { listeners_.reserve(count); }

    /// Calls every listener, in the order they were added.
    void Invoke(Args... args);
    void Clear();
    /// Listeners subscribed now, including those added during a running invoke.
    [[nodiscard]] std::size_t Count() const { return count_; }

private:
    struct MethodBits {
        std::uint64_t bits[2]{};
        friend bool operator==(const MethodBits&, const MethodBits&) = default;
    };
    using Thunk = void (*)(void* target, const MethodBits& method, Args&... args);

    struct Listener {
        const void* owner = nullptr;  // identity: the owner's most-derived address
        void* target = nullptr;       // what a method is called on
        MethodBits method;
        Thunk thunk = nullptr;  // null for callables
        std::function<void(Args...)> callable;
        std::uint32_t handleIndex = 0, handleGeneration = 0;
        bool engineObject = false;  // owner is an engine Object: its handle tells when it died
        bool live = true;
    };

    struct DispatchScope {
        explicit DispatchScope(Event& event) : event(event) { ++event.depth_; }
        ~DispatchScope() {
            if (--event.depth_ == 0) event.Settle();
        }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;
        Event& event;
    };

    template <typename T>
    static const void* OwnerKey(const T* owner) {
        if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const void*>(owner);
        else return owner;
    }

    template <typename U>
    static MethodBits BitsOf(void (U::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(MethodBits::bits), "member pointer too large for an event listener");
        MethodBits bits;
        std::memcpy(bits.bits, &method, sizeof(method));
        return bits;
    }

    template <typename U>
    static void CallMethod(void* target, const MethodBits& bits, Args&... args) {
        void (U::*method)(Args...);
        std::memcpy(&method, bits.bits, sizeof(method));
        (static_cast<U*>(target)->*method)(args...);
    }

    template <typename T>
    static void Identify(Listener& listener, const T* owner) {
        listener.owner = OwnerKey(owner);
        if constexpr (std::is_base_of_v<Object, T>) {
            listener.engineObject = true;
            listener.handleIndex = owner->HandleIndex();
            listener.handleGeneration = owner->HandleGeneration();
        }
    }

    void Append(Listener&& listener);
    void Drop(std::vector<Listener>& list, std::size_t index);
    void Settle();

    std::vector<Listener> listeners_;
    std::vector<Listener> pending_;  // added during an invoke; joins when it ends
    std::size_t count_ = 0;
    int depth_ = 0;  // invokes on the stack (a listener may invoke the event again)
    bool hasDropped_ = false;
};

// ---- templates ----

template <typename... Args>
template <typename T, typename U>
    requires std::is_base_of_v<U, T>
void Event<Args...>::Add(T* owner, void (U::*method)(Args...)) {
    if (!owner || !method) {
        Log::Error("Event listener ignored: it needs an owner and a method; pass the subscribing object and its handler");
        return;
    }
    Listener listener;
    Identify(listener, owner);
    listener.target = static_cast<U*>(owner);
    listener.method = BitsOf(method);
    listener.thunk = &CallMethod<U>;
    Append(std::move(listener));
}

template <typename... Args>
template <typename T, typename F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_member_function_pointer_v<std::remove_cvref_t<F>>)
void Event<Args...>::Add(const T* owner, F&& callable) {
    if (!owner) {
        Log::Error("Event listener ignored: it needs an owner; pass the subscribing object so that it can unsubscribe");
        return;
    }
    Listener listener;
    Identify(listener, owner);
    listener.callable = std::forward<F>(callable);
    Append(std::move(listener));
}

template <typename... Args>
template <typename T, typename U>
    requires std::is_base_of_v<U, T>
void Event<Args...>::Remove(T* owner, void (U::*method)(Args...)) {
    if (!owner || !method) return;
    const void* key = OwnerKey(owner);
    const MethodBits bits = BitsOf(method);
    const auto matches = [&](const Listener& l) { return l.live && l.thunk && l.owner == key && l.method == bits; };
    for (std::size_t i = pending_.size(); i-- > 0;)
        if (matches(pending_[i])) return Drop(pending_, i);
    for (std::size_t i = listeners_.size(); i-- > 0;)
        if (matches(listeners_[i])) return Drop(listeners_, i);
}

template <typename... Args>
template <typename T>
void Event<Args...>::RemoveAll(const T* owner) {
    if (!owner) return;
    const void* key = OwnerKey(owner);
    for (std::size_t i = pending_.size(); i-- > 0;)
        if (pending_[i].live && pending_[i].owner == key) Drop(pending_, i);
    for (std::size_t i = listeners_.size(); i-- > 0;)
        if (listeners_[i].live && listeners_[i].owner == key) Drop(listeners_, i);
}

template <typename... Args>
void Event<Args...>::Invoke(Args... args) {
    DispatchScope scope(*this);
    // Nothing is inserted into or erased from listeners_ while an invoke runs (see Append and
    // Drop), so the references below stay valid through every call.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Listener& listener = listeners_[i];
        if (!listener.live) continue;
        if (listener.engineObject && !Object::Resolve(listener.handleIndex, listener.handleGeneration)) {
            Log::Warning("An event listener was dropped: its owner was destroyed while still subscribed; remove "
                         "listeners when their owner leaves (OnDisable or OnDestroy)");
            Drop(listeners_, i);
            continue;
        }
        if (listener.thunk) listener.thunk(listener.target, listener.method, args...);
        else listener.callable(args...);
    }
}

template <typename... Args>
void Event<Args...>::Clear() {
    pending_.clear();
    if (depth_ > 0) {
        for (Listener& listener : listeners_) listener.live = false;
        hasDropped_ = true;
    } else {
        listeners_.clear();
    }
    count_ = 0;
}

template <typename... Args>
void Event<Args...>::Append(Listener&& listener) {
    (depth_ > 0 ? pending_ : listeners_).push_back(std::move(listener));
    ++count_;
}

template <typename... Args>
void Event<Args...>::Drop(std::vector<Listener>& list, std::size_t index) {
    --count_;
    if (depth_ > 0 && &list == &listeners_) {
        list[index].live = false;
        hasDropped_ = true;
    } else {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

template <typename... Args>
void Event<Args...>::Settle() {
    if (hasDropped_) {
        std::erase_if(listeners_, [](const Listener& listener) { return !listener.live; });
        hasDropped_ = false;
    }
    if (!pending_.empty()) {
        std::move(pending_.begin(), pending_.end(), std::back_inserter(listeners_));
        pending_.clear();
    }
}

}  // namespace engine
