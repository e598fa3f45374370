/*
 * Checks the built-in primitive meshes against a table of expected sizes and bounds, then walks
 * their vertices and triangles for unit normals, valid indices and winding. The table drives one
 * loop, and SCOPED_TRACE puts the shape's name on a failure. A second test checks that mesh ids
 * differ between copies and between primitives.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

using namespace engine;

namespace {

// The counts are written as products so they can be traced to the tessellation: 24 slices take 25
// columns, so the sphere has 17 * 25 = 425 vertices and 16 * 24 * 6 = 2304 indices.
struct PrimitiveCase {
    PrimitiveType type;
    const char* name;
    std::size_t vertices, indices;
    Vector3 boundsMax;
};

// 24-slice, 16-stack round shapes; the plane has 10 squares a side.
const PrimitiveCase kCases[] = {
    {PrimitiveType::Cube, "Cube", 24, 36, {0.5f, 0.5f, 0.5f}},
    {PrimitiveType::Sphere, "Sphere", 17 * 25, 16 * 24 * 6, {0.5f, 0.5f, 0.5f}},
    {PrimitiveType::Capsule, "Capsule", 18 * 25, 17 * 24 * 6, {0.5f, 1.0f, 0.5f}},
    {PrimitiveType::Cylinder, "Cylinder", 2 * 25 + 2 * 26, 24 * 6 + 2 * 24 * 3, {0.5f, 1.0f, 0.5f}},
    {PrimitiveType::Plane, "Plane", 121, 600, {5, 0, 5}},
    {PrimitiveType::Quad, "Quad", 4, 6, {0.5f, 0.5f, 0}},
};

}  // namespace

TEST(Mesh, PrimitivesHaveTheirSizesUnitNormalsAndOutwardFrontFaces) {
    for (const PrimitiveCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const Mesh& mesh = *Mesh::Primitive(c.type);
        EXPECT_EQ(mesh.vertices.size(), c.vertices);
        EXPECT_EQ(mesh.indices.size(), c.indices);
        EXPECT_TRUE(glm::all(glm::epsilonEqual(mesh.boundsMax, c.boundsMax, 1e-4f)));
        // Only the maximum is in the table. Closed shapes mirror it; the plane's {5, 0, 5} gives
        // {-5, 0, -5}.
        EXPECT_TRUE(glm::all(glm::epsilonEqual(mesh.boundsMin, c.type == PrimitiveType::Plane || c.type == PrimitiveType::Quad
                                                                    ? Vector3{-c.boundsMax.x, c.type == PrimitiveType::Quad ? -0.5f : 0, -c.boundsMax.z}
                                                                    : -c.boundsMax,
                                               1e-4f)));
        for (const Vertex& v : mesh.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        // An assert, because the triangle loop below uses these values as subscripts.
        for (std::uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());
        // Closed shapes: normals point away from the centre (the flat cap normals included).
        if (c.type != PrimitiveType::Plane && c.type != PrimitiveType::Quad) {
            // The bounds are symmetric about the origin, so a position also serves as the
            // direction from the centre.
            for (const Vertex& v : mesh.vertices) ASSERT_GT(glm::dot(v.normal, v.position), 0.0f);
        }
        // Front faces wind counter-clockwise seen from outside, which in this left-handed world
        // means the geometric cross product points against the normal.
        int back = 0;
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            const Vertex &a = mesh.vertices[mesh.indices[t]], &b = mesh.vertices[mesh.indices[t + 1]], &d = mesh.vertices[mesh.indices[t + 2]];
            // Adds 1 for a wrongly wound triangle. The three vertex normals are summed to stand
            // for the face, and the small threshold lets a triangle without area pass.
            back += glm::dot(glm::cross(b.position - a.position, d.position - a.position), a.normal + b.normal + d.normal) > 1e-7f;
        }
        EXPECT_EQ(back, 0);
    }
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad)->vertices.front().normal, (Vector3{0, 0, -1}));
}

TEST(Mesh, CopiesGetTheirOwnIdentity) {
    const Mesh original = Mesh::CreateCube();
    const Mesh copy = original;
    EXPECT_NE(original.id(), copy.id());
    EXPECT_NE(Mesh::Primitive(PrimitiveType::Cube)->id(), Mesh::Primitive(PrimitiveType::Sphere)->id());
}
