/*
 * Turns a quad or text command into a flat list of triangles, appended to the caller's vector.
 * BuildQuadGeometry picks the shape by image type: a plain quad, up to nine quads for a sliced
 * image, or a part of the rectangle for a filled one, where the radial methods build a fan of
 * triangles. The shapes are worked out in the command's local rectangle, and Emitter applies the
 * transform, colour, grey flag and texture offset to each vertex on its way out. Text takes the
 * plain quad path once TextRect has placed it.
 */
#include "engine/render/CanvasGeometry.h"

#include "engine/render/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Holds references to the command's transform and rectangle and to the output, so it must not
// outlive the build call that made it.
struct Emitter {
    const Matrix2D& transform;
    const Rect& rect;
    Color color;
    float grey;
    std::vector<UiVertex>& out;
    Vector2 uvOffset{0, 0};

    UiVertex At(Vector2 local, Vector2 uv) const {
        const glm::vec3 p = transform * glm::vec3(local, 1);
        return {{p.x, p.y}, uv + uvOffset, color, grey, 0};
    }
    /// A point of the rectangle with texture coordinates proportional to its place in it.
    UiVertex Proportional(Vector2 local) const {
        // A rectangle without width or height would divide by zero here; that coordinate becomes 0
        // instead.
        const Vector2 uv{rect.width != 0 ? (local.x - rect.x) / rect.width : 0, rect.height != 0 ? (local.y - rect.y) / rect.height : 0};
        return At(local, uv);
    }
    void Quad(Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1) const {
        // Corners run a, b, c, d around the quad from p0, and both triangles share the diagonal
        // from a to c.
        const UiVertex a = At(p0, uv0), b = At({p1.x, p0.y}, {uv1.x, uv0.y}), c = At(p1, uv1), d = At({p0.x, p1.y}, {uv0.x, uv1.y});
        out.insert(out.end(), {a, b, c, a, c, d});
    }
};

void Sliced(const QuadCommand& q, const Emitter& e) {
    const Sprite* s = q.sprite;
    // Without a sprite, its size or a border there is nothing to slice, so the image is stretched
    // whole.
    if (!s || s->width <= 0 || s->height <= 0 || s->border == Vector4{0, 0, 0, 0}) {
        e.Quad({q.rect.x, q.rect.y}, {q.rect.xMax(), q.rect.yMax()}, {0, 0}, {1, 1});
        return;
    }
    const float w = static_cast<float>(s->width), h = static_cast<float>(s->height);
    float l = s->border.x * q.borderScale, b = s->border.y * q.borderScale, r = s->border.z * q.borderScale, t = s->border.w * q.borderScale;
    // Borders larger than the rectangle shrink together so the corners still meet.
    if (l + r > q.rect.width && l + r > 0) {
        // Borders of 20 and 20 in a width of 30 give k = 0.75, so each becomes 15 and the middle
        // column vanishes.
        const float k = q.rect.width / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > q.rect.height && b + t > 0) {
        const float k = q.rect.height / (b + t);
        b *= k;
        t *= k;
    }
    const std::array<float, 4> xs{q.rect.x, q.rect.x + l, q.rect.xMax() - r, q.rect.xMax()};
    const std::array<float, 4> ys{q.rect.y, q.rect.y + b, q.rect.yMax() - t, q.rect.yMax()};
    // Texture cuts use the unscaled border: a 64 pixel wide sprite with borders of 16 is cut at
    // 0.25 and 0.75 however large the border is drawn.
    const std::array<float, 4> us{0, s->border.x / w, 1 - s->border.z / w, 1};
    const std::array<float, 4> vs{0, s->border.y / h, 1 - s->border.w / h, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Drops cells without area, such as the column of a zero border or a middle squeezed
            // out by the shrinking above.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            e.Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
        }
}

/// Where a ray from `p` (inside the rectangle) at `degrees` leaves it.
Vector2 Exit(const Rect& r, Vector2 p, float degrees) {
    const float a = glm::radians(degrees);
    const Vector2 d{std::cos(a), std::sin(a)};
    // The nearest side the ray heads for decides. Directions almost parallel to an axis skip that
    // axis's sides, which avoids dividing by nearly zero.
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - p.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - p.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - p.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - p.y) / d.y);
    // Rounding can put a pivot on the border just outside it; the floor at 0 then returns the
    // pivot itself rather than a point behind it.
    return p + d * std::max(t, 0.0f);
}

