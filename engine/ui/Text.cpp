/*
 * Measures a label and hands it to the canvas list as a text command, at a font size picked in
 * whole screen pixels. Populate resolves the size, adds any outline, queues the text and, when a
 * mesh effect is present, builds a matching quad for the effect to recolour. The measuring methods
 * each keep one cached result beside the inputs that produced it and compare those inputs on every
 * call, so the public fields can change freely without any invalidation step.
 */
#include "engine/ui/Text.h"

#include "engine/render/CanvasGeometry.h"
#include "engine/render/Font.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// Text is set through SetText, while the other entries write their fields directly; the caches
// notice either kind of change by comparing values.
void Text::Reflect(TypeBuilder<Text>& type) {
    type.Inherit<Graphic>()
        .Property("text", &Text::text, &Text::SetText)
        .Field("fontSize", &Text::fontSize)
        .Field("bold", &Text::bold)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("bestFit", &Text::bestFit)
        .Field("minSize", &Text::minSize)
        .Field("maxSize", &Text::maxSize);
}

namespace {

// Holds a reference to the label's string, so a lookup copies no text. A key must therefore not
// outlive the call that builds it; Store makes the lasting copy.
struct Key {
    const std::string& text;
    int size, minSize, maxSize;
    float width, height, lineSpacing;
    bool bold, wrap;
};

// The string is compared last, so a changed number or flag settles a miss before any characters
// are read. A fresh slot has size -1 and width -1, which the keys for ordinary sizes don't match.
template <typename Slot>
bool Same(const Slot& slot, const Key& key) {
    return slot.size == key.size && slot.minSize == key.minSize && slot.maxSize == key.maxSize &&
           slot.width == key.width && slot.height == key.height && slot.lineSpacing == key.lineSpacing &&
           slot.bold == key.bold && slot.wrap == key.wrap && slot.text == key.text;
}

template <typename Slot>
void Store(Slot& slot, const Key& key, float value) {
    slot.text = key.text;
    slot.size = key.size;
    slot.minSize = key.minSize;
    slot.maxSize = key.maxSize;
    slot.width = key.width;
    slot.height = key.height;
    slot.lineSpacing = key.lineSpacing;
    slot.bold = key.bold;
    slot.wrap = key.wrap;
    slot.value = value;
}

}  // namespace

TextStyle Text::StyleAt(int size) const {
    TextStyle style;
    style.fontSize = size;
    style.bold = bold;
    style.alignment = alignment;
    style.wrap = wrap;
    style.lineSpacing = lineSpacing;
    return style;
}

// Measured with a width of 0, so the rectangle plays no part. The key fixes wrap to false for the
// same reason: switching wrapping on or off reuses the stored width.
float Text::preferredWidth() const {
    const Key key{text_, fontSize, 0, 0, 0, 0, lineSpacing, bold, false};
    if (Same(preferredWidth_, key)) return preferredWidth_.value;
    const TextSize size = FontLibrary::Default().Measure(text_, StyleAt(fontSize), 0);
    Store(preferredWidth_, key, static_cast<float>(size.width));
    return preferredWidth_.value;
}

// Without wrapping the key's width stays 0, so resizing the rectangle causes no new measurement.
float Text::preferredHeight() const {
    const float width = wrap && rectTransform() ? rectTransform()->rect().width : 0;
    const Key key{text_, fontSize, 0, 0, width, 0, lineSpacing, bold, wrap};
    if (Same(preferredHeight_, key)) return preferredHeight_.value;
    const TextSize size = FontLibrary::Default().Measure(text_, StyleAt(fontSize), static_cast<int>(width));
    Store(preferredHeight_, key, static_cast<float>(size.height));
    return preferredHeight_.value;
}

float Text::PreferredSize(int axis) const { return axis == 0 ? preferredWidth() : preferredHeight(); }

