// Turns UI quad commands into triangles: simple, nine-sliced and filled (horizontal, vertical,
// radial) images, with texture coordinates and the grey flag. Pure geometry, so it is the same
// headless and testable without a GL context.
#pragma once

#include "engine/render/DrawList2D.h"

#include <vector>

namespace engine {

struct UiVertex {
    Vector2 position;  // screen pixels, origin bottom left
    Vector2 uv;        // 0..1, v up from the image's bottom edge
    Color color;
    float grey;
};

/// Appends the triangles of `quad` (three vertices each) to `out`.
void BuildQuadGeometry(const QuadCommand& quad, std::vector<UiVertex>& out);

/// Appends two triangles covering `rect` with the whole texture.
void BuildRectGeometry(const Matrix2D& transform, const Rect& rect, const Color& color, std::vector<UiVertex>& out);

}  // namespace engine
