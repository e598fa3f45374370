/*
 * Builds the primitive meshes and derives their winding and bounds. Each generator describes its
 * surface as a function of (u, v), which AddGrid samples into vertices and triangles; the cylinder
 * adds its caps by hand. Finish then fixes the winding from the normals and computes the bounds,
 * so generators need not care about index order. Primitive builds one of each and shares them.
 */
#include "engine/render/Mesh.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <utility>

namespace engine {

namespace {

std::uint64_t NextMeshId() {
    // Counting is atomic, so meshes made on different threads get different ids; the first id is
    // 1.
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

/// A grid of (columns + 1) × (rows + 1) vertices made by `at(u, v)`, two triangles per cell.
template <typename VertexAt>
void AddGrid(Mesh& mesh, int columns, int rows, VertexAt at) {
    // Indices start after the vertices already there, so several grids can share one mesh, as the
    // cube's six faces do. Both counts must be at least 1, since they are divisors below.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c)
            mesh.vertices.push_back(at(static_cast<float>(c) / static_cast<float>(columns), static_cast<float>(r) / static_cast<float>(rows)));
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // With 2 columns the stride is 3, so the first cell gives triangles 0, 1, 4 and 0, 4,
            // 3.
            const std::uint32_t i = base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            mesh.indices.insert(mesh.indices.end(), {i, i + 1, i + stride + 1, i, i + stride + 1, i + stride});
        }
}

/// A point of the unit-radius sphere at longitude u (0..1) and latitude v (0 bottom, 1 top).
Vector3 SpherePoint(float u, float v) {
    // u = 0 and u = 1 land on the same point; the grid keeps both vertices so that the texture
    // coordinate can run to 1 at the seam.
    const float theta = u * glm::two_pi<float>();
    const float phi = (v - 0.5f) * glm::pi<float>();
    return {std::cos(phi) * std::sin(theta), std::sin(phi), std::cos(phi) * std::cos(theta)};
}

void Finish(Mesh& mesh, std::string name) {
    mesh.name = std::move(name);
    mesh.OrientTriangles();
    mesh.RecalculateBounds();
}

}  // namespace

Mesh::Id::Id() : value(NextMeshId()) {}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = {0, 0, 0};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    boundsMin = boundsMax = vertices.front().position;
    for (const Vertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

void Mesh::OrientTriangles() {
    // In this left-handed world a triangle that looks counter-clockwise from the front has
    // cross(b - a, c - a) pointing away from the viewer, i.e. against its normal.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vertex &a = vertices[indices[t]], &b = vertices[indices[t + 1]], &c = vertices[indices[t + 2]];
        const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
        // On the quad, triangle 0, 1, 3 gives face (0, 0, 1) against normals summing to (0, 0,
        // -3): the dot is -3 and the order stays.
        if (glm::dot(face, a.normal + b.normal + c.normal) > 0) std::swap(indices[t + 1], indices[t + 2]);
    }
}

Mesh Mesh::CreateCube() {
    Mesh mesh;
    struct Face {
        Vector3 normal, right, up;
    };
    const std::array<Face, 6> faces{{{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
                                     {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                                     {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                     {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                     {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
                                     {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}}};
    for (const Face& f : faces)
        AddGrid(mesh, 1, 1, [&](float u, float v) {
            // Corners are not shared between faces, because each face needs its own flat normal.
            return Vertex{f.normal * 0.5f + f.right * (u - 0.5f) + f.up * (v - 0.5f), f.normal, {u, v}};
        });
    Finish(mesh, "Cube");
    return mesh;
}

Mesh Mesh::CreateSphere(int slices, int stacks) {
    Mesh mesh;
    AddGrid(mesh, slices, stacks, [](float u, float v) {
        const Vector3 n = SpherePoint(u, v);
        return Vertex{n * 0.5f, n, {u, v}};
    });
    Finish(mesh, "Sphere");
    return mesh;
}

Mesh Mesh::CreateCapsule(int slices, int stacks) {
    Mesh mesh;
    // A sphere split at its equator, the halves pushed 0.5 apart; the duplicated equator ring
    // makes the straight middle.
    const int half = stacks / 2;
    AddGrid(mesh, slices, stacks + 1, [&](float u, float v) {
        // AddGrid passes only the fraction, so the ring number is rounded back from it. With 16
        // stacks, rings 8 and 9 both map to sphereV 0.5, at y -0.5 and 0.5, and ring 17 reaches
        // the pole at y 1.
        const int ring = static_cast<int>(std::lround(v * static_cast<float>(stacks + 1)));
        const bool top = ring > half;
        const float sphereV = static_cast<float>(top ? ring - 1 : ring) / static_cast<float>(stacks);
        const Vector3 n = SpherePoint(u, sphereV);
        return Vertex{n * 0.5f + Vector3{0, top ? 0.5f : -0.5f, 0}, n, {u, v}};
    });
    Finish(mesh, "Capsule");
    return mesh;
}

Mesh Mesh::CreateCylinder(int slices) {
    Mesh mesh;
    AddGrid(mesh, slices, 1, [](float u, float v) {
        const Vector3 n = SpherePoint(u, 0.5f);
        return Vertex{n * 0.5f + Vector3{0, v * 2 - 1, 0}, n, {u, v}};
    });
    for (const float y : {1.0f, -1.0f}) {
        // Caps need vertices of their own, as their normals point along y and not outwards. The
        // index is taken before the push, so it names the centre.
        const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({{0, y, 0}, {0, y, 0}, {0.5f, 0.5f}});
        for (int i = 0; i <= slices; ++i) {
            const Vector3 p = SpherePoint(static_cast<float>(i) / static_cast<float>(slices), 0.5f) * 0.5f;
            mesh.vertices.push_back({{p.x, y, p.z}, {0, y, 0}, {0.5f + p.x, 0.5f + p.z}});
        }
        for (int i = 0; i < slices; ++i) {
            const auto ring = centre + 1 + static_cast<std::uint32_t>(i);
            // Both caps list the ring in the same direction, so Finish turns one of them over.
            mesh.indices.insert(mesh.indices.end(), {centre, ring, ring + 1});
        }
    }
    Finish(mesh, "Cylinder");
    return mesh;
}

Mesh Mesh::CreatePlane(int segments) {
    Mesh mesh;
    AddGrid(mesh, segments, segments, [](float u, float v) { return Vertex{{(u - 0.5f) * 10, 0, (v - 0.5f) * 10}, {0, 1, 0}, {u, v}}; });
    Finish(mesh, "Plane");
    return mesh;
}

Mesh Mesh::CreateQuad() {
    Mesh mesh;
    AddGrid(mesh, 1, 1, [](float u, float v) { return Vertex{{u - 0.5f, v - 0.5f, 0}, {0, 0, -1}, {u, v}}; });
    Finish(mesh, "Quad");
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    // The order must match PrimitiveType, whose value is the index below. The first call builds
    // all six.
    static const std::array<std::shared_ptr<const Mesh>, 6> meshes{
        std::make_shared<const Mesh>(CreateCube()),     std::make_shared<const Mesh>(CreateSphere()),
        std::make_shared<const Mesh>(CreateCapsule()),  std::make_shared<const Mesh>(CreateCylinder()),
        std::make_shared<const Mesh>(CreatePlane()),    std::make_shared<const Mesh>(CreateQuad())};
    return meshes[static_cast<std::size_t>(type)];
}

}  // namespace engine
