/*
 * Checks how mesh effects and material texture offsets change the geometry an image is drawn with.
 * An effect is handed the image's vertices in the image's own coordinates and edits them in place;
 * the result then shows up in the canvas draw list with the node's transform, tint and group alpha
 * applied. Tests advance a frame first, because the draw list and the vertices noted by Paint are
 * read as that frame left them. BuildQuadGeometry supplies the plain geometry to compare against.
 */
#include "UiFixture.h"

#include "engine/render/CanvasGeometry.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace uitest {
namespace {

using engine::Color;
using engine::UiVertex;

/// Notes the positions it is handed and paints every vertex one colour.
class Paint final : public MeshEffect {
public:
    // The copy is taken before recolouring, so it holds the vertices as they came in, from the
    // latest call.
    void ModifyMesh(std::vector<UiVertex>& vertices) override {
        seen = vertices;
        for (UiVertex& v : vertices) v.color = color;
    }
    Color color{1, 0, 0, 1};
    // Kept by value, since the vector passed in is changed right after and belongs to the caller.
    std::vector<UiVertex> seen;
};

/// Removes every vertex.
class Erase final : public MeshEffect {
public:
    void ModifyMesh(std::vector<UiVertex>& vertices) override { vertices.clear(); }
};

// A white 40 × 40 sprite with four bytes to a pixel. Borders of 10 leave a centre of 20 × 20, so a
// sliced image splits into nine pieces, and the border is a quarter of the texture.
std::shared_ptr<engine::Sprite> SlicedSprite() {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->width = sprite->height = 40;
    sprite->pixels.assign(40 * 40 * 4, 255);
    sprite->border = {10, 10, 10, 10};
    return sprite;
}

using MeshEffectTest = UiFixture;

TEST_F(MeshEffectTest, AnEffectSeesTheGraphicInItsOwnCoordinatesAndItsResultIsDrawn) {
    Image* image = ImageNode("Panel", nullptr, {100, 50}, {200, 100});
    image->SetSprite(SlicedSprite());
    image->type = engine::ImageType::Sliced;
    image->transform()->SetLocalScale({2, 2, 1});
    auto* paint = image->gameObject()->AddComponent<Paint>();
    app.Advance(1);

    // Nine pieces, each of two triangles with three vertices of their own: 54 in all.
    ASSERT_EQ(paint->seen.size(), 9u * 6u);
    for (const UiVertex& v : paint->seen) {
        // Half of the authored 200 × 100 size, although the node is moved and doubled in scale:
        // neither may show in what the effect sees. The extra 0.001 allows for rounding.
        EXPECT_TRUE(v.position.x >= -100.001f && v.position.x <= 100.001f) << v.position.x;
        EXPECT_TRUE(v.position.y >= -50.001f && v.position.y <= 50.001f) << v.position.y;
    }
    const auto& command = Drawn().commands().front();
    ASSERT_TRUE(Drawn().HasVertices(command));
    const auto drawn = Drawn().VerticesOf(command);
    ASSERT_EQ(drawn.size(), paint->seen.size());
    // Back on screen, exactly where the renderer would have put the plain image.
    std::vector<UiVertex> plain;
    // The command's quad still describes the image without the effect. The comparison goes index
    // by index, so the effect's output must also keep the vertex order.
    engine::BuildQuadGeometry(Drawn().quad(command), plain);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_NEAR(drawn[i].position.x, plain[i].position.x, 1e-3f);
        EXPECT_NEAR(drawn[i].position.y, plain[i].position.y, 1e-3f);
        EXPECT_EQ(drawn[i].uv, plain[i].uv);
        EXPECT_EQ(drawn[i].color, (Color{1, 0, 0, 1}));
    }
}

