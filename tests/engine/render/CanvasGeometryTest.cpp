/*
 * Checks the triangles that BuildQuadGeometry emits for filled, sliced and transformed quads
 * without drawing anything. Each result is a flat vertex list, three per triangle, which Area and
 * Covers walk to measure size and position independently of how the shape was cut up. The sliced
 * and transformed cases also look at single vertices, so they depend on the order in which
 * vertices are emitted.
 */
#include "engine/render/CanvasGeometry.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

/// Area covered by the triangles (absolute, so winding does not matter).
float Area(const std::vector<UiVertex>& v) {
    float area = 0;
    // Stepping by three with i + 2 in range ignores an incomplete last triangle, and an empty list
    // gives zero.
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        // Half the cross product of two edges. Overlapping triangles are counted twice, so the
        // total also reveals overlap.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

// Area alone cannot tell a fill from its mirror image, so each case adds two points that fix which
// side is filled.
struct FillCase {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    /// A point that must be covered and one that must not (local coordinates of a 100×100 rect).
    Vector2 inside, outside;
};

bool Covers(const std::vector<UiVertex>& v, Vector2 p) {
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        auto side = [](Vector2 p0, Vector2 p1, Vector2 q) { return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x); };
        const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        // The three values tell on which side of each edge the point lies. Mixed signs mean
        // outside. Equal signs mean inside for either winding, and a zero counts as covered, so
        // points on an edge are inside.
        if (!((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0))) return true;
    }
    return false;
}

}  // namespace

TEST(CanvasGeometry, FilledImagesCoverTheirFractionFromTheirOrigin) {
    const FillCase cases[] = {
        {FillMethod::Horizontal, 0, true, 0.3f, {10, 50}, {40, 50}},
        {FillMethod::Horizontal, 1, true, 0.3f, {90, 50}, {60, 50}},
        {FillMethod::Vertical, 0, true, 0.5f, {50, 10}, {50, 60}},
        {FillMethod::Vertical, 1, true, 0.5f, {50, 90}, {50, 40}},
        // A clock hand from the top, clockwise: a quarter fills the top-right quadrant.
        {FillMethod::Radial360, 2, true, 0.25f, {75, 75}, {25, 75}},
        {FillMethod::Radial360, 2, false, 0.25f, {25, 75}, {75, 75}},
        {FillMethod::Radial360, 0, true, 0.75f, {25, 25}, {75, 25}},
        {FillMethod::Radial180, 0, true, 0.5f, {20, 60}, {80, 60}},
        {FillMethod::Radial90, 0, true, 0.5f, {20, 80}, {80, 20}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin << " cw " << c.clockwise);
        std::vector<UiVertex> v;
        BuildQuadGeometry({.rect = {0, 0, 100, 100}, .type = ImageType::Filled, .fillMethod = c.method, .fillOrigin = c.origin,
                           .fillAmount = c.amount, .fillClockwise = c.clockwise},
                          v);
        // The whole rectangle is 100 × 100 = 10000, so an amount of 0.3 must cover 3000.
        EXPECT_NEAR(Area(v), 10000 * c.amount, 1.0f);
        EXPECT_TRUE(Covers(v, c.inside));
        EXPECT_FALSE(Covers(v, c.outside));
    }
    std::vector<UiVertex> none;
    BuildQuadGeometry({.rect = {0, 0, 100, 100}, .type = ImageType::Filled, .fillAmount = 0}, none);
    EXPECT_TRUE(none.empty());
}

TEST(CanvasGeometry, SlicedImagesKeepTheirCornersAndShrinkBordersThatDoNotFit) {
    Sprite sprite;
    sprite.width = sprite.height = 30;
    sprite.pixels.assign(30 * 30 * 4, 255);
    sprite.border = {10, 10, 10, 10};
    std::vector<UiVertex> v;
    BuildQuadGeometry({.rect = {0, 0, 200, 50}, .sprite = &sprite, .type = ImageType::Sliced}, v);
    // Three columns by three rows, with two triangles or six vertices each: 54.
    ASSERT_EQ(v.size(), 9u * 6u);
    EXPECT_NEAR(Area(v), 200 * 50, 0.01f);
    // The bottom-left corner piece is the sprite's own 10×10 corner, unstretched.
    EXPECT_EQ(v[0].position, (Vector2{0, 0}));
    EXPECT_EQ(v[2].position, (Vector2{10, 10}));
    // The border ends 10 pixels into a sprite 30 wide, hence u = 10 / 30.
    EXPECT_NEAR(v[2].uv.x, 1.0f / 3, 1e-5f);

    v.clear();
    BuildQuadGeometry({.rect = {0, 0, 10, 10}, .sprite = &sprite, .type = ImageType::Sliced}, v);
    // Two borders of 10 need 20 units where only 10 exist, so they shrink and just the four
    // corners remain.
    EXPECT_EQ(v.size(), 4u * 6u) << "no middle strips when the borders fill the rectangle";
    EXPECT_NEAR(Area(v), 100, 0.01f);
}

TEST(CanvasGeometry, TransformRotatesAboutThePivotAndGreyIsCarried) {
    std::vector<UiVertex> v;
    BuildQuadGeometry({.transform = RotateScale2D({50, 50}, 90), .rect = {0, 0, 100, 20}, .grey = true}, v);
    ASSERT_EQ(v.size(), 6u);
    // The offset from the pivot is (-50, -50). A quarter turn anticlockwise makes it (50, -50),
    // which gives (100, 0).
    EXPECT_NEAR(v[0].position.x, 100, 1e-4f);  // (0, 0) turned a quarter about (50, 50)
    EXPECT_NEAR(v[0].position.y, 0, 1e-4f);
    EXPECT_EQ(v[0].grey, 1.0f);
}
