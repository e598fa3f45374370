// GPU textures of the GL backend: sprites uploaded on first use (the handle kept in the sprite,
// re-uploaded if another renderer made it), the framebuffers cameras draw render targets with
// (kept in their sprites the same way), and rasterised text cached by its content and style so
// a label costs an upload only when its text changes. The UI's sprites and every text share the
// pages of one atlas, so labels of different texts, and a canvas's pictures and texts, draw
// together.
#pragma once

#include "engine/render/DrawList2D.h"
#include "engine/render/Image.h"
#include "engine/render/gl/GlSpriteAtlas.h"
#include "engine/render/gl/GlTextAtlas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {
class Sprite;
}

namespace engine::gl {

/// Lives as long as the renderer; texture handles outliving it know not to touch GL.
struct ContextToken {};

/// What the renderer keeps inside a sprite: its own texture and its room in the UI's atlas.
struct SpriteTexture;

struct TextTexture {
    unsigned texture = 0;
    int width = 0, height = 0;
    /// Where the text lies in `texture` (the whole of it for a text outside the atlas).
    AtlasPlace place;
    std::uint64_t lastUsedFrame = 0;
};

class Textures {
public:
    static constexpr int kAtlasPageSize = 2048;
    static constexpr int kAtlasPages = 3;

    Textures();
    ~Textures();
    Textures(const Textures&) = delete;
    Textures& operator=(const Textures&) = delete;

    /// The texture of a sprite, uploaded on first use; the white texture for null or empty ones.
    /// A render target's sprite gives the colour texture of its framebuffer once it has one.
    unsigned Of(const Sprite* sprite);
    /// Where the UI draws a sprite from: its room in the UI's atlas (the atlas's white room for
    /// null, a plain colour), else the texture of `Of` with all of it.
    AtlasPlace UiSprite(const Sprite* sprite);
    /// The framebuffer (colour texture and depth buffer) a camera draws a render target's sprite
    /// with, made on first use; 0, with an error line, when GL cannot make it.
    unsigned Target(const Sprite& sprite);
    [[nodiscard]] unsigned white() const { return white_; }
    /// A round soft dot for particles.
    [[nodiscard]] unsigned dot() const { return dot_; }

    /// The texture of a text; null texture (0) when nothing can be drawn.
    const TextTexture& Text(std::string_view text, const TextStyle& style, int wrapWidth, std::uint64_t frame,
                            Color fill = Color::White());
    /// Frees text textures not used for a while; call once per frame.
    void Trim(std::uint64_t frame);
    [[nodiscard]] std::size_t textCount() const { return texts_.size(); }

    static unsigned Upload(const Image& image, bool smooth);

private:
    /// The renderer's entry in the sprite, made if it has none; null for a sprite without pixels.
    SpriteTexture* Entry(const Sprite* sprite);

    std::shared_ptr<ContextToken> token_ = std::make_shared<ContextToken>();
    unsigned white_ = 0, dot_ = 0;
    AtlasPages pages_{kAtlasPageSize, kAtlasPages, SpriteAtlas::kLevels};
    TextAtlas atlas_{pages_};
    SpriteAtlas sprites_{pages_};
    AtlasPlace whitePlace_;
    bool whitePlaced_ = false;
    std::unordered_map<std::string, TextTexture> texts_;
    std::string key_;  // reused, so a cache hit allocates nothing
    Image scratch_;
};

}  // namespace engine::gl