// The key's size is 0 because fontSize has no influence on a best fit; changing it keeps the
// cached answer.
int Text::resolvedFontSize() const {
    if (!bestFit || !rectTransform() || text_.empty()) return fontSize;
    const Rect r = rectTransform()->rect();
    const Key key{text_, 0, minSize, maxSize, r.width, r.height, lineSpacing, bold, wrap};
    if (Same(fit_, key)) return static_cast<int>(fit_.value);
    FontLibrary& fonts = FontLibrary::Default();
    // Binary search, relying on larger sizes never fitting once a smaller one fails. With bounds
    // 10 and 40 and 27 the largest that fits, it tries 25, 33, 29, 27 and 28, then returns 27.
    // Swapped bounds are put in order, and if nothing fits the result is the lower bound.
    int low = std::min(minSize, maxSize), high = std::max(minSize, maxSize), best = low;
    while (low <= high) {
        const int mid = (low + high) / 2;
        const TextSize size = fonts.Measure(text_, StyleAt(mid), wrap ? static_cast<int>(r.width) : 0);
        // Wrapped text is judged by height alone, since its lines were already broken at the
        // rectangle's width.
        const bool fits =
            static_cast<float>(size.height) <= r.height && (wrap || static_cast<float>(size.width) <= r.width);
        if (fits) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    Store(fit_, key, static_cast<float>(best));
    return best;
}

void Text::Populate(PaintContext& context) const {
    const RectTransform* rect = rectTransform();
    // The lower limit on the scale also protects the 1 / scale divisions below.
    if (!rect || text_.empty() || context.pixelScale <= 1e-6f) return;
    const float scale = context.pixelScale;
    // A resolved size of 32 at scale 1.5 is drawn at 48 pixels; the floor of 1 keeps tiny scales
    // from rounding to 0.
    TextStyle style =
        StyleAt(std::max(1, static_cast<int>(std::lround(static_cast<float>(resolvedFontSize()) * scale))));
    if (const Outline* outline = rect->slots().outline) {
        const Vector2 distance = outline->effectDistance;
        const float width = std::max(std::abs(distance.x), std::abs(distance.y)) * scale;
        if (width > 0) {
            // A thin outline survives rounding: distance (1, -1) at scale 0.4 gives 0.4, which
            // rounds to 0 and is raised to 1 pixel.
            style.outlineWidth = std::max(1, static_cast<int>(std::lround(width)));
            Color c = outline->effectColor;
            if (outline->useGraphicAlpha) c.a *= DrawColor(context.alpha).a;
            style.outlineColor = c;
        }
    }
    // The text is laid out in screen pixels and the transform undoes the canvas scale.
    const Rect r = rect->rect();
    Matrix2D unscale(1);
    unscale[0][0] = 1 / scale;
    unscale[1][1] = 1 / scale;
    const std::size_t index = context.list.commands().size();
    context.list.AddText(context.toScreen * unscale, {r.x * scale, r.y * scale, r.width * scale, r.height * scale},
                         text_, DrawColor(context.alpha), style);
    // AddText may append no command, so the count is compared before the index is used.
    if (context.list.commands().size() == index || !HasMeshEffect()) return;
    const TextCommand& command = context.list.text(context.list.commands()[index]);
    // The same wrapping width the renderers rasterise with.
    const int wrapWidth = style.wrap ? std::max(static_cast<int>(command.rect.width), 1) : 0;
    std::vector<UiVertex>& vertices = MeshScratch();
    vertices.clear();
    // Built in the label's own coordinates for the effects; they go on screen afterwards.
    BuildRectGeometry(Matrix2D(1), TextRect(command, DrawnSize(style, wrapWidth)), color(), vertices);
    ApplyMeshEffects(context.list, index, command.transform, vertices, context.alpha);
}

// Keyed by the final pixel style, outline width included, unlike the canvas-unit caches above.
// Alignment and outline colour are left out, so changing them reuses the size. There is one slot,
// so drawing the same label alternately at two scales measures it each time.
Vector2 Text::DrawnSize(const TextStyle& style, int wrapWidth) const {
    Drawn& d = drawn_;
    if (d.size == style.fontSize && d.outline == style.outlineWidth && d.wrapWidth == wrapWidth &&
        d.lineSpacing == style.lineSpacing && d.bold == style.bold && d.wrap == style.wrap && d.text == text_)
        return d.value;
    const TextSize size = FontLibrary::Default().Measure(text_, style, wrapWidth);
    d = {text_, style.fontSize, style.outlineWidth, wrapWidth, style.lineSpacing, style.bold, style.wrap,
         {static_cast<float>(size.width), static_cast<float>(size.height)}};
    return d.value;
}

}  // namespace engine::ui
