// A move-only callable stored inside the object itself, never on the heap. Tweens keep their
// setters and completion callbacks in these so that starting and ending tweens costs no
// allocation once the pool is warm. A callable that does not fit is a compile error at the
// place that passes it, not a hidden allocation.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature, std::size_t Capacity = 48>
class InplaceFunction;

template <typename R, typename... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    static constexpr std::size_t kCapacity = Capacity;

    InplaceFunction() = default;

    template <typename F>
        requires(!std::is_same_v<std::decay_t<F>, InplaceFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
    InplaceFunction(F&& f) {  // implicit, so a lambda converts as it would to std::function
        using T = std::decay_t<F>;
        static_assert(sizeof(T) <= Capacity,
                      "callable too large for an in-place function: capture a few pointers or handles, not whole objects");
        static_assert(alignof(T) <= alignof(std::max_align_t), "callable is over-aligned for an in-place function");
        static_assert(std::is_nothrow_move_constructible_v<T>, "in-place callables must be nothrow movable");
        ::new (static_cast<void*>(storage_)) T(std::forward<F>(f));
        ops_ = &kOps<T>;
    }

    InplaceFunction(InplaceFunction&& other) noexcept { MoveFrom(other); }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;
    ~InplaceFunction() { Reset(); }

    /// Destroys the stored callable (and whatever it captured).
    void Reset() {
        if (ops_) {
            ops_->destroy(storage_);
            ops_ = nullptr;
        }
    }

    explicit operator bool() const { return ops_ != nullptr; }

    R operator()(Args... args) { return ops_->invoke(storage_, std::forward<Args>(args)...); }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*moveTo)(void* from, void* to);
        void (*destroy)(void*);
    };

    template <typename T>
    static constexpr Ops kOps{
        [](void* self, Args&&... args) -> R { return (*static_cast<T*>(self))(std::forward<Args>(args)...); },
        [](void* from, void* to) {
            ::new (to) T(std::move(*static_cast<T*>(from)));
            static_cast<T*>(from)->~T();
        },
        [](void* self) { static_cast<T*>(self)->~T(); },
    };

    void MoveFrom(InplaceFunction& other) {
        if (other.ops_) {
            other.ops_->moveTo(other.storage_, storage_);
            ops_ = other.ops_;
            other.ops_ = nullptr;
        }
    }

    alignas(std::max_align_t) unsigned char storage_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
