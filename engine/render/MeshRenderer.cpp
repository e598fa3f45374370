/*
 * Resolves what an object is drawn with: colour and texture from the property block first, then
 * the material, and geometry from a sibling MeshFilter. The material stays shared until material()
 * swaps in a private copy. Enabled renderers are kept in a registry.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

ActiveList<MeshRenderer>& MeshRenderer::Registry() {
    static ActiveList<MeshRenderer> list;
    return list;
}

void MeshRenderer::OnEnable() { Registry().Add(this, slot_); }
void MeshRenderer::OnDisable() { Registry().Remove(slot_); }

Material* MeshRenderer::material() {
    if (!ownsMaterial_) {
        material_ = std::make_shared<Material>(*material_);
        ownsMaterial_ = true;
    }
    return material_.get();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // Null selects the default material, which lets the methods below dereference material_
    // without a check.
    material_ = material ? std::move(material) : Material::Default();
    ownsMaterial_ = false;
}

Color MeshRenderer::ResolvedColor() const {
    return block_.HasColor(property::kColor) ? block_.GetColor(property::kColor) : material_->color();
}

const Sprite* MeshRenderer::ResolvedTexture() const {
    if (block_.HasTexture(property::kMainTex)) return block_.GetTexture(property::kMainTex).get();
    return material_->GetTexture(property::kMainTex).get();
}

bool MeshRenderer::IsTransparent() const { return material_->renderMode == RenderMode::Transparent || ResolvedColor().a < 0.999f; }

const Mesh* MeshRenderer::mesh() const {
    MeshFilter* filter = filter_.Get();
    if (!filter) {
        // Looked up again on each call until a filter is found.
        filter = GetComponent<MeshFilter>();
        filter_.Reset(filter);
    }
    return filter ? filter->mesh().get() : nullptr;
}

}  // namespace engine
