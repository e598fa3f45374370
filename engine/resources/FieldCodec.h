// How each kind of field value is read from prefab JSON and copied when a live tree is cloned.
// `FieldCodec<T>` has `Read(json, T&, FieldReader&)` (false after reporting a bad value; the bad
// part is left as it was) and `Copy(from, to, CloneMap&)` (references into the cloned tree move
// to the copy). Another folder can teach the prefab reader a type of its own by specialising
// FieldCodec for it.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// Object keys keep their file order, so fields are set and errors reported in the order written.
using Json = nlohmann::ordered_json;

template <typename T>
struct FieldCodec {
    static_assert(sizeof(T) == 0,
                  "this field type cannot be set from prefabs: use a number, text, enum, vector, colour, list, "
                  "registered record, Ref<> or resource, or specialise engine::FieldCodec for it");
};

/// Registered name of a component type for messages ("RoleUnit"), or "such component".
[[nodiscard]] std::string_view ComponentTypeName(std::type_index type);

// ---------------------------------------------------------------- enums

/// Names of an enum's values, filled by ENGINE_ENUM.
struct EnumTable {
    std::string typeName;
    std::vector<std::pair<std::string, std::int64_t>> entries;

    [[nodiscard]] bool ValueOf(std::string_view name, std::int64_t& value) const;
    [[nodiscard]] std::string NameList() const;
    /// `names` is the macro's spelling of the enumerators ("None, Idle, Running"), in the order
    /// of `values`.
    void Fill(std::string_view enumName, std::string_view names, const std::vector<std::int64_t>& values);
};

template <typename E>
EnumTable& EnumTableOf() {
    static EnumTable table;
    return table;
}

template <typename E>
struct EnumRegistration {
    EnumRegistration(std::string_view typeName, std::string_view names, const std::vector<E>& values) {
        std::vector<std::int64_t> numbers;
        for (E value : values) numbers.push_back(static_cast<std::int64_t>(value));
        EnumTableOf<E>().Fill(typeName, names, numbers);
    }
};

// ---------------------------------------------------------------- scalars

namespace detail {
template <typename T>
struct DefaultCopy {
    static void Copy(const T& from, T& to, const CloneMap&) { to = from; }
};
bool ReadFloats(const Json& j, float* out, std::size_t count, FieldReader& r);
/// `j` as a float: false when it is not a number or lies beyond a float's range.
[[nodiscard]] bool FloatOf(const Json& j, float& out);
}  // namespace detail

template <>
struct FieldCodec<bool> : detail::DefaultCopy<bool> {
    static bool Read(const Json& j, bool& out, FieldReader& r) {
        if (!j.is_boolean()) return r.Fail("expected true or false");
        out = j.get<bool>();
        return true;
    }
};

template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct FieldCodec<T> : detail::DefaultCopy<T> {
    static bool Read(const Json& j, T& out, FieldReader& r) {
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (std::in_range<T>(v)) return out = static_cast<T>(v), true;
        } else if (j.is_number_integer()) {
            const auto v = j.get<std::int64_t>();
            if (std::in_range<T>(v)) return out = static_cast<T>(v), true;
        } else if (j.is_number_float()) {
            // Only a whole value inside the 64-bit range may be cast: anything else is undefined.
            const double v = j.get<double>();
            if (v >= -0x1p63 && v < 0x1p63 && std::trunc(v) == v) {
                const auto whole = static_cast<std::int64_t>(v);
                if (std::in_range<T>(whole)) return out = static_cast<T>(whole), true;
            }
        } else {
            return r.Fail("expected a whole number");
        }
        return r.Fail(fmt::format("{} is not a whole number in the field's range", j.dump(-1, ' ', false, Json::error_handler_t::replace)));
    }
};

template <typename T>
    requires std::is_floating_point_v<T>
struct FieldCodec<T> : detail::DefaultCopy<T> {
    static bool Read(const Json& j, T& out, FieldReader& r) {
        if (!j.is_number()) return r.Fail("expected a number");
        const double v = j.get<double>();
        if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<T>::max())))
            return r.Fail("the number is beyond the range of the field");
        out = static_cast<T>(v);
        return true;
    }
};

template <>
struct FieldCodec<std::string> : detail::DefaultCopy<std::string> {
    static bool Read(const Json& j, std::string& out, FieldReader& r) {
        if (!j.is_string()) return r.Fail("expected text");
        out = j.get<std::string>();
        return true;
    }
};

template <typename E>
    requires std::is_enum_v<E>
