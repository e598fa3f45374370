// Turns UI commands into triangles: simple, nine-sliced and filled (horizontal, vertical,
// radial) images with texture coordinates, their offset and the grey flag, and the rectangle a
// rasterised text is drawn in. Pure geometry, so it is the same headless and testable without a
// GL context; graphics use it too, to hand their vertex stream to a mesh effect.
#pragma once

#include "engine/render/DrawList2D.h"

#include <vector>

namespace engine {

/// Appends the triangles of `quad` (three vertices each) to `out`.
void BuildQuadGeometry(const QuadCommand& quad, std::vector<UiVertex>& out);

/// Where a text rasterised at `size` pixels goes in the command's local rectangle: placed by its
/// alignment, and on whole screen pixels when the transform only moves.
[[nodiscard]] Rect TextRect(const TextCommand& text, Vector2 size);

/// Appends the two triangles of a text rasterised at `size` pixels, at its TextRect.
void BuildTextGeometry(const TextCommand& text, Vector2 size, const Color& color, std::vector<UiVertex>& out);

/// Appends two triangles covering `rect` with the whole texture.
void BuildRectGeometry(const Matrix2D& transform, const Rect& rect, const Color& color, std::vector<UiVertex>& out);

}  // namespace engine
