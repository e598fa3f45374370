/*
 * Holds the registered component and transform types and finds them by name or by C++ type. Add
 * takes ownership of each TypeInfo, while both maps only point at it; nothing here removes one, so
 * a pointer from Find stays good while the registry lives. Clashing types and fields are logged
 * and dropped, leaving the earlier registration as it was.
 */
#include "engine/resources/TypeRegistry.h"

#include "engine/core/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

namespace engine {

namespace {

struct Registry {
    // Held by pointer so that growing the vector does not move the objects the two maps point at.
    std::vector<std::unique_ptr<TypeInfo>> owned;
    // std::less<> allows lookup by string_view without building a string.
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

Registry& R() {
    static Registry registry;
    return registry;
}

}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const auto& field : fields_)
        if (field->name() == name) return field.get();
    return nullptr;
}

// A rejected field is destroyed on return, so callers must not keep a pointer to it. The reserved
// names are refused for components only; a transform type may use them.
void TypeInfo::AddField(std::unique_ptr<FieldInfo> field) {
    const std::string& fieldName = field->name();
    // A component's entry in a prefab also holds its "type" and "enabled".
    if (kind_ == TypeKind::Component && (fieldName == "type" || fieldName == "enabled")) {
        Log::Error("Type registry: {} cannot register a field named \"{}\": the name is reserved in prefabs", name_,
                   fieldName);
        return;
    }
    if (FindField(fieldName)) {
        Log::Error("Type registry: {} registers the field \"{}\" twice; the first one is kept", name_, fieldName);
        return;
    }
    fields_.push_back(std::move(field));
}

// Both checks come before the first insertion, so a refused type is never left in just one of the
// maps.
void TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    Registry& r = R();
    if (auto it = r.byName.find(info->name()); it != r.byName.end()) {
        Log::Error("Type registry: the name \"{}\" is registered twice; the first registration is kept", info->name());
        return;
    }
    if (r.byType.contains(info->type())) {
        Log::Error("Type registry: \"{}\" registers a type that already has a registration", info->name());
        return;
    }
    r.byName.emplace(info->name(), info.get());
    r.byType.emplace(info->type(), info.get());
    // Must come last: the move empties info, which the two lines above still read.
    r.owned.push_back(std::move(info));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& byName = R().byName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& byType = R().byType;
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

// Transform types share the table but cannot be added this way, so the kind is checked as well as
// the name.
Component* TypeRegistry::AddComponent(GameObject& object, std::string_view typeName) {
    const TypeInfo* info = Find(typeName);
    if (!info || info->kind() != TypeKind::Component) {
        Log::Error("Cannot add \"{}\" to \"{}\": {}", typeName, object.name(),
                   info ? "it is a transform type" : "no component type of that name is registered");
        return nullptr;
    }
    return info->AddTo(object);
}

std::string_view ComponentTypeName(std::type_index type) {
    const TypeInfo* info = TypeRegistry::Find(type);
    return info ? std::string_view(info->name()) : std::string_view("such component");
}

// Keeps what follows the last "::", so "game::RoleUnit" gives "RoleUnit"; a name without one is
// kept whole, less leading spaces.
std::string detail::ShortTypeName(std::string_view spelled) {
    const auto colons = spelled.rfind("::");
    if (colons != std::string_view::npos) spelled.remove_prefix(colons + 2);
    while (!spelled.empty() && spelled.front() == ' ') spelled.remove_prefix(1);
    return std::string(spelled);
}

std::string detail::ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // Given no buffer, this allocates the result with malloc, so it is copied into a string and
    // then released with free. On failure the raw name is used, and freeing null does nothing.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

// The plain transform: every node has one unless it asks for another registered transform type.

}  // namespace engine
