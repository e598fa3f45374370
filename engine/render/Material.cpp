/*
 * Stores material properties as a flat list of entries, each keyed by an interned name id together
 * with a kind. Setters go through Slot, which finds or appends an entry; getters go through Find
 * and fall back to a default when nothing is stored. Material puts a name and a main colour on top
 * of this store.
 */
#include "engine/render/Material.h"

#include "engine/render/Sprite.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

int PropertyToID(std::string_view name) {
    static std::unordered_map<std::string, int> ids;
    auto it = ids.find(std::string(name));
    if (it != ids.end()) return it->second;
    // The size before insertion is the next free id, so names get 0, 1, 2 in the order they are
    // first asked for.
    const int id = static_cast<int>(ids.size());
    ids.emplace(std::string(name), id);
    return id;
}

// The kind is part of the key, so one name can hold a texture and its offset as two entries.
const MaterialProperties::Entry* MaterialProperties::Find(int id, Kind kind) const {
    for (const Entry& e : entries_)
        if (e.id == id && e.kind == kind) return &e;
    return nullptr;
}

// The reference is good only until the next append, which may move the entries; the setters assign
// through it at once.
MaterialProperties::Entry& MaterialProperties::Slot(int id, Kind kind) {
    if (const Entry* found = Find(id, kind)) return const_cast<Entry&>(*found);
    entries_.push_back({id, kind, {0, 0, 0, 0}, nullptr});
    return entries_.back();
}

void MaterialProperties::SetColor(int id, const Color& value) { Slot(id, Kind::Color).value = {value.r, value.g, value.b, value.a}; }

Color MaterialProperties::GetColor(int id) const {
    const Entry* e = Find(id, Kind::Color);
    return e ? Color{e->value.x, e->value.y, e->value.z, e->value.w} : Color::White();
}

bool MaterialProperties::HasColor(int id) const { return Find(id, Kind::Color) != nullptr; }

void MaterialProperties::SetFloat(std::string_view name, float value) { Slot(PropertyToID(name), Kind::Float).value.x = value; }

float MaterialProperties::GetFloat(std::string_view name) const {
    const Entry* e = Find(PropertyToID(name), Kind::Float);
    return e ? e->value.x : 0.0f;
}

void MaterialProperties::SetVector(std::string_view name, const Vector4& value) { Slot(PropertyToID(name), Kind::Vector).value = value; }

Vector4 MaterialProperties::GetVector(std::string_view name) const {
    const Entry* e = Find(PropertyToID(name), Kind::Vector);
    return e ? e->value : Vector4{0, 0, 0, 0};
}

void MaterialProperties::SetTexture(int id, std::shared_ptr<Sprite> texture) { Slot(id, Kind::Texture).texture = std::move(texture); }

const std::shared_ptr<Sprite>& MaterialProperties::GetTexture(int id) const {
    static const std::shared_ptr<Sprite> none;
    const Entry* e = Find(id, Kind::Texture);
    return e ? e->texture : none;
}

// An entry holding a null texture counts as not set, unlike HasColor, where the entry's presence
// is enough.
bool MaterialProperties::HasTexture(int id) const {
    const Entry* e = Find(id, Kind::Texture);
    return e && e->texture;
}

void MaterialProperties::SetTextureOffset(int id, Vector2 offset) {
    Slot(id, Kind::TextureOffset).value = {offset.x, offset.y, 0, 0};
}

Vector2 MaterialProperties::GetTextureOffset(int id) const {
    const Entry* e = Find(id, Kind::TextureOffset);
    return e ? Vector2{e->value.x, e->value.y} : Vector2{0, 0};
}

Material::Material(std::string materialName, const Color& color) : name(std::move(materialName)) { SetColor(color); }

// One object is shared by all callers, so changing it changes every renderer that still uses it.
const std::shared_ptr<Material>& Material::Default() {
    static const auto material = std::make_shared<Material>("Default");
    return material;
}

}  // namespace engine
