// Registers a piece of level content's walkable area with the navigation system while it is
// enabled, and takes it away again when disabled.
#pragma once

#include "engine/core/Component.h"
#include "engine/navigation/NavMesh.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <memory>

class LoadNavMeshData : public engine::Component {
public:
    std::shared_ptr<engine::NavMeshData> m_NavMeshData;

    static void Reflect(engine::TypeBuilder<LoadNavMeshData>& type);

    [[nodiscard]] engine::NavMeshDataInstance Instance() const { return m_NavMeshInstance; }

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::NavMeshDataInstance m_NavMeshInstance;
};
