// Draws the mesh of the object's MeshFilter with a material. `material()` gives the renderer a
// copy of its own to change; `SetPropertyBlock` overrides properties (a random zombie tint) while
// sharing the material, which keeps many objects in one instanced draw.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ActiveList.h"
#include "engine/render/Material.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <memory>

namespace engine {

class MeshFilter;
class Mesh;

class MeshRenderer final : public Component {
public:
    /// The material this renderer alone uses; the first call copies the shared one.
    [[nodiscard]] Material* material();
    [[nodiscard]] const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);

    /// The material's "_Color" and light response as prefabs set them. Changing them on a shared
    /// material moves this renderer to a shared material with the new values (renderers of the
    /// same look keep drawing together); a renderer with its own material changes that one.
    [[nodiscard]] Color color() const { return material_->color(); }
    void SetColor(const Color& color);
    [[nodiscard]] bool unlit() const { return material_->unlit; }
    void SetUnlit(bool unlit);

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }

    /// Colour and texture as drawn: the property block over the material.
    [[nodiscard]] Color ResolvedColor() const;
    [[nodiscard]] const Sprite* ResolvedTexture() const;
    [[nodiscard]] bool IsTransparent() const;
    /// The mesh of the sibling MeshFilter, or null.
    [[nodiscard]] const Mesh* mesh() const;

    /// Every enabled mesh renderer, in no particular order.
    [[nodiscard]] static const ActiveList<MeshRenderer>& All() { return Registry(); }

    static void Reflect(TypeBuilder<MeshRenderer>& type);

    void OnEnable() override;
    void OnDisable() override;

private:
    static ActiveList<MeshRenderer>& Registry();

    std::shared_ptr<Material> material_ = Material::Default();
    bool ownsMaterial_ = false;
    MaterialPropertyBlock block_;
    mutable Ref<MeshFilter> filter_;
    int slot_ = -1;
};

}  // namespace engine