void Radial(const QuadCommand& q, const Emitter& e) {
    const Rect& r = q.rect;
    // Wraps any origin into 0..3, negative ones too: -1 becomes 3. The tables below are indexed
    // with it unchecked.
    const int origin = ((q.fillOrigin % 4) + 4) % 4;
    const float amount = std::clamp(q.fillAmount, 0.0f, 1.0f);
    Vector2 pivot{r.x + r.width / 2, r.y + r.height / 2};
    float start = 0, span = 360;
    switch (q.fillMethod) {
        case FillMethod::Radial90: {
            static constexpr std::array<Vector2, 4> corners{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
            static constexpr std::array<float, 4> lowest{0, -90, 180, 90};  // the region's most clockwise edge
            pivot = {r.x + corners[origin].x * r.width, r.y + corners[origin].y * r.height};
            span = 90;
            // Angles grow counter-clockwise, so a clockwise fill starts at the far edge: from the
            // bottom-left corner it runs from 90 down to 0.
            start = q.fillClockwise ? lowest[origin] + 90 : lowest[origin];
            break;
        }
        case FillMethod::Radial180: {
            static constexpr std::array<Vector2, 4> edges{{{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}}};
            static constexpr std::array<float, 4> inward{90, 0, -90, 180};
            pivot = {r.x + edges[origin].x * r.width, r.y + edges[origin].y * r.height};
            span = 180;
            // The half turn reaches 90 degrees to either side of the inward direction; from the
            // bottom edge a clockwise fill runs from 180 down to 0.
            start = q.fillClockwise ? inward[origin] + 90 : inward[origin] - 90;
            break;
        }
        default: {
            static constexpr std::array<float, 4> starts{-90, 0, 90, 180};
            start = starts[origin];
            break;
        }
    }
    const float sweep = span * amount, sign = q.fillClockwise ? -1.0f : 1.0f;
    // The fan's rim: the start and end rays plus every corner of the rectangle between them.
    std::array<float, 6> angles{};
    int count = 0;
    angles[count++] = 0;
    const std::array<Vector2, 4> rectCorners{{{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}}};
    for (const Vector2& c : rectCorners) {
        const Vector2 d = c - pivot;
        // For Radial90 the pivot is itself a corner, which has no direction from there.
        if (glm::length(d) < 1e-4f) continue;
        // The corner's angle past the start, measured in the fill direction; adding 720 keeps
        // fmod's argument positive. Filling clockwise from the top (start 90), a square's
        // top-right corner at 45 gives (45 - 90) * -1 = 45. With a sweep of 90 it joins the rim,
        // while the bottom-right corner at 135 is left out.
        float rel = std::fmod((glm::degrees(std::atan2(d.y, d.x)) - start) * sign + 720.0f, 360.0f);
        // Corners lying on the start or end ray are already covered by those rays; the margin
        // avoids sliver triangles.
        if (rel > 1e-3f && rel < sweep - 1e-3f) angles[count++] = rel;
    }
    angles[count++] = sweep;
    // At most six angles: an insertion sort, which also keeps g++ from misreading the bounds.
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && angles[j - 1] > angles[j]; --j) std::swap(angles[j - 1], angles[j]);
    const UiVertex centre = e.Proportional(pivot);
    // One triangle per pair of neighbouring rays. Since no corner lies strictly between two of
    // them, the straight edge from a to b follows the rectangle's side.
    for (int i = 0; i + 1 < count; ++i) {
        const UiVertex a = e.Proportional(Exit(r, pivot, start + sign * angles[i]));
        const UiVertex b = e.Proportional(Exit(r, pivot, start + sign * angles[i + 1]));
        e.out.insert(e.out.end(), {centre, a, b});
    }
}

void Filled(const QuadCommand& q, const Emitter& e) {
    const float amount = std::clamp(q.fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const Rect& r = q.rect;
    switch (q.fillMethod) {
        case FillMethod::Horizontal: {
            const bool fromRight = q.fillOrigin == 1;
            // The same fractions cut position and texture, so the picture is uncovered rather than
            // squeezed. A quarter from the right of a 200 wide rectangle draws x from 150 to 200
            // with u from 0.75 to 1.
            const float x0 = fromRight ? 1 - amount : 0, x1 = fromRight ? 1 : amount;
            e.Quad({r.x + x0 * r.width, r.y}, {r.x + x1 * r.width, r.yMax()}, {x0, 0}, {x1, 1});
            return;
        }
        case FillMethod::Vertical: {
            const bool fromTop = q.fillOrigin == 1;
            const float y0 = fromTop ? 1 - amount : 0, y1 = fromTop ? 1 : amount;
            e.Quad({r.x, r.y + y0 * r.height}, {r.xMax(), r.y + y1 * r.height}, {0, y0}, {1, y1});
            return;
        }
        default: Radial(q, e); return;
    }
}

}  // namespace

void BuildQuadGeometry(const QuadCommand& q, std::vector<UiVertex>& out) {
    if (q.rect.width == 0 || q.rect.height == 0) return;
    const Emitter e{q.transform, q.rect, q.color, q.grey ? 1.0f : 0.0f, out, q.uvOffset};
    switch (q.type) {
        case ImageType::Simple: e.Quad({q.rect.x, q.rect.y}, {q.rect.xMax(), q.rect.yMax()}, {0, 0}, {1, 1}); break;
        case ImageType::Sliced: Sliced(q, e); break;
        case ImageType::Filled: Filled(q, e); break;
    }
}

Rect TextRect(const TextCommand& t, Vector2 size) {
    // Text larger than the rectangle makes the spare room negative, so it overhangs according to
    // the same alignment factor.
    Vector2 origin{t.rect.x + (t.rect.width - size.x) * AnchorX(t.style.alignment),
                   t.rect.y + (t.rect.height - size.y) * AnchorY(t.style.alignment)};
    // Rounding happens on the screen and the offset is taken off again: a local x of 39.5 moved by
    // 0.25 lands on 40, so 39.75 is returned.
    const Matrix2D& transform = t.transform;
    // Unrotated, unscaled text lands on whole pixels, so glyphs stay crisp.
    if (transform[0] == glm::vec3(1, 0, 0) && transform[1] == glm::vec3(0, 1, 0))
        origin = glm::round(origin + Vector2(transform[2])) - Vector2(transform[2]);
    return {origin.x, origin.y, size.x, size.y};
}

// The colour comes from the argument; the command's own colour is not read here.
void BuildTextGeometry(const TextCommand& t, Vector2 size, const Color& color, std::vector<UiVertex>& out) {
    BuildRectGeometry(t.transform, TextRect(t, size), color, out);
}

void BuildRectGeometry(const Matrix2D& transform, const Rect& rect, const Color& color, std::vector<UiVertex>& out) {
    const Emitter e{transform, rect, color, 0, out, {0, 0}};
    e.Quad({rect.x, rect.y}, {rect.xMax(), rect.yMax()}, {0, 0}, {1, 1});
}

}  // namespace engine
