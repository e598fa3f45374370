// The process-wide message bus: data owners announce changes by name (MessageID) and the views
// that are open listen, so owners never hold references to views. A send is delivered at once
// to every listener of the name whose callback type matches the send's arguments exactly,
// newest listener first; a listener of another type is skipped with an error line.
// Listeners may send, subscribe and unsubscribe while being called: one added during a send is
// not called by it, one removed during a send is not called afterwards by it.
#pragma once

#include "game/core/Callback.h"

#include <cstddef>
#include <string_view>
#include <tuple>
#include <typeinfo>

class MessageCenter final {
public:
    MessageCenter() = delete;

    /// Appends `cb` to the listeners of `msgName` unless an equal callback is there already.
    template <typename... Args>
    static void AddListener(std::string_view msgName, const Extend::Event::Callback<Args...>& cb) {
        AddListenerRaw(msgName, cb);
    }
    /// Removes the first listener of `msgName` equal to `cb`.
    template <typename... Args>
    static void RemoveListener(std::string_view msgName, const Extend::Event::Callback<Args...>& cb) {
        RemoveListenerRaw(msgName, cb);
    }

    /// Delivers to the listeners of type Callback<Args...>, where Args are the arguments'
    /// plain types: SendMessage(MessageID::CHANGE_SKIN, std::uint32_t{id}).
    template <typename... Args>
    static void SendMessage(std::string_view msgName, Args... args) {
        static_assert(sizeof...(Args) <= 5, "messages carry at most five arguments");
        const std::tuple<const Args&...> packed(args...);
        SendRaw(msgName, typeid(Extend::Event::Callback<Args...>), &InvokePacked<Args...>, &packed);
    }

    /// Forgets every listener.
    static void Clear();

    /// Logs that a listener of `msgName` does not take the arguments of a send.
    static void Error(std::string_view msgName, const Extend::Event::Delegate& callBack);

    /// Live listeners of `msgName`; 0 also when the name has no list.
    [[nodiscard]] static std::size_t ListenerCount(std::string_view msgName);
    /// Whether `msgName` has a list (made by its first listener, kept while empty).
    [[nodiscard]] static bool HasList(std::string_view msgName);

private:
    using Invoker = void (*)(const Extend::Event::Delegate&, const void* packed);

    template <typename... Args>
    static void InvokePacked(const Extend::Event::Delegate& callback, const void* packed) {
        std::apply([&](const Args&... args) { Extend::Event::Callback<Args...>::Invoke(callback, args...); },
                   *static_cast<const std::tuple<const Args&...>*>(packed));
    }

    static void AddListenerRaw(std::string_view msgName, const Extend::Event::Delegate& cb);
    static void RemoveListenerRaw(std::string_view msgName, const Extend::Event::Delegate& cb);
    static void SendRaw(std::string_view msgName, const std::type_info& signature, Invoker invoke, const void* packed);
};
