// The reflection registry behind prefabs: every component type is registered once, by name, with
// how to make it and the fields a prefab may set. The prefab reader, the cloner and any engine
// folder that makes components by name (colliders, renderers, audio sources) go through it.
//
// Registration is explicit: each top folder has one function that registers its types
// (engine::RegisterTypes() in engine/RegisterTypes.cpp, game::RegisterTypes() in
// game/RegisterTypes.cpp), and the application calls them before it loads anything. A new
// component gets one line there:
//
//     ENGINE_REGISTER_COMPONENT(WeaponUnit);
//
// and its fields in its own .cpp:
//
//     void WeaponUnit::Reflect(engine::TypeBuilder<WeaponUnit>& type) {
//         type.Field("bulletobj", &WeaponUnit::bulletobj)
//             .Field("FirePosition", &WeaponUnit::FirePosition)
//             .Field("_shootSpeed", &WeaponUnit::_shootSpeed);
//     }
//
// with `static void Reflect(engine::TypeBuilder<WeaponUnit>& type);` declared public in the class:
// a member may name private fields, and the header needs only TypeBuilderFwd.h. Values whose
// change must be noticed register accessors: `.Property("color", &Image::color, &Image::SetColor)`.
// A type without fields of its own needs no Reflect; a type whose base registers fields calls
// `type.Inherit<Base>()` first (done for it when it declares no Reflect). Plain records nested in
// components (a list of {name, clip}) declare the same Reflect and need no registration.
// Enums name their values once, in the same function: `ENGINE_REGISTER_ENUM(RoleState, None, Idle, Running);`.
// A prefab naming a component that was never registered is a load error naming it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/resources/FieldCodec.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

/// One step from a registered owner to the class that declares a field.
using Upcast = void* (*)(void*);

/// One settable field. `owner` is the component itself (as Component*) for component and
/// transform types, and the record itself for records.
class FieldInfo {
public:
    FieldInfo(std::string name, std::vector<Upcast> upcasts) : name_(std::move(name)), upcasts_(std::move(upcasts)) {}
    virtual ~FieldInfo() = default;
    FieldInfo(const FieldInfo&) = delete;
    FieldInfo& operator=(const FieldInfo&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    /// Sets the field of `owner` from `value`; false after reporting a bad value.
    virtual bool Read(void* owner, const Json& value, FieldReader& reader) const = 0;
    /// Reads `value` into a scratch value: reports what is wrong without touching any object.
    virtual bool Check(const Json& value, FieldReader& reader) const = 0;
    /// Copies the field from one owner to another of the same type.
    virtual void Copy(const void* from, void* to, const CloneMap& map) const = 0;

protected:
    [[nodiscard]] void* Resolve(const void* owner) const {
        void* p = const_cast<void*>(owner);
        for (Upcast step : upcasts_) p = step(p);
        return p;
    }

private:
    std::string name_;
    std::vector<Upcast> upcasts_;
};

enum class TypeKind { Component, Transform, Record };

class TypeInfo {
public:
    struct Hooks {
        Component* (*add)(GameObject&) = nullptr;                  // components
        GameObject* (*create)(std::string, Transform*) = nullptr;  // transforms
        void (*throwPointer)() = nullptr;                          // see Is()
    };

    TypeInfo(std::string name, TypeKind kind, std::type_index type, Hooks hooks)
        : name_(std::move(name)), kind_(kind), type_(type), hooks_(hooks) {}
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] TypeKind kind() const { return kind_; }
    [[nodiscard]] std::type_index type() const { return type_; }
    [[nodiscard]] const std::vector<std::unique_ptr<FieldInfo>>& fields() const { return fields_; }
    [[nodiscard]] const FieldInfo* FindField(std::string_view name) const;

    /// Component types: adds a new instance to `object` (awoken at once unless the world is
    /// constructing a tree).
    Component* AddTo(GameObject& object) const { return hooks_.add ? hooks_.add(object) : nullptr; }
    /// Transform types: creates a game object whose transform is of this type.
    GameObject* CreateObject(std::string name, Transform* parent) const {
        return hooks_.create ? hooks_.create(std::move(name), parent) : nullptr;
    }

    /// Whether this type is `U` or publicly derives from it, without an instance: a thrown
    /// pointer is caught by a handler for any of its public bases.
    template <typename U>
    [[nodiscard]] bool Is() const {
        try {
            hooks_.throwPointer();
        } catch (U*) {
            return true;
        } catch (...) {
        }
        return false;
    }

    /// Adds a field; used by TypeBuilder. Logs and drops duplicates and reserved names.
    void AddField(std::unique_ptr<FieldInfo> field);

private:
    std::string name_;
    TypeKind kind_;
    std::type_index type_;
    Hooks hooks_;
    std::vector<std::unique_ptr<FieldInfo>> fields_;
};

class TypeRegistry {
public:
    /// A component or transform type by registered name; null when unknown.
    [[nodiscard]] static const TypeInfo* Find(std::string_view name);
    [[nodiscard]] static const TypeInfo* Find(std::type_index type);
    /// The registration of a component's dynamic type; null when it has none.
    [[nodiscard]] static const TypeInfo* Of(const Component& component) { return Find(typeid(component)); }
    /// Adds a component by registered name; logs an error and returns null for an unknown name.
    static Component* AddComponent(GameObject& object, std::string_view typeName);

