/*
 * Picks a font face by testing installed fonts for the needed glyphs, then turns text into sizes
 * or RGBA pixels. Measure and Rasterize both go through Open, which first makes sure that SDL2_ttf
 * is started and a face chosen, then hands out a cached font for the size, weight and outline. The
 * library owns those fonts until the face is replaced or the library is destroyed. Outlined text
 * is made from two renderings, the fill blended over the outline.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>

namespace engine {

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A lead byte whose sequence would run past the end counts as malformed. The added 1
        // exempts single bytes, which need nothing after them. With only E5 85 left, E5 needs two
        // more bytes and finds one, so it gives U+FFFD; 85 cannot start a character and gives
        // another.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: five, four or three for one, two or
        // three extra bytes. E5 85 B3 gives 5, then 5 << 6 | 5, then U+5173.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = cp << 6 | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad continuation byte only the lead is skipped, so the bytes behind it are
        // decoded afresh and a valid character there is not lost.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

namespace {

/// Takes a reference on SDL2_ttf; each successful call is paired with a TTF_Quit.
bool StartTtf() {
    if (TTF_Init() == 0) return true;
    Log::Error("Text: SDL2_ttf cannot start ({})", TTF_GetError());
    return false;
}

// SDL2_ttf must already be started. A face that does not open counts as lacking the glyphs, so the
// search moves on.
bool HasAllGlyphs(const FontFace& face, const std::u32string& codepoints) {
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), 16, face.index);
    if (!font) return false;
    const bool all = std::all_of(codepoints.begin(), codepoints.end(),
                                 [&](char32_t cp) { return cp == U' ' || TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)); });
    TTF_CloseFont(font);
    return all;
}

}  // namespace

std::optional<FontFace> FindFontWithGlyphs(std::string_view text) {
    if (!StartTtf()) return std::nullopt;
    const std::u32string codepoints = DecodeUtf8(text);
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        Log::Error("Text: fontconfig cannot load its configuration");
        TTF_Quit();
        return std::nullopt;
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Sorted by preference, so the first face that passes the glyph test is the best match. The
    // substitutions above must come first, as fontconfig expects a completed pattern here.
    FcFontSet* set = FcFontSort(config, pattern, FcTrue, nullptr, &result);
    std::optional<FontFace> found;
    for (int i = 0; set && i < set->nfont && !found; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        // The path is copied, because `file` belongs to the font set destroyed below.
        FontFace face{reinterpret_cast<const char*>(file), index};
        if (HasAllGlyphs(face, codepoints)) found = std::move(face);
    }
    if (set) FcFontSetDestroy(set);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    TTF_Quit();
    return found;
}

FontLibrary& FontLibrary::Default() {
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while SDL2_ttf is still running, hence before TTF_Quit.
    for (auto& [key, font] : fonts_) TTF_CloseFont(static_cast<TTF_Font*>(font));
    if (initialised_) TTF_Quit();
}

void FontLibrary::SetFace(FontFace face) {
    // The cache key does not include the face, so fonts of the old one must go or Open would keep
    // returning them.
    for (auto& [key, font] : fonts_) TTF_CloseFont(static_cast<TTF_Font*>(font));
    fonts_.clear();
    face_ = std::move(face);
    looked_ = true;
}

// The font search runs once and its result is kept even when it fails, so later calls neither
// search again nor repeat the error. A face given through SetFace skips the search.
bool FontLibrary::Resolve() {
    if (!initialised_) initialised_ = StartTtf();  // released in the destructor
    if (!looked_) {
        looked_ = true;
        face_ = FindFontWithGlyphs(kFontProbeText);
        if (face_) Log::Info("Text: using {} (face {})", face_->path, face_->index);
        else Log::Error("Text: no installed font has the Chinese glyphs of \"{}\"; install fonts-wqy-microhei", kFontProbeText);
    }
    return initialised_ && face_.has_value();
}

bool FontLibrary::ready() { return Resolve(); }

const FontFace& FontLibrary::face() {
    static const FontFace none;
    return Resolve() ? *face_ : none;
}

void* FontLibrary::Open(int pixelSize, bool bold, int outline) {
    if (!Resolve()) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 512);
    // Built from the clamped size, so requests for 600 and 512 pixels share one font. Bold and
    // outline belong in the key because they are set on the font itself, which is shared by all
    // later callers.
    const auto key = std::make_tuple(pixelSize, bold, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(face_->path.c_str(), pixelSize, face_->index);
    if (!font) {
        Log::Error("Text: cannot open {} at {} px ({})", face_->path, pixelSize, TTF_GetError());
        return nullptr;
    }
    TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontOutline(font, outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[key] = font;
    return font;
}

int FontLibrary::LineHeight(int pixelSize) {
    auto* font = static_cast<TTF_Font*>(Open(pixelSize, false, 0));
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

namespace {

int WrapAlign(TextAnchor alignment) {
    switch (AlignmentOf(alignment)) {
        case TextAlignment::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlignment::Center: return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlignment::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

SDL_Surface* RenderWhite(TTF_Font* font, const std::string& text, TextAnchor alignment, int wrapWidth, SDL_Color colour) {
    // Set on each call, because the cached font may have last been used with another alignment.
    TTF_SetFontWrappedAlign(font, WrapAlign(alignment));
    // Width 0 breaks only at newlines. A negative width is raised to 0, as the unsigned cast would
    // make it huge.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, static_cast<Uint32>(std::max(wrapWidth, 0)));
    if (!surface) return nullptr;
    // RGBA32 means bytes in R, G, B, A order on any platform, which the pixel copy in Rasterize
    // relies on. The caller frees the result.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return rgba;
}

SDL_Color ToSdl(const Color& c) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

}  // namespace

TextSize FontLibrary::Measure(std::string_view text, const TextStyle& style, int wrapWidth) {
    auto* font = static_cast<TTF_Font*>(Open(style.fontSize, style.bold, style.outlineWidth));
    if (!font || text.empty()) return {};
    const std::string s(text);
    if (wrapWidth <= 0) {
        // Unwrapped text is as wide as its widest line and as tall as its lines.
        int lines = 0, widest = 0;
        std::size_t start = 0;
        // The `<=` counts the empty line after a final newline: "a\n" has size 2, so start goes 0,
        // 2, 3 and two lines are counted.
        while (start <= s.size()) {
            const std::size_t end = std::min(s.find('\n', start), s.size());
            int w = 0, h = 0;
            if (end > start) TTF_SizeUTF8(font, s.substr(start, end - start).c_str(), &w, &h);
            widest = std::max(widest, w);
            ++lines;
            start = end + 1;
        }
        return {widest, lines * TTF_FontLineSkip(font)};
    }
    SDL_Surface* surface = RenderWhite(font, s, style.alignment, wrapWidth, {255, 255, 255, 255});
    if (!surface) return {};
    const TextSize size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

bool FontLibrary::Rasterize(std::string_view text, const TextStyle& style, int wrapWidth, Image& out, Color fill) {
    auto* font = static_cast<TTF_Font*>(Open(style.fontSize, style.bold, 0));
    if (!font || text.empty()) return false;
    const std::string s(text);
    // Outlined text has its colours baked in, since one tint at draw time could not colour fill
    // and outline separately.
    const SDL_Color fillColour = style.outlineWidth > 0 ? ToSdl(Color{fill.r, fill.g, fill.b, 1}) : SDL_Color{255, 255, 255, 255};
    SDL_Surface* fillSurface = RenderWhite(font, s, style.alignment, wrapWidth, fillColour);
    if (!fillSurface) {
        Log::Error("Text: cannot render \"{}\" ({})", s, TTF_GetError());
        return false;
    }
    SDL_Surface* outline = nullptr;
    // The wrap width grows by the outline on both sides, 200 becoming 206 for an outline of 3, to
    // allow for the wider glyphs. If the outline cannot be made, the fill is used alone.
    if (style.outlineWidth > 0)
        if (auto* outlined = static_cast<TTF_Font*>(Open(style.fontSize, style.bold, style.outlineWidth)))
            outline = RenderWhite(outlined, s, style.alignment, wrapWidth > 0 ? wrapWidth + 2 * style.outlineWidth : 0,
                                  ToSdl(style.outlineColor));
    SDL_Surface* base = outline ? outline : fillSurface;
    out.width = base->w;
    out.height = base->h;
    out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
    auto copy = [&](SDL_Surface* src, int dx, int dy, bool over) {
        for (int y = 0; y < src->h; ++y) {
            const int ty = y + dy;
            if (ty < 0 || ty >= out.height) continue;
            // Rows are stepped by pitch, which may be larger than width times 4.
            const auto* row = static_cast<const Uint8*>(src->pixels) + static_cast<std::ptrdiff_t>(y) * src->pitch;
            for (int x = 0; x < src->w; ++x) {
                const int tx = x + dx;
                if (tx < 0 || tx >= out.width) continue;
                std::uint8_t* d = &out.rgba[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(tx)) * 4];
                const Uint8* p = row + x * 4;
                if (!over) {
                    std::memcpy(d, p, 4);
                    continue;
                }
                // Fill over outline, straight alpha.
                const float a = p[3] / 255.0f, b = d[3] / 255.0f, outA = a + b * (1 - a);
                // Colours are weighted by alpha and divided by the combined alpha, so they stay
                // unpremultiplied. White at alpha 128 over opaque black gives outA = 1 and a
                // channel of 128. Where both are transparent, 0 is written instead of dividing by
                // zero.
                for (int k = 0; k < 3; ++k)
                    d[k] = static_cast<std::uint8_t>(outA > 0 ? (p[k] * a + d[k] * b * (1 - a)) / outA + 0.5f : 0);
                d[3] = static_cast<std::uint8_t>(outA * 255 + 0.5f);
            }
        }
    };
    if (outline) {
        copy(outline, 0, 0, false);
        // The outline extends the glyphs to the left and top as well, so the fill moves right and
        // down by its width to sit centred.
        copy(fillSurface, style.outlineWidth, style.outlineWidth, true);
        SDL_FreeSurface(outline);
    } else {
        copy(fillSurface, 0, 0, false);
    }
    SDL_FreeSurface(fillSurface);
    return true;
}

}  // namespace engine
