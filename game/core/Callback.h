// Callbacks that know who they call. The scheduler and the message center keep callbacks in
// lists and remove them again with a freshly made callback for the same method on the same
// object, so a callback compares equal to another exactly when both call the same method on the
// same target (or are copies of one lambda callback). A callback also names its target and
// method, for the message center's mismatch error.
//
//   Bind<&CoinBar::OnCoin>(this)   a member function on an object: Callback<int>
//   Bind<&OnQuit>()                a free function
//   Callback<>([this] { ... })     a lambda; equal only to its own copies
#pragma once

#include "engine/core/Component.h"
#include "game/core/TypeName.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Extend::Event {

/// The type-erased part shared by every callback type; lists of mixed callbacks hold these.
class Delegate {
public:
    Delegate() = default;

    [[nodiscard]] bool IsNull() const { return thunk_ == nullptr; }
    explicit operator bool() const { return thunk_ != nullptr; }

    /// The callback type it was made as: Callback<int> and Callback<> differ.
    [[nodiscard]] const std::type_info& Signature() const { return *signature_; }
    /// The object it calls, as the log shows it: "Name (Class)" for a component, the class name
    /// otherwise, empty for free functions and lambdas.
    [[nodiscard]] std::string TargetName() const { return describeTarget_ ? describeTarget_(target_) : std::string(); }
    [[nodiscard]] std::string_view MethodName() const { return methodName_; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull();
        return a.target_ == b.target_ && a.key_ == b.key_ && *a.signature_ == *b.signature_;
    }

protected:
    using RawThunk = void (*)();

    void* target_ = nullptr;
    // What is called: a per-function tag for bound functions, the closure for lambdas.
    const void* key_ = nullptr;
    RawThunk thunk_ = nullptr;
    std::shared_ptr<void> closure_;
    const std::type_info* signature_ = &typeid(void);
    std::string_view methodName_;
    std::string (*describeTarget_)(const void*) = nullptr;

    template <typename... Args>
    friend class Callback;
    template <auto Method, typename C, typename... Args>
    friend void BindMember(Delegate& out, C* target);
    template <auto Function, typename... Args>
    friend void BindFree(Delegate& out);
};

/// A callback taking `Args` (0 to 5 plain value types) and returning nothing.
template <typename... Args>
class Callback : public Delegate {
    static_assert(sizeof...(Args) <= 5, "callbacks take at most five arguments");
    static_assert((std::is_same_v<Args, std::decay_t<Args>> && ...),
                  "callback arguments are plain value types: Callback<std::string>, not Callback<const std::string&>");

public:
    using Thunk = void (*)(const Delegate&, const Args&...);

    Callback() { signature_ = &typeid(Callback); }
    Callback(std::nullptr_t) : Callback() {}

    template <typename F>
        requires(!std::is_base_of_v<Delegate, std::decay_t<F>> && std::is_invocable_v<std::decay_t<F>&, const Args&...>)
    Callback(F&& f) : Callback() {
        using Closure = std::decay_t<F>;
        auto closure = std::make_shared<Closure>(std::forward<F>(f));
        key_ = closure.get();
        closure_ = std::move(closure);
        methodName_ = "lambda";
        thunk_ = reinterpret_cast<RawThunk>(static_cast<Thunk>(
            [](const Delegate& self, const Args&... args) { (*static_cast<Closure*>(self.closure_.get()))(args...); }));
    }

    void operator()(const Args&... args) const { Invoke(*this, args...); }

    /// Calls a type-erased callback whose signature is known to be Callback<Args...>.
    static void Invoke(const Delegate& callback, const Args&... args) {
        reinterpret_cast<Thunk>(callback.thunk_)(callback, args...);
    }
};

namespace bind_detail {

template <typename... P>
struct TypeList {};

template <typename M>
struct MemberTraits;
template <typename C, typename... P>
struct MemberTraits<void (C::*)(P...)> {
    using Class = C;
    using Params = TypeList<P...>;
};
template <typename C, typename... P>
struct MemberTraits<void (C::*)(P...) const> {
    using Class = C;
    using Params = TypeList<P...>;
};

template <typename F>
struct FunctionTraits;
template <typename... P>
struct FunctionTraits<void (*)(P...)> {
    using Params = TypeList<P...>;
};

template <auto Function>
struct Tag {
    static constexpr char value = 0;
};

template <typename C>
std::string DescribeTarget(const void* target) {
    if constexpr (std::is_base_of_v<engine::Component, C>) {
        const auto* component = static_cast<const C*>(target);
        if (component->gameObject()) return fmt::format("{} ({})", component->name(), TypeName<C>());
    }
    return std::string(TypeName<C>());
}

}  // namespace bind_detail

template <auto Method, typename C, typename... Args>
void BindMember(Delegate& out, C* target) {
    using Thunk = typename Callback<Args...>::Thunk;
    out.target_ = target;
    out.key_ = &bind_detail::Tag<Method>::value;
    out.methodName_ = FunctionName<Method>();
    out.describeTarget_ = &bind_detail::DescribeTarget<C>;
    out.thunk_ = reinterpret_cast<Delegate::RawThunk>(static_cast<Thunk>(
        [](const Delegate& self, const Args&... args) { (static_cast<C*>(self.target_)->*Method)(args...); }));
}

template <auto Function, typename... Args>
void BindFree(Delegate& out) {
    using Thunk = typename Callback<Args...>::Thunk;
    out.key_ = &bind_detail::Tag<Function>::value;
    out.methodName_ = FunctionName<Function>();
    out.thunk_ = reinterpret_cast<Delegate::RawThunk>(
        static_cast<Thunk>([](const Delegate&, const Args&... args) { Function(args...); }));
}

namespace bind_detail {

template <auto Method, typename C, typename... P>
Callback<std::decay_t<P>...> MakeMember(C* target, TypeList<P...>) {
    Callback<std::decay_t<P>...> callback;
    BindMember<Method, C, std::decay_t<P>...>(callback, target);
    return callback;
}

template <auto Function, typename... P>
Callback<std::decay_t<P>...> MakeFree(TypeList<P...>) {
    Callback<std::decay_t<P>...> callback;
    BindFree<Function, std::decay_t<P>...>(callback);
    return callback;
}

}  // namespace bind_detail

/// A callback of `Method` on `target`; the callback type follows the method's parameters.
template <auto Method, typename T>
[[nodiscard]] auto Bind(T* target) {
    using Traits = bind_detail::MemberTraits<decltype(Method)>;
    using C = typename Traits::Class;
    static_assert(std::is_base_of_v<C, T>, "the target must be an object of the method's class");
    // Stored as the method's class, so a base or derived pointer to one object is one target.
    return bind_detail::MakeMember<Method, C>(static_cast<C*>(target), typename Traits::Params{});
}

/// A callback of the free (or static member) function `Function`.
template <auto Function>
[[nodiscard]] auto Bind() {
    return bind_detail::MakeFree<Function>(typename bind_detail::FunctionTraits<decltype(Function)>::Params{});
}

}  // namespace Extend::Event
