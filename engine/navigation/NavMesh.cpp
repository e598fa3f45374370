/*
 * Keeps walkable ground as world-space polygons and finds the nearest point on them. Parse turns
 * JSON into areas in the data's own space, AddData turns and shifts their corners once into a
 * shared static list, and both position queries go through Closest, which scans that list. Since
 * corners are copied at registration, editing a NavMeshData afterwards does not move ground
 * already placed.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/Log.h"
#include "engine/resources/JsonFile.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

struct Placed {
    NavMeshDataInstance instance;
    std::shared_ptr<NavMeshData> data;  // kept alive while registered
    std::vector<std::vector<Vector2>> areas;  // world x, z
};

struct Registry {
    std::vector<Placed> placed;
    // Starts at 1 because id 0 marks an invalid handle. Removal does not give ids back, so a stale
    // handle matches nothing until the counter wraps.
    std::uint32_t nextId = 1;
};

Registry& State() {
    static Registry registry;
    return registry;
}

// Even-odd test: counts the edges that a ray from p towards +x crosses, so the winding of the
// corners does not matter. For a square from 0 to 4, p = (1, 1) crosses one edge and is inside,
// while (-1, 1) crosses two and is outside.
bool Inside(const std::vector<Vector2>& polygon, Vector2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[j];
        // The uneven comparison counts a shared corner for one of its edges only, and it skips
        // edges level in y, which would otherwise divide by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

Vector2 ClosestOnSegment(Vector2 a, Vector2 b, Vector2 p) {
    const Vector2 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // Clamping keeps the result between the ends: a = (0, 0), b = (4, 0), p = (6, 3) gives 24 / 16
    // = 1.5, cut to 1, so b. Two equal corners give a.
    const float t = lengthSquared > 0 ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

/// The walkable point nearest to `p` on the ground plane, and its distance; p itself when walkable
/// or when nothing is registered.
Vector2 Closest(Vector2 p, float& distance) {
    const auto& placed = State().placed;
    distance = 0;
    if (placed.empty()) return p;
    Vector2 best = p;
    float bestSquared = std::numeric_limits<float>::infinity();
    for (const Placed& entry : placed) {
        for (const auto& polygon : entry.areas) {
            // Returns with distance still 0, even when an earlier polygon has already set a best
            // edge point.
            if (Inside(polygon, p)) return p;
            for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
                const Vector2 q = ClosestOnSegment(polygon[j], polygon[i], p);
                const float d = glm::dot(q - p, q - p);
                if (d < bestSquared) bestSquared = d, best = q;
            }
        }
    }
    // When the registered pieces hold no polygon at all this is infinity and best is still p:
    // SamplePosition then misses for a finite maxDistance, while ClosestWalkable returns its
    // input.
    distance = std::sqrt(bestSquared);
    return best;
}

std::shared_ptr<Asset> LoadNavMeshData(const AssetFile& file) {
    std::string text;
    if (!file.ReadText(text)) return nullptr;
    auto data = std::make_shared<NavMeshData>();
    if (!data->Parse(text, file.name)) return nullptr;
    return data;
}

}  // namespace

void RegisterNavMeshAssets() { Resources::RegisterType<NavMeshData>("navigation mesh", {".json"}, &LoadNavMeshData); }

bool NavMeshData::Parse(const std::string& text, const std::string& file) {
    // Cleared first, so a failed parse leaves no areas from an earlier one.
    areas.clear();
    Json json;
    if (!ParseJson(text, file, json)) return false;
    const auto list = json.is_object() ? json.find("areas") : json.end();
    if (list == json.end() || !list->is_array()) {
        Log::Error("{}: expected an object with a list of \"areas\"", file);
        return false;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& area = (*list)[i];
        const auto points = area.is_object() ? area.find("points") : area.end();
        if (points == area.end() || !points->is_array() || points->size() < 3) {
            Log::Error("{}: areas[{}] needs \"points\", a list of at least three [x, z] corners", file, i);
            continue;
        }
        Area read;
        bool ok = true;
        // Stops at the first bad corner: the area is dropped whole with one error, not kept with a
        // corner missing.
        for (std::size_t k = 0; k < points->size() && ok; ++k) {
            const Json& corner = (*points)[k];
            float x = 0, z = 0;
            // The shape is checked before corner[0] and corner[1] are read, so the order of these
            // terms matters.
            ok = corner.is_array() && corner.size() == 2 && detail::FloatOf(corner[0], x) && detail::FloatOf(corner[1], z);
            if (ok) read.points.emplace_back(x, z);
            else Log::Error("{}: areas[{}].points[{}] must be [x, z]", file, i, k);
        }
        if (ok) areas.push_back(std::move(read));
    }
    if (areas.empty()) Log::Error("{}: no walkable area", file);
    return !areas.empty();
}

NavMeshDataInstance NavMesh::AddData(const std::shared_ptr<NavMeshData>& data, const Vector3& position,
                                     const Quaternion& rotation) {
    if (!data) {
        Log::Error("NavMesh::AddData was given no navigation data");
        return {};
    }
    Registry& registry = State();
    Placed entry{{registry.nextId++}, data, {}};
    // Only the turn about y counts: the ground stays flat.
    const Vector3 turned = rotation * math::forward;
    // Yaw runs from +z towards +x. At 90 degrees c is 0 and s is 1, so a corner at (0, 2) lands at
    // position + (2, 0).
    const float yaw = std::atan2(turned.x, turned.z);
    const float c = std::cos(yaw), s = std::sin(yaw);
    for (const auto& area : data->areas) {
        std::vector<Vector2> world;
        world.reserve(area.points.size());
        for (const Vector2& p : area.points) world.emplace_back(position.x + c * p.x + s * p.y, position.z - s * p.x + c * p.y);
        entry.areas.push_back(std::move(world));
    }
    registry.placed.push_back(std::move(entry));
    return registry.placed.back().instance;
}

void NavMesh::RemoveData(NavMeshDataInstance instance) {
    if (!instance.valid()) return;
    std::erase_if(State().placed, [instance](const Placed& entry) { return entry.instance == instance; });
}

void NavMesh::RemoveAllData() { State().placed.clear(); }

bool NavMesh::HasData() { return !State().placed.empty(); }

bool NavMesh::Contains(NavMeshDataInstance instance) {
    const auto& placed = State().placed;
    return instance.valid() &&
           std::any_of(placed.begin(), placed.end(), [instance](const Placed& entry) { return entry.instance == instance; });
}

// The distance ignores height. On a miss hit receives the source and distance 0, so callers must
// test the result before using either.
bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) {
    float distance = 0;
    const Vector2 p = Closest({source.x, source.z}, distance);
    hit.hit = distance <= maxDistance;
    hit.distance = hit.hit ? distance : 0;
    hit.position = hit.hit ? Vector3{p.x, source.y, p.y} : source;
    return hit.hit;
}

Vector3 NavMesh::ClosestWalkable(const Vector3& point) {
    float distance = 0;
    const Vector2 p = Closest({point.x, point.z}, distance);
    return {p.x, point.y, p.y};
}

}  // namespace engine
