/*
 * Adds nav-mesh data where the object stands at the moment it is enabled, and keeps the handle for
 * removal.
 */
#include "game/level/LoadNavMeshData.h"

#include "engine/core/Transform.h"
#include "engine/resources/TypeRegistry.h"

void LoadNavMeshData::Reflect(engine::TypeBuilder<LoadNavMeshData>& type) {
    type.Field("m_NavMeshData", &LoadNavMeshData::m_NavMeshData);
}

void LoadNavMeshData::OnEnable() {
    if (m_NavMeshData) m_NavMeshInstance = engine::NavMesh::AddData(m_NavMeshData, transform()->position(), transform()->rotation());
}

void LoadNavMeshData::OnDisable() {
    engine::NavMesh::RemoveData(m_NavMeshInstance);
    // Instance() must not hand out a removed handle.
    m_NavMeshInstance = {};
}
