/*
 * Records commands as small entries that refer by index to separate arrays of quads, texts, clips
 * and vertex streams, since indices stay good when those arrays grow. The clip on top of the stack
 * is stamped on a command as it is added, so a push or pop affects only later commands. Clear
 * empties everything before the next fill.
 */
#include "engine/render/DrawList2D.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet get zero size: x from 0 to 10 against 20 to 25 gives x0 = 20, x1
    // = 10 and width max(0, -10) = 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Matrix2D Translate2D(Vector2 offset) {
    Matrix2D m(1);
    m[2] = glm::vec3(offset, 1);
    return m;
}

Matrix2D RotateScale2D(Vector2 pivot, float degrees, Vector2 scale) {
    const float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
    Matrix2D rotate(1);
    rotate[0] = {c * scale.x, s * scale.x, 0};
    rotate[1] = {-s * scale.y, c * scale.y, 0};
    // Applied right to left: pivot to the origin, scale, rotate, back. With pivot (10, 0), 90
    // degrees and scale (2, 1), the point (11, 0) becomes (1, 0), (2, 0), (0, 2) and ends at (10,
    // 2).
    return Translate2D(pivot) * rotate * Translate2D(-pivot);
}

void DrawList2D::Clear() {
    commands_.clear();
    quads_.clear();
    texts_.clear();
    clips_.clear();
    chars_.clear();
    meshes_.clear();
    vertices_.clear();
    if (!clipStack_.empty()) Log::Warning("DrawList2D: {} clip rectangle(s) pushed and never popped", clipStack_.size());
    clipStack_.clear();
}

void DrawList2D::AddQuad(const QuadCommand& quad) {
    commands_.push_back({Kind::Quad, static_cast<std::uint32_t>(quads_.size()), clipStack_.empty() ? -1 : clipStack_.back(), -1});
    quads_.push_back(quad);
}

void DrawList2D::AddText(const Matrix2D& transform, const Rect& rect, std::string_view text, const Color& color, const TextStyle& style) {
    if (text.empty()) return;
    TextCommand t{transform, rect, color, style, static_cast<std::uint32_t>(chars_.size()), static_cast<std::uint32_t>(text.size())};
    chars_.append(text);
    commands_.push_back({Kind::Text, static_cast<std::uint32_t>(texts_.size()), clipStack_.empty() ? -1 : clipStack_.back(), -1});
    texts_.push_back(t);
}

void DrawList2D::SetVertices(std::size_t commandIndex, std::span<const UiVertex> vertices) {
    if (commandIndex >= commands_.size()) {
        Log::Error("DrawList2D: SetVertices for command {} of {}", commandIndex, commands_.size());
        return;
    }
    commands_[commandIndex].mesh = static_cast<std::int32_t>(meshes_.size());
    meshes_.push_back({static_cast<std::uint32_t>(vertices_.size()), static_cast<std::uint32_t>(vertices.size())});
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
}

// The span points into vertices_, so it holds only until the next SetVertices or Clear.
std::span<const UiVertex> DrawList2D::VerticesOf(const Command& c) const {
    if (c.mesh < 0) return {};
    const MeshRange& range = meshes_[static_cast<std::size_t>(c.mesh)];
    return std::span<const UiVertex>(vertices_).subspan(range.first, range.count);
}

void DrawList2D::PushClipRect(const Rect& screenRect) {
    // Stored already intersected, so a command needs one index however deep the nesting.
    const Rect clip = clipStack_.empty() ? screenRect : Intersect(clips_[static_cast<std::size_t>(clipStack_.back())], screenRect);
    clipStack_.push_back(static_cast<std::int32_t>(clips_.size()));
    clips_.push_back(clip);
}

void DrawList2D::PopClipRect() {
    if (clipStack_.empty()) {
        Log::Error("DrawList2D: PopClipRect without a matching PushClipRect");
        return;
    }
    // Only the stack shrinks, as commands already added still refer to the rectangle in clips_.
    clipStack_.pop_back();
}

}  // namespace engine