TEST_F(MeshEffectTest, ButtonTintAndGroupFadeStillApplyAndAnEmptyResultDrawsNothing) {
    RectTransform* panel = Node("Panel");
    panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* image = ImageNode("Image", panel);
    image->SetTint({0.5f, 1, 1, 1});
    auto* paint = image->gameObject()->AddComponent<Paint>();
    app.Advance(1);
    // The effect's red (1, 0, 0, 1) times the tint (0.5, 1, 1, 1), with alpha halved by the group.
    // Both are applied after the effect, which overwrites whatever colour it was given.
    for (const UiVertex& v : Drawn().VerticesOf(Drawn().commands().front())) EXPECT_EQ(v.color, (Color{0.5f, 0, 0, 0.5f}));

    // Scaled to nothing (a pop-up's first frame) it stays finite.
    image->transform()->SetLocalScale({0, 0, 1});
    app.Advance(1);
    for (const UiVertex& v : Drawn().VerticesOf(Drawn().commands().front())) {
        // A zero scale has no inverse, so a careless conversion between local and canvas
        // coordinates would leave infinities or NaN here.
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
    }

    paint->SetEnabled(false);
    image->gameObject()->AddComponent<Erase>();
    app.Advance(1);
    ASSERT_EQ(Drawn().commands().size(), 1u);
    // The command stays in the list and is marked as having vertices, though there are none. The
    // mark tells an emptied mesh from an image without effects, which is drawn from its quad.
    EXPECT_TRUE(Drawn().HasVertices(Drawn().commands().front()));
    EXPECT_TRUE(Drawn().VerticesOf(Drawn().commands().front()).empty());
}

TEST_F(MeshEffectTest, TheMainTextureOffsetOfAnImagesMaterialShiftsItsTextureCoordinates) {
    engine::Material plain;
    EXPECT_EQ(plain.GetTextureOffset("_MainTex"), (Vector2{0, 0}));
    auto material = std::make_shared<engine::Material>("Scroll");
    material->SetTextureOffset("_MainTex", {0.25f, -5});
    // A second texture name with another offset, to show that offsets are kept by name and that
    // this one does not reach the image.
    material->SetTextureOffset("_DetailTex", {9, 9});
    EXPECT_EQ(material->GetTextureOffset("_MainTex"), (Vector2{0.25f, -5}));
    EXPECT_EQ(material->GetVector("_MainTex"), (engine::Vector4{0, 0, 0, 0})) << "an offset is not a vector property";

    Image* simple = ImageNode("Simple", nullptr, {-200, 0}, {100, 100});
    simple->SetMaterial(material);
    Image* sliced = ImageNode("Sliced", nullptr, {200, 0}, {100, 100});
    sliced->SetSprite(SlicedSprite());
    sliced->type = engine::ImageType::Sliced;
    sliced->SetMaterial(material);
    ImageNode("Without", nullptr, {0, 300}, {100, 100});
    app.Advance(1);

    // Commands come in the order the images were created: 0 is the simple image, 1 the sliced one
    // and 2 the one without a material.
    auto uvs = [&](std::size_t index) {
        std::vector<UiVertex> out;
        engine::BuildQuadGeometry(Drawn().quad(Drawn().commands()[index]), out);
        std::vector<Vector2> result;
        for (const UiVertex& v : out) result.push_back(v.uv);
        return result;
    };
    const auto simpleUv = uvs(0);
    ASSERT_EQ(simpleUv.size(), 6u);
    // Ordering by x + y finds the two opposite corners. The offset shifts all the sums alike, so
    // the corners (0, 0) and (1, 1) stay the extremes and arrive at (0.25, -5) and (1.25, -4).
    EXPECT_EQ(*std::min_element(simpleUv.begin(), simpleUv.end(), [](Vector2 a, Vector2 b) { return a.x + a.y < b.x + b.y; }),
              (Vector2{0.25f, -5}));
    EXPECT_EQ(*std::max_element(simpleUv.begin(), simpleUv.end(), [](Vector2 a, Vector2 b) { return a.x + a.y < b.x + b.y; }),
              (Vector2{1.25f, -4}));
    const auto slicedUv = uvs(1);
    ASSERT_EQ(slicedUv.size(), 9u * 6u);
    // The values are exact in binary floating point, so searching by equality works.
    EXPECT_NE(std::find(slicedUv.begin(), slicedUv.end(), Vector2{0.25f + 0.25f, -5 + 0.25f}), slicedUv.end())
        << "the inner corner of the border (a quarter of the sprite) moves by the offset too";
    EXPECT_EQ(Drawn().quad(Drawn().commands()[2]).uvOffset, (Vector2{0, 0}));

    // The material is shared: moving its offset moves every image drawn with it, next frame.
    material->SetTextureOffset("_MainTex", {0, -2.5f});
    // The new offset replaces the old one and does not add to it.
    app.Advance(1);
    EXPECT_EQ(Drawn().quad(Drawn().commands()[0]).uvOffset, (Vector2{0, -2.5f}));
    EXPECT_EQ(Drawn().quad(Drawn().commands()[1]).uvOffset, (Vector2{0, -2.5f}));
}

}  // namespace
}  // namespace uitest
