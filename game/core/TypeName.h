// Compile-time names of classes and bound methods, for log lines and for naming the objects
// that singletons create. Read from the compiler's signature text, so nothing is registered
// by hand and nothing is allocated.
#pragma once

#include <string_view>

namespace typename_detail {

/// The bare last component of a qualified name: "&ns::Foo::Bar" gives "Bar", "ns::Foo<a::B>"
/// gives "Foo<a::B>".
[[nodiscard]] constexpr std::string_view BareName(std::string_view qualified) {
    if (!qualified.empty() && qualified.front() == '&') qualified.remove_prefix(1);
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        const char c = qualified[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') start = i + 2;
    }
    return qualified.substr(start);
}

/// The text after "= " in a signature like "const char* F() [with T = ns::Foo]".
[[nodiscard]] constexpr std::string_view TemplateArgumentText(std::string_view signature) {
    const std::size_t open = signature.find("= ");
    const std::size_t close = signature.rfind(']');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return signature;
    return signature.substr(open + 2, close - open - 2);
}

template <typename T>
constexpr const char* TypeSignature() {
    return __PRETTY_FUNCTION__;
}

template <auto Function>
constexpr const char* FunctionSignature() {
    return __PRETTY_FUNCTION__;
}

}  // namespace typename_detail

/// The class name without its namespaces, like "SoundManager".
template <typename T>
[[nodiscard]] constexpr std::string_view TypeName() {
    return typename_detail::BareName(typename_detail::TemplateArgumentText(typename_detail::TypeSignature<T>()));
}

/// The name of a function or member function given as a template argument, like "OnCoin".
template <auto Function>
[[nodiscard]] constexpr std::string_view FunctionName() {
    return typename_detail::BareName(
        typename_detail::TemplateArgumentText(typename_detail::FunctionSignature<Function>()));
}