    /// Called by ComponentRegistration.
    static void Add(std::unique_ptr<TypeInfo> info);
};

// ---------------------------------------------------------------- fields

namespace detail {

template <typename T>
void* FromComponent(void* p) {
    return static_cast<T*>(static_cast<Component*>(p));
}
template <typename From, typename To>
void* UpcastTo(void* p) {
    return static_cast<To*>(static_cast<From*>(p));
}
template <typename T>
[[noreturn]] void ThrowPointer() {
    throw static_cast<T*>(nullptr);
}

template <typename T, typename M>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, std::vector<Upcast> upcasts, M T::*member)
        : FieldInfo(std::move(name), std::move(upcasts)), member_(member) {}
    bool Read(void* owner, const Json& value, FieldReader& reader) const override {
        return FieldCodec<M>::Read(value, Self(owner)->*member_, reader);
    }
    bool Check(const Json& value, FieldReader& reader) const override {
        M scratch{};
        return FieldCodec<M>::Read(value, scratch, reader);
    }
    void Copy(const void* from, void* to, const CloneMap& map) const override {
        FieldCodec<M>::Copy(Self(from)->*member_, Self(to)->*member_, map);
    }

private:
    T* Self(const void* owner) const { return static_cast<T*>(Resolve(owner)); }
    M T::*member_;
};

template <typename T, typename V>
class PropertyField final : public FieldInfo {
public:
    using Getter = std::function<V(const T&)>;
    using Setter = std::function<void(T&, const V&)>;
    PropertyField(std::string name, std::vector<Upcast> upcasts, Getter get, Setter set)
        : FieldInfo(std::move(name), std::move(upcasts)), get_(std::move(get)), set_(std::move(set)) {}
    bool Read(void* owner, const Json& value, FieldReader& reader) const override {
        T& self = *Self(owner);
        V v = get_(self);
        const bool ok = FieldCodec<V>::Read(value, v, reader);
        set_(self, v);
        return ok;
    }
    bool Check(const Json& value, FieldReader& reader) const override {
        V scratch{};
        return FieldCodec<V>::Read(value, scratch, reader);
    }
    void Copy(const void* from, void* to, const CloneMap& map) const override {
        T& target = *Self(to);
        V v = get_(target);
        FieldCodec<V>::Copy(get_(*Self(from)), v, map);
        set_(target, v);
    }

private:
    T* Self(const void* owner) const { return static_cast<T*>(Resolve(owner)); }
    Getter get_;
    Setter set_;
};

}  // namespace detail

/// What a type's Reflect function is handed.
template <typename T>
class TypeBuilder {
public:
    TypeBuilder(TypeInfo& info, std::vector<Upcast> upcasts) : info_(info), upcasts_(std::move(upcasts)) {}

    /// A data member (of `T` or of one of its bases).
    template <typename Owner, typename M>
        requires std::is_base_of_v<Owner, T>
    TypeBuilder& Field(std::string_view name, M Owner::*member) {
        info_.AddField(std::make_unique<detail::MemberField<T, M>>(std::string(name), upcasts_, static_cast<M T::*>(member)));
        return *this;
    }

    /// A value read and written through accessors, for fields whose change must be noticed.
    template <typename Owner, typename G, typename S>
        requires std::is_base_of_v<Owner, T>
    TypeBuilder& Property(std::string_view name, G (Owner::*get)() const, void (Owner::*set)(S)) {
        using V = std::remove_cvref_t<G>;
        info_.AddField(std::make_unique<detail::PropertyField<T, V>>(
            std::string(name), upcasts_, [get](const T& self) -> V { return (self.*get)(); },
            [set](T& self, const V& value) { (self.*set)(value); }));
        return *this;
    }

    /// The fields `Base::Reflect` registers.
    template <typename Base>
        requires std::is_base_of_v<Base, T>
    TypeBuilder& Inherit() {
        std::vector<Upcast> upcasts = upcasts_;
        upcasts.push_back(&detail::UpcastTo<T, Base>);
        TypeBuilder<Base> base(info_, std::move(upcasts));
        Base::Reflect(base);
        return *this;
    }

private:
    TypeInfo& info_;
    std::vector<Upcast> upcasts_;
};

namespace detail {

template <typename F>
struct ReflectTarget;
template <typename B>
struct ReflectTarget<void (*)(TypeBuilder<B>&)> {
    using type = B;
};

/// Runs T's Reflect, or the one it inherits from a base.
template <typename T>
void ReflectInto(TypeInfo& info, std::vector<Upcast> upcasts) {
    if constexpr (requires { &T::Reflect; }) {
        using B = typename ReflectTarget<decltype(&T::Reflect)>::type;
        TypeBuilder<T> builder(info, std::move(upcasts));
        if constexpr (std::is_same_v<B, T>) T::Reflect(builder);
        else builder.template Inherit<B>();
    }
}

/// "game::RoleUnit" -> "RoleUnit".
[[nodiscard]] std::string ShortTypeName(std::string_view spelled);
/// The C++ name of a type, for messages about types that have no registered name.
[[nodiscard]] std::string ReadableTypeName(const std::type_info& type);

}  // namespace detail

