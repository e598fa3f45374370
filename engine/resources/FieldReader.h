// The context a field value is read in: where it comes from (file, node, component, field), how
// to find the nodes it names, and where its errors go. Prefabs are read twice: once when the file
// is loaded, to check every value without binding anything, and once per instance, to set the
// fields. Field codecs see both through this one interface.
#pragma once

#include "engine/core/GameObject.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class TypeInfo;

class FieldReader {
public:
    virtual ~FieldReader() = default;

    /// True when values are being set on live objects; false while a file is only checked.
    [[nodiscard]] bool binding() const { return binding_; }

    /// Logs an error about the value being read, naming file, node and field; returns false.
    bool Fail(std::string_view message);
    [[nodiscard]] int errors() const { return errors_; }

    /// The node at `path`, relative to the node being read ("Model/Head", "../Gun", "." or
    /// "/Root/Child" from a root of the same file). Logs and returns false when there is none;
    /// `out` is set only while binding.
    bool FindNode(std::string_view path, GameObject*& out);
    /// The component of type `C` on the node at `path`; same rules as FindNode. Defined in
    /// TypeRegistry.h, which knows the component types.
    template <typename C>
    bool FindComponent(std::string_view path, C*& out, std::string_view typeName);

    /// Adds ".name" or "[index]" to the field path of messages while alive.
    class Scope {
    public:
        Scope(FieldReader& reader, std::string_view field);
        Scope(FieldReader& reader, std::size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldReader& reader_;
        std::size_t length_;
    };

protected:
    explicit FieldReader(bool binding) : binding_(binding) {}

    /// Binding: the live node at `path`. Checking: whether the file declares such a node.
    virtual bool LocateNode(std::string_view path, GameObject*& out) = 0;
    /// Checking only: whether the node at `path` declares a component for which `matches` holds.
    virtual bool DeclaresComponent(std::string_view path, const std::function<bool(const TypeInfo&)>& matches) = 0;
    /// "Prefabs/Gun.json: node \"Gun/Muzzle\": WeaponUnit", the start of every message.
    [[nodiscard]] virtual std::string Where() const = 0;
    /// Values already reported when the file was checked are bound without repeating the error.
    bool quiet_ = false;

private:
    bool binding_;
    int errors_ = 0;
    std::string fieldPath_;
};

/// Original-to-copy table of a cloned tree: references into the tree move to the copy, all
/// others are kept.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    [[nodiscard]] Object* Remap(Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? original : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