struct FieldCodec<E> : detail::DefaultCopy<E> {
    static bool Read(const Json& j, E& out, FieldReader& r) {
        using U = std::underlying_type_t<E>;
        const EnumTable& table = EnumTableOf<E>();
        if (j.is_string()) {
            std::int64_t value = 0;
            if (table.ValueOf(j.get_ref<const std::string&>(), value)) return out = static_cast<E>(value), true;
            if (table.entries.empty()) return r.Fail("this enum has no registered names; give its value as a number");
            return r.Fail(fmt::format("unknown {} \"{}\" (one of {})", table.typeName, j.get_ref<const std::string&>(),
                                      table.NameList()));
        }
        if (!j.is_number()) return r.Fail("expected a name or a number");
        U value{};
        if (!FieldCodec<U>::Read(j, value, r)) return false;
        out = static_cast<E>(value);
        return true;
    }
};

// ---------------------------------------------------------------- vectors and colours

template <>
struct FieldCodec<Vector2> : detail::DefaultCopy<Vector2> {
    static bool Read(const Json& j, Vector2& out, FieldReader& r) { return detail::ReadFloats(j, &out.x, 2, r); }
};
template <>
struct FieldCodec<Vector3> : detail::DefaultCopy<Vector3> {
    static bool Read(const Json& j, Vector3& out, FieldReader& r) { return detail::ReadFloats(j, &out.x, 3, r); }
};
template <>
struct FieldCodec<Vector4> : detail::DefaultCopy<Vector4> {
    static bool Read(const Json& j, Vector4& out, FieldReader& r) { return detail::ReadFloats(j, &out.x, 4, r); }
};

/// A rotation is written as Euler angles in degrees, [x, y, z].
template <>
struct FieldCodec<Quaternion> : detail::DefaultCopy<Quaternion> {
    static bool Read(const Json& j, Quaternion& out, FieldReader& r);
};

/// A colour is [r, g, b] or [r, g, b, a] with channels from 0 to 1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> : detail::DefaultCopy<Color> {
    static bool Read(const Json& j, Color& out, FieldReader& r);
};

// ---------------------------------------------------------------- lists

template <typename T, typename A>
struct FieldCodec<std::vector<T, A>> {
    static bool Read(const Json& j, std::vector<T, A>& out, FieldReader& r) {
        if (!j.is_array()) return r.Fail("expected a list");
        out.clear();
        out.reserve(j.size());
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            FieldReader::Scope scope(r, i);
            T value{};
            ok = FieldCodec<T>::Read(j[i], value, r) && ok;
            out.push_back(std::move(value));
        }
        return ok;
    }
    static void Copy(const std::vector<T, A>& from, std::vector<T, A>& to, const CloneMap& map) {
        to.clear();
        to.reserve(from.size());
        for (const auto& element : from) {
            T value{};
            FieldCodec<T>::Copy(element, value, map);
            to.push_back(std::move(value));
        }
    }
};

// ---------------------------------------------------------------- references

/// A node of the same prefab by relative path, as the node itself, its transform or one of its
/// components; null for none.
template <typename T>
    requires std::is_base_of_v<Object, T>
struct FieldCodec<Ref<T>> {
    static bool Read(const Json& j, Ref<T>& out, FieldReader& r) {
        if (j.is_null()) return out = nullptr, true;
        if (!j.is_string()) return r.Fail("expected a node path or null");
        const std::string& path = j.get_ref<const std::string&>();
        T* target = nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            if (!r.FindNode(path, target)) return false;
        } else {
            if (!r.FindComponent<T>(path, target, ComponentTypeName(typeid(T)))) return false;
        }
        if (r.binding()) out = target;
        return true;
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map) {
        T* original = from.Get();
        to = original ? static_cast<T*>(map.Remap(original)) : nullptr;
    }
};

/// Another resource by path ("Prefabs/Gun/Rifle", "Image/coin"); null for none.
template <typename A>
    requires std::is_base_of_v<Asset, A>
struct FieldCodec<std::shared_ptr<A>> : detail::DefaultCopy<std::shared_ptr<A>> {
    static bool Read(const Json& j, std::shared_ptr<A>& out, FieldReader& r) {
        if (j.is_null()) return out.reset(), true;
        if (!j.is_string()) return r.Fail("expected a resource path or null");
        const std::string& path = j.get_ref<const std::string&>();
        if (!Resources::Exists<A>(path)) return r.Fail(fmt::format("no {} at \"{}\"", Resources::KindName<A>(), path));
        if (!r.binding()) return true;
        out = Resources::Load<A>(path);
        return out ? true : r.Fail(fmt::format("the {} \"{}\" could not be loaded", Resources::KindName<A>(), path));
    }
};

}  // namespace engine
