// A text label filling its node's rectangle: string, pixel size, bold, alignment, wrapping,
// line spacing and an optional best fit that picks the largest size between two bounds that fits
// the rectangle. An Outline on the same node draws a border around the glyphs. Text is
// rasterised at the size it appears on screen, so it stays sharp when the canvas scales. A mesh
// effect beside it recolours the corners of the rectangle the rasterised text is drawn in.
#pragma once

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>

namespace engine::ui {

class Text : public Graphic {
public:
    static void Reflect(TypeBuilder<Text>& type);

    [[nodiscard]] const std::string& text() const { return text_; }
    /// Copied into the label's own text, whose room is kept: a label rewritten every frame
    /// allocates only when its text grows past the longest it held.
    void SetText(std::string_view value) { text_.assign(value); }

    /// Pixel size in canvas units.
    int fontSize = 32;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    /// Breaks lines at the rectangle's width; otherwise lines end only at '\n'.
    bool wrap = true;
    float lineSpacing = 1;
    /// Picks the largest size in [minSize, maxSize] at which the text fits the rectangle.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;

    /// Width of the text on one line (or of its widest line), in canvas units.
    [[nodiscard]] float preferredWidth() const;
    /// Height of the text wrapped (when wrapping) at the rectangle's width.
    [[nodiscard]] float preferredHeight() const;
    /// The size drawn: `fontSize`, or the best fit.
    [[nodiscard]] int resolvedFontSize() const;

    void Populate(PaintContext& context) const override;
    [[nodiscard]] float PreferredSize(int axis) const override;

private:
    [[nodiscard]] TextStyle StyleAt(int size) const;
    /// Pixel size of the rasterised text as drawn with `style`, kept until what it depends on changes.
    [[nodiscard]] Vector2 DrawnSize(const TextStyle& style, int wrapWidth) const;

    std::string text_;
    // Measuring renders glyphs, so results are kept until what they depend on changes.
    struct Measured {
        std::string text;
        int size = -1, minSize = 0, maxSize = 0;
        float width = -1, height = -1, lineSpacing = 0;
        bool bold = false, wrap = false;
        float value = 0;
    };
    mutable Measured fit_, preferredWidth_, preferredHeight_;
    struct Drawn {
        std::string text;
        int size = -1, outline = 0, wrapWidth = 0;
        float lineSpacing = 0;
        bool bold = false, wrap = false;
        Vector2 value{0, 0};
    };
    mutable Drawn drawn_;
};

}  // namespace engine::ui