// ---------------------------------------------------------------- records

/// A plain struct with a Reflect function, used as a field value.
template <typename T>
concept ReflectedRecord = std::is_class_v<T> && !std::is_base_of_v<Object, T> && requires { &T::Reflect; };

template <ReflectedRecord T>
const TypeInfo& RecordInfo() {
    static const std::unique_ptr<TypeInfo> info = [] {
        TypeInfo::Hooks hooks;
        hooks.throwPointer = &detail::ThrowPointer<T>;
        auto made = std::make_unique<TypeInfo>(detail::ReadableTypeName(typeid(T)), TypeKind::Record, typeid(T), hooks);
        detail::ReflectInto<T>(*made, {});
        return made;
    }();
    return *info;
}

template <ReflectedRecord T>
struct FieldCodec<T> {
    static bool Read(const Json& j, T& out, FieldReader& r) {
        if (!j.is_object()) return r.Fail("expected an object of fields");
        const TypeInfo& info = RecordInfo<T>();
        bool ok = true;
        for (const auto& [key, value] : j.items()) {
            FieldReader::Scope scope(r, key);
            if (const FieldInfo* field = info.FindField(key)) ok = field->Read(&out, value, r) && ok;
            else ok = r.Fail("unknown field");
        }
        return ok;
    }
    static void Copy(const T& from, T& to, const CloneMap& map) {
        for (const auto& field : RecordInfo<T>().fields()) field->Copy(&from, &to, map);
    }
};

// ---------------------------------------------------------------- registration

/// Makes a component (or transform) type known under its unqualified name ("ui::Image" is
/// "Image"). Called from a folder's RegisterTypes(); a second registration of a type is an error.
template <typename T>
void RegisterComponent(std::string_view spelledName) {
    static_assert(std::is_base_of_v<Component, T>, "only a Component type can be registered as a component");
    static_assert(!std::is_abstract_v<T>, "an abstract component cannot be made from prefabs");
    TypeInfo::Hooks hooks;
    hooks.throwPointer = &detail::ThrowPointer<T>;
    TypeKind kind = TypeKind::Component;
    if constexpr (std::is_base_of_v<Transform, T>) {
        kind = TypeKind::Transform;
        hooks.create = [](std::string name, Transform* parent) { return GameObject::CreateWith<T>(std::move(name), parent); };
    } else {
        hooks.add = [](GameObject& object) -> Component* { return object.AddComponent<T>(); };
    }
    auto info = std::make_unique<TypeInfo>(detail::ShortTypeName(spelledName), kind, typeid(T), hooks);
    detail::ReflectInto<T>(*info, {&detail::FromComponent<T>});
    TypeRegistry::Add(std::move(info));
}

/// Names the values of an enum for prefabs.
template <typename E>
void RegisterEnum(std::string_view spelledName, std::string_view names, const std::vector<E>& values) {
    EnumRegistration<E>(detail::ShortTypeName(spelledName), names, values);
}

/// Registers a component (or transform) type; a statement inside a RegisterTypes() function.
#define ENGINE_REGISTER_COMPONENT(Type) ::engine::RegisterComponent<Type>(#Type)

/// Names the values of an enum: ENGINE_REGISTER_ENUM(RoleState, None, Idle, Running).
#define ENGINE_REGISTER_ENUM(Enum, ...)                            \
    ::engine::RegisterEnum<Enum>(#Enum, #__VA_ARGS__, [] {         \
        using enum Enum;                                           \
        return std::vector<Enum>{__VA_ARGS__};                     \
    }())

// Types used to register themselves from static initialisers, which only worked while every
// object file was linked in whole. A leftover registration of that kind stops the build here
// rather than leaving its type silently unknown.
#define ENGINE_COMPONENT(Type)                                                                             \
    static_assert(false, "register " #Type " with ENGINE_REGISTER_COMPONENT(" #Type ") in its folder's " \
                         "RegisterTypes() (engine/RegisterTypes.cpp or game/RegisterTypes.cpp)")
#define ENGINE_ENUM(Enum, ...)                                                                              \
    static_assert(false, "register " #Enum " with ENGINE_REGISTER_ENUM(" #Enum ", ...) in its folder's " \
                         "RegisterTypes() (engine/RegisterTypes.cpp or game/RegisterTypes.cpp)")

// ---------------------------------------------------------------- FieldReader

template <typename C>
bool FieldReader::FindComponent(std::string_view path, C*& out, std::string_view typeName) {
    GameObject* node = nullptr;
    if (!FindNode(path, node)) return false;
    if (binding_) {
        if ((out = node->GetComponent<C>())) return true;
    } else if (DeclaresComponent(path, [](const TypeInfo& type) { return type.template Is<C>(); })) {
        return true;
    }
    return Fail(fmt::format("the node at \"{}\" has no {}", path, typeName));
}

}  // namespace engine
