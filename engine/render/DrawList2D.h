// What the UI draws in one frame, as a list of commands in submission order: coloured or
// sprite quads (simple, nine-sliced or partly filled, optionally greyed), text, and clip
// rectangles for scroll masks. Coordinates are screen pixels with the origin at the bottom
// left; each command carries a 2D transform from its local rectangle to the screen, so rotated
// and scaled widgets (the prize wheel) need nothing special. A command may also carry its own
// vertex stream (a graphic's mesh effect recoloured it), which is drawn in place of the geometry
// the renderer would build from the command. The list keeps its storage between frames, so
// filling it every frame allocates nothing once it has grown.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/TextAnchor.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sprite;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    [[nodiscard]] float xMax() const { return x + width; }
    [[nodiscard]] float yMax() const { return y + height; }
    [[nodiscard]] bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= xMax() && p.y <= yMax(); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

[[nodiscard]] Rect Intersect(const Rect& a, const Rect& b);

/// 2D affine transform as a 3×3 matrix: screen = m × (x, y, 1).
using Matrix2D = glm::mat3;
[[nodiscard]] Matrix2D Translate2D(Vector2 offset);
/// Rotation about `pivot` by `degrees` counter-clockwise, then scale about it.
[[nodiscard]] Matrix2D RotateScale2D(Vector2 pivot, float degrees, Vector2 scale = {1, 1});

/// One corner of a UI triangle, as the renderers draw it.
struct UiVertex {
    Vector2 position;  // screen pixels, origin bottom left
    Vector2 uv;        // 0..1 over the texture, v up from the image's bottom edge
    Color color;
    float grey;
    /// 1: read from the texture's full-size level alone, however small it is drawn (a text in the
    /// atlas, whose room has no smaller copies); the renderer sets it.
    float fullSize = 0;
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

struct QuadCommand {
    Matrix2D transform{1};
    Rect rect;
    /// Null draws a plain colour.
    const Sprite* sprite = nullptr;
    Color color = Color::White();
    ImageType type = ImageType::Simple;
    /// Sliced: screen pixels per sprite border pixel.
    float borderScale = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: corner 0 bottom-left,
    /// 1 top-left, 2 top-right, 3 bottom-right. Radial180: edge 0 bottom, 1 left, 2 top, 3 right.
    /// Radial360: start 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    /// Drawn in shades of grey (locked items, a lost level's cup).
    bool grey = false;
    /// Added to every texture coordinate; away from zero the texture repeats, so a material's
    /// "_MainTex" offset scrolls it.
    Vector2 uvOffset{0, 0};
};

struct TextStyle {
    int fontSize = 32;  // pixels
    bool bold = false;
    /// An outline of this many pixels in `outlineColor`; 0 for none.
    int outlineWidth = 0;
    Color outlineColor = Color::Black();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    /// Breaks lines at the rectangle's width; otherwise one line per '\n'.
    bool wrap = true;
    float lineSpacing = 1;
};

struct TextCommand {
    Matrix2D transform{1};
    Rect rect;
    Color color = Color::White();
    TextStyle style;
    std::uint32_t textOffset = 0, textLength = 0;  // into the list's text storage
};

class DrawList2D {
public:
    enum class Kind : std::uint8_t { Quad, Text };
    struct Command {
        Kind kind;
        std::uint32_t index;  // into quads() or texts()
        std::int32_t clip;    // index into clips(), -1 for none
        std::int32_t mesh = -1;  // its own vertex stream, -1 for none
    };

    void Clear();
    void AddQuad(const QuadCommand& quad);
    void AddText(const Matrix2D& transform, const Rect& rect, std::string_view text, const Color& color, const TextStyle& style);
    /// Later commands are cut to `screenRect` (intersected with the clip already in force).
    void PushClipRect(const Rect& screenRect);
    void PopClipRect();
    /// Gives the command at `commandIndex` (into commands()) its own vertex stream, drawn instead
    /// of the geometry built from the command; an empty stream draws nothing.
    void SetVertices(std::size_t commandIndex, std::span<const UiVertex> vertices);

    [[nodiscard]] const std::vector<Command>& commands() const { return commands_; }
    [[nodiscard]] const QuadCommand& quad(const Command& c) const { return quads_[c.index]; }
    [[nodiscard]] const TextCommand& text(const Command& c) const { return texts_[c.index]; }
    [[nodiscard]] std::string_view TextOf(const TextCommand& t) const { return std::string_view(chars_).substr(t.textOffset, t.textLength); }
    [[nodiscard]] const Rect& clip(const Command& c) const { return clips_[static_cast<std::size_t>(c.clip)]; }
    [[nodiscard]] bool empty() const { return commands_.empty(); }
    [[nodiscard]] bool HasVertices(const Command& c) const { return c.mesh >= 0; }
    /// The command's own vertex stream; empty when it has none.
    [[nodiscard]] std::span<const UiVertex> VerticesOf(const Command& c) const;

private:
    std::vector<Command> commands_;
    std::vector<QuadCommand> quads_;
    std::vector<TextCommand> texts_;
    std::vector<Rect> clips_;
    std::vector<std::int32_t> clipStack_;
    std::string chars_;
    struct MeshRange {
        std::uint32_t first, count;
    };
    std::vector<MeshRange> meshes_;
    std::vector<UiVertex> vertices_;
};

}  // namespace engine
