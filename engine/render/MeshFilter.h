// Which mesh a game object shows: a generated primitive or a mesh of its own.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <memory>

namespace engine {

class MeshFilter final : public Component {
public:
    [[nodiscard]] const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    void SetPrimitive(PrimitiveType type) { mesh_ = Mesh::Primitive(type); }

    static void Reflect(TypeBuilder<MeshFilter>& type);

private:
    std::shared_ptr<const Mesh> mesh_;
};

}  // namespace engine
