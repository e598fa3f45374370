// How a surface is drawn: named properties ("_Color", "_MainTex", …) read by the renderer, a
// render mode, and whether light affects it. A texture property also has an offset added to its
// texture coordinates; UI images drawn with a material honour the "_MainTex" offset, so a
// decorative texture can scroll. A property block carries per-renderer overrides
// of the same properties without copying the shared material.
#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sprite;

/// Property names interned to small ids, so per-frame lookups compare integers.
[[nodiscard]] int PropertyToID(std::string_view name);

namespace property {
/// The tint of every surface; alpha below 1 draws it see-through when its mode allows.
inline const int kColor = PropertyToID("_Color");
inline const int kMainTex = PropertyToID("_MainTex");
}  // namespace property

class MaterialProperties {
public:
    void SetColor(std::string_view name, const Color& value) { SetColor(PropertyToID(name), value); }
    void SetColor(int id, const Color& value);
    /// White when the property is not set.
    [[nodiscard]] Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    [[nodiscard]] Color GetColor(int id) const;
    [[nodiscard]] bool HasColor(int id) const;
    [[nodiscard]] bool HasColor(std::string_view name) const { return HasColor(PropertyToID(name)); }

    void SetFloat(std::string_view name, float value);
    /// 0 when the property is not set.
    [[nodiscard]] float GetFloat(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& value);
    [[nodiscard]] Vector4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Sprite> texture) { SetTexture(PropertyToID(name), std::move(texture)); }
    void SetTexture(int id, std::shared_ptr<Sprite> texture);
    [[nodiscard]] const std::shared_ptr<Sprite>& GetTexture(int id) const;
    [[nodiscard]] const std::shared_ptr<Sprite>& GetTexture(std::string_view name) const { return GetTexture(PropertyToID(name)); }
    [[nodiscard]] bool HasTexture(int id) const;
    /// Shifts the texture coordinates of the texture property `name`; (0, 0) when not set.
    void SetTextureOffset(std::string_view name, Vector2 offset) { SetTextureOffset(PropertyToID(name), offset); }
    void SetTextureOffset(int id, Vector2 offset);
    [[nodiscard]] Vector2 GetTextureOffset(std::string_view name) const { return GetTextureOffset(PropertyToID(name)); }
    [[nodiscard]] Vector2 GetTextureOffset(int id) const;

    [[nodiscard]] bool empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

private:
    enum class Kind { Color, Float, Vector, Texture, TextureOffset };
    struct Entry {
        int id;
        Kind kind;
        Vector4 value{0, 0, 0, 0};
        std::shared_ptr<Sprite> texture;
    };
    [[nodiscard]] const Entry* Find(int id, Kind kind) const;
    Entry& Slot(int id, Kind kind);
    std::vector<Entry> entries_;
};

using MaterialPropertyBlock = MaterialProperties;

enum class RenderMode {
    Opaque,
    /// Blended over what is behind, drawn back to front after the opaque surfaces.
    Transparent,
};

class Material : public MaterialProperties {
public:
    Material() = default;
    explicit Material(std::string materialName, const Color& color = Color::White());

    std::string name;
    RenderMode renderMode = RenderMode::Opaque;
    /// Ignores lights (labels, glowing effects, the sky); fog still applies.
    bool unlit = false;

    [[nodiscard]] Color color() const { return GetColor(property::kColor); }
    void SetColor(const Color& value) { MaterialProperties::SetColor(property::kColor, value); }
    using MaterialProperties::SetColor;

    /// The white lit material drawn when a renderer has none.
    [[nodiscard]] static const std::shared_ptr<Material>& Default();
};

}  // namespace engine
