// Triangle meshes: positions, normals and texture coordinates with an index list, and the
// generated primitives the game builds its scenery from. Front faces wind counter-clockwise as
// seen from outside by a viewer with x to the right and y up.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

class Mesh {
public:
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    Vector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};

    /// Unique for the life of the process (a copy gets its own), so the renderer's GPU copies
    /// are never confused; a mesh is not changed once drawn: draw a new one instead.
    [[nodiscard]] std::uint64_t id() const { return id_.value; }
    void RecalculateBounds();
    /// Makes every triangle wind counter-clockwise around its vertices' normals.
    void OrientTriangles();

    /// The shared, immutable mesh of a primitive.
    [[nodiscard]] static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);

    /// A unit cube centred on the origin: 24 vertices (4 per face), 36 indices.
    [[nodiscard]] static Mesh CreateCube();
    /// Radius 0.5: (stacks + 1) × (slices + 1) vertices.
    [[nodiscard]] static Mesh CreateSphere(int slices = 24, int stacks = 16);
    /// Radius 0.5, height 2 along y (hemispheres included): (stacks + 2) × (slices + 1) vertices.
    [[nodiscard]] static Mesh CreateCapsule(int slices = 24, int stacks = 16);
    /// Radius 0.5, height 2 along y, with caps.
    [[nodiscard]] static Mesh CreateCylinder(int slices = 24);
    /// 10 × 10 units in the xz plane facing up, `segments` squares along each side.
    [[nodiscard]] static Mesh CreatePlane(int segments = 10);
    /// 1 × 1 in the xy plane facing -z (towards a camera that looks along +z).
    [[nodiscard]] static Mesh CreateQuad();

private:
    struct Id {
        Id();
        Id(const Id&) : Id() {}
        Id& operator=(const Id&) { return *this; }
        std::uint64_t value;
    };
    Id id_;
};

}  // namespace engine
