// Where walking agents may go. The navigation folder owns the registry of walkable ground (the
// areas a level registers while it is loaded) and the agents that walk on it; it knows nothing of
// the game and touches no other engine folder's state. Ground is flat: areas are polygons on the
// xz plane, and agents keep their height.
//
// Walkable data is an asset, "Navigation/NAME" -> assets/Navigation/NAME.json:
//
//     { "areas": [ { "points": [[-4, 0], [4, 0], [4, 120], [-4, 120]] } ] }
//
// each area a simple polygon of [x, z] corners in the data's own space. Registering places the
// data in the world (a position and a turn about y) and returns a handle to remove it with.
// With nothing registered every point is walkable.
#pragma once

#include "engine/core/Math.h"
#include "engine/resources/Resources.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// The walkable ground of one level piece.
class NavMeshData final : public Asset {
public:
    struct Area {
        std::vector<Vector2> points;  // x, z
    };
    std::vector<Area> areas;

    /// Reads `{"areas": [{"points": [[x, z], ...]}, ...]}`; false, with errors naming `file` and the
    /// bad entry, when nothing usable is left. Bad areas are dropped, good ones kept.
    bool Parse(const std::string& json, const std::string& file);
};

/// The handle AddData returns; a default one refers to nothing.
struct NavMeshDataInstance {
    std::uint32_t id = 0;
    [[nodiscard]] bool valid() const { return id != 0; }
    friend bool operator==(NavMeshDataInstance, NavMeshDataInstance) = default;
};

struct NavMeshHit {
    Vector3 position{0, 0, 0};
    float distance = 0;
    bool hit = false;
};

class NavMesh {
public:
    /// Makes `data` walkable, placed at `position` and turned by `rotation` (only its turn about
    /// y counts). Null data returns an invalid handle with an error.
    static NavMeshDataInstance AddData(const std::shared_ptr<NavMeshData>& data, const Vector3& position = {0, 0, 0},
                                       const Quaternion& rotation = Quaternion{1, 0, 0, 0});
    /// Removes what AddData registered; an invalid or already removed handle does nothing.
    static void RemoveData(NavMeshDataInstance instance);
    static void RemoveAllData();
    [[nodiscard]] static bool HasData();
    /// Whether an instance is registered now.
    [[nodiscard]] static bool Contains(NavMeshDataInstance instance);

    /// The walkable point nearest to `source` (at its height) within `maxDistance` on the ground
    /// plane. With nothing registered `source` itself is walkable.
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance);
    /// `point` if it is walkable, else the nearest walkable point (at `point`'s height).
    [[nodiscard]] static Vector3 ClosestWalkable(const Vector3& point);
};

/// Makes navigation meshes loadable (engine::RegisterTypes).
void RegisterNavMeshAssets();

}  // namespace engine
