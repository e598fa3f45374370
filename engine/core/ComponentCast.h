// "Is this component a T?", asked by every GetComponent for every component it passes. A
// dynamic_cast answers it by walking the class hierarchy and comparing type names, a few hundred
// instructions for each miss; the answer only depends on the component's own class, so the
// answers are kept in one table by the pair of classes asked about.
#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine::detail {

struct CastAnswer {
    const std::type_info* from = nullptr;  // the component's own class
    const std::type_info* to = nullptr;    // the class asked for
    bool is = false;
};

// Direct-mapped: a pair that lands on a slot taken by another only costs a fresh dynamic_cast.
// The game runs on one thread.
inline constexpr std::size_t kCastAnswerBits = 12;
inline CastAnswer gCastAnswers[std::size_t{1} << kCastAnswerBits];

inline CastAnswer& CastAnswerSlot(const std::type_info& from, const std::type_info& to) {
    const auto a = reinterpret_cast<std::uintptr_t>(&from), b = reinterpret_cast<std::uintptr_t>(&to);
    const std::uint64_t mixed = (static_cast<std::uint64_t>(a) * 0x9e3779b97f4a7c15ull) ^ static_cast<std::uint64_t>(b);
    return gCastAnswers[(mixed * 0xff51afd7ed558ccdull) >> (64 - kCastAnswerBits)];
}

template <typename T>
T* ComponentAs(Component* component) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return component;
    } else if constexpr (!std::is_base_of_v<Component, T>) {
        // An interface beside Component: the cast may move the pointer, so ask the language.
        return dynamic_cast<T*>(component);
    } else {
        const std::type_info& from = typeid(*component);
        const std::type_info& to = typeid(T);
        CastAnswer& answer = CastAnswerSlot(from, to);
        if (answer.from != &from || answer.to != &to) {
            T* cast = dynamic_cast<T*>(component);
            answer = {&from, &to, cast != nullptr};
            return cast;
        }
        return answer.is ? static_cast<T*>(component) : nullptr;
    }
}

}  // namespace engine::detail
