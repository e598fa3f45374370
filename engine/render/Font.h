// The UI font: found through fontconfig as a face that really has the Simplified Chinese glyphs
// the game shows (fontconfig offers *some* face for any request), opened with SDL2_ttf at each
// pixel size asked for, and used to measure and rasterise text. Works without a window.
#pragma once

#include "engine/render/DrawList2D.h"
#include "engine/render/Image.h"
#include "engine/render/TextAnchor.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

struct FontFace {
    std::string path;
    int index = 0;  // face inside a collection (.ttc)
};

/// UTF-8 to code points; malformed bytes become U+FFFD.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);

/// The first installed face that has every code point of `text`, by fontconfig's preference
/// for Simplified Chinese.
[[nodiscard]] std::optional<FontFace> FindFontWithGlyphs(std::string_view text);

/// Text that a font for the game must be able to show.
inline constexpr std::string_view kFontProbeText = "关卡7 资金不足 广告未观看完成 0123456789+-x÷";

struct TextSize {
    int width = 0, height = 0;
};

class FontLibrary {
public:
    /// The process's font library, looking the face up on first use.
    [[nodiscard]] static FontLibrary& Default();
    ~FontLibrary();

    /// Uses this face instead of the one found (a font shipped with the game).
    void SetFace(FontFace face);
    /// A usable face was found; without one text is skipped with one error line.
    [[nodiscard]] bool ready();
    [[nodiscard]] const FontFace& face();

    /// Pixel size of `text` as Rasterize would make it (wrapWidth 0: no wrapping).
    [[nodiscard]] TextSize Measure(std::string_view text, const TextStyle& style, int wrapWidth = 0);
    /// White glyphs (outline in its colour) on transparent pixels; false when nothing can be drawn.
    /// With an outline the glyphs are filled with `fill` (the texture then carries every colour);
    /// without one they are white, for the draw to tint.
    bool Rasterize(std::string_view text, const TextStyle& style, int wrapWidth, Image& out, Color fill = Color::White());
    /// Distance between two baselines at a pixel size.
    [[nodiscard]] int LineHeight(int pixelSize);

private:
    FontLibrary() = default;
    void* Open(int pixelSize, bool bold, int outline);
    bool Resolve();

    std::optional<FontFace> face_;
    bool looked_ = false, initialised_ = false;
    std::map<std::tuple<int, bool, int>, void*> fonts_;
};

}  // namespace engine
