// The base of everything that lives in the scene (game objects and components), and the weak
// handles that refer to them. A handle is a slot index plus a generation: once the object is
// freed its slot's generation moves on, so every old handle reads null instead of dangling.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] std::uint32_t HandleIndex() const { return handleIndex_; }
    [[nodiscard]] std::uint32_t HandleGeneration() const { return handleGeneration_; }
    /// True from the Destroy call until the object is freed at the end of the frame.
    [[nodiscard]] bool IsDestroying() const { return destroying_; }

    /// The live object behind a handle, or null.
    [[nodiscard]] static Object* Resolve(std::uint32_t index, std::uint32_t generation);

protected:
    bool destroying_ = false;

private:
    std::uint32_t handleIndex_;
    std::uint32_t handleGeneration_;
};

/// Weak handle to an engine object; reads null once the object has been destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <typename U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* object = nullptr) {
        if (object) {
            index_ = object->HandleIndex();
            generation_ = object->HandleGeneration();
        } else {
            index_ = kNone;
            generation_ = 0;
        }
    }

    [[nodiscard]] T* Get() const {
        if (index_ == kNone) return nullptr;
        return static_cast<T*>(Object::Resolve(index_, generation_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    static constexpr std::uint32_t kNone = 0xffffffffu;
    std::uint32_t index_ = kNone;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
