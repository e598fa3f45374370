#include "engine/render/gl/GlMeshDetail.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <cmath>

using namespace engine;

namespace {

/// How far inside the true sphere of `radiusPixels` the mesh's outline comes, in pixels. Seen
/// from afar the outline runs along the edges of the rings and meridians, and an edge comes
/// nearest to the centre at its middle (a triangle's longest edge, the diagonal of its quad,
/// lies on the face and makes no outline).
float DeepestEdgePixels(const Mesh& mesh, float radiusPixels) {
    float nearest = 0.5f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        glm::vec3 corners[3];
        for (int k = 0; k < 3; ++k) corners[k] = mesh.vertices[mesh.indices[i + static_cast<std::size_t>(k)]].position;
        float longest = 0, middles[3];
        for (int k = 0; k < 3; ++k) {
            const glm::vec3 a = corners[k], b = corners[(k + 1) % 3];
            longest = std::max(longest, glm::length(b - a));
            middles[k] = glm::length((a + b) / 2.0f);
        }
        for (int k = 0; k < 3; ++k)
            if (glm::length(corners[(k + 1) % 3] - corners[k]) < longest - 1e-6f) nearest = std::min(nearest, middles[k]);
    }
    return (0.5f - nearest) * radiusPixels / 0.5f;
}

}  // namespace

TEST(GlMeshDetail, ASphereKeepsItsOutlineWithinHalfAPixelWithFewerTrianglesTheSmallerItIs) {
    const gl::MeshDetail detail;
    const Mesh* sphere = Mesh::Primitive(PrimitiveType::Sphere).get();
    std::size_t previous = 0;
    for (const float radius : {1.0f, 4.0f, 7.0f, 12.0f, 20.0f, 30.0f, 200.0f}) {
        const Mesh* drawn = detail.For(sphere, radius);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->name, "Sphere");
        if (drawn != sphere) {
            EXPECT_LE(DeepestEdgePixels(*drawn, radius), 0.5f) << "radius " << radius;
        }
        EXPECT_GE(drawn->indices.size(), previous) << "radius " << radius;
        previous = drawn->indices.size();
    }
    EXPECT_LE(detail.For(sphere, 4)->indices.size() * 6, sphere->indices.size()) << "a far head is cheap";
    EXPECT_EQ(detail.For(sphere, 200), sphere) << "a near one is the full primitive";
}

TEST(GlMeshDetail, CapsulesBecomeCoarserCapsulesAndOtherMeshesStayAsTheyAre) {
    const gl::MeshDetail detail;
    const Mesh* capsule = Mesh::Primitive(PrimitiveType::Capsule).get();
    const Mesh* coarse = detail.For(capsule, 3);
    EXPECT_EQ(coarse->name, "Capsule");
    EXPECT_LT(coarse->indices.size(), capsule->indices.size());
    EXPECT_EQ(detail.For(capsule, 500), capsule);
    for (const PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Cylinder, PrimitiveType::Quad}) {
        const Mesh* mesh = Mesh::Primitive(type).get();
        EXPECT_EQ(detail.For(mesh, 1), mesh);
    }
    const Mesh own = Mesh::CreateSphere();
    EXPECT_EQ(detail.For(&own, 1), &own) << "a mesh of its own is drawn as it was made";
}
