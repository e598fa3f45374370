/*
 * Turns sprites, render targets and texts into GL textures on demand. Sprite and target handles
 * are cached in the sprite's own `texture` pointer, texts in a map keyed by content and style. A
 * handle remembers the renderer's token: its destructor skips GL once the token is gone, and
 * another renderer's handle counts as absent. UiSprite and Text try the shared atlas first and
 * fall back to a separate texture, marked by page -1. Text stamps each entry with the frame, which
 * Trim reads to drop old ones.
 */
#include "engine/render/gl/GlTextures.h"

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine::gl {

struct SpriteTexture {
    /// A texture of its own, made when the scene first draws the sprite (0 until then).
    GLuint name = 0;
    /// Its room in the UI's atlas, made when a canvas first draws it; page -1 when it has none.
    AtlasPlace place;
    // True once the atlas has been tried, even in vain, so a sprite that found no room is not
    // packed again at every draw.
    bool placed = false;
    SpriteAtlas* atlas = nullptr;
    const ContextToken* owner = nullptr;
    std::weak_ptr<ContextToken> alive;
    ~SpriteTexture() {
        // `atlas` points into the renderer, so once the token has expired neither it nor the GL
        // name may be touched.
        if (alive.expired()) return;
        if (name) glDeleteTextures(1, &name);
        if (place.page >= 0) atlas->Release(place);
    }
};

namespace {

struct TargetTexture {
    GLuint framebuffer = 0, color = 0, depth = 0;
    const ContextToken* owner = nullptr;
    std::weak_ptr<ContextToken> alive;
    ~TargetTexture() {
        if (alive.expired()) return;
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &color);
        glDeleteRenderbuffers(1, &depth);
    }
};

constexpr std::uint64_t kTextKeepFrames = 300;

}  // namespace

// Leaves the new texture bound. Without `smooth` only level 0 exists, so the minifying filter must
// not ask for mipmaps, or GL would treat the texture as incomplete.
unsigned Textures::Upload(const Image& image, bool smooth) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
    return name;
}

Textures::Textures() {
    white_ = Upload({1, 1, {255, 255, 255, 255}}, false);
    Image dot{32, 32, {}};
    dot.rgba.resize(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Pixel centres map to -1..1 around the middle of the dot, so `a` falls from about 1
            // there to 0 at the rim and stays 0 in the corners.
            const float dx = (static_cast<float>(x) + 0.5f) / 16 - 1, dy = (static_cast<float>(y) + 0.5f) / 16 - 1;
            const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            std::uint8_t* p = &dot.rgba[static_cast<std::size_t>(y * 32 + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // Doubling keeps the inner half of the radius opaque: at distance 0.75, a = 0.25 gives
            // an alpha of 127. The colour stays white throughout, so filtering fades only the
            // alpha.
            p[3] = static_cast<std::uint8_t>(std::min(1.0f, a * 2) * 255);
        }
    dot_ = Upload(dot, true);
}

Textures::~Textures() {
    // A text in the atlas carries its page's texture name, which other entries share; only those
    // with page -1 own theirs.
    for (auto& [key, entry] : texts_)
        if (entry.place.page < 0) glDeleteTextures(1, &entry.texture);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &dot_);
}

unsigned Textures::Of(const Sprite* sprite) {
    if (sprite && sprite->renderTarget) {
        // The sprite's pointer is untyped, and `renderTarget` alone tells which struct it holds,
        // so that flag must be checked before either cast.
        const auto* target = static_cast<const TargetTexture*>(sprite->texture.get());
        return target && target->owner == token_.get() && !target->alive.expired() ? target->color : white_;
    }
    SpriteTexture* entry = Entry(sprite);
    if (!entry) return white_;
    // Made apart from any atlas room: a sprite drawn by both the scene and a canvas holds both.
    if (!entry->name) entry->name = Upload({sprite->width, sprite->height, sprite->pixels}, true);
    return entry->name;
}

SpriteTexture* Textures::Entry(const Sprite* sprite) {
    if (!sprite || sprite->renderTarget || sprite->width <= 0 || sprite->height <= 0 ||
        sprite->pixels.size() < static_cast<std::size_t>(sprite->width) * static_cast<std::size_t>(sprite->height) * 4)
        return nullptr;
    auto* existing = static_cast<SpriteTexture*>(sprite->texture.get());
    if (existing && existing->owner == token_.get() && !existing->alive.expired()) return existing;
    // Sprites are shared assets; the texture handle is the renderer's cache inside them.
    auto& slot = const_cast<std::shared_ptr<void>&>(sprite->texture);
    auto texture = std::make_shared<SpriteTexture>();
    texture->atlas = &sprites_;
    texture->owner = token_.get();
    texture->alive = token_;
    slot = texture;
    return texture.get();
}

AtlasPlace Textures::UiSprite(const Sprite* sprite) {
    if (!sprite) {
        if (!whitePlaced_) {
            // Set before the attempt, so a full atlas is not asked again; the separate white
            // texture then serves for good.
            whitePlaced_ = true;
            if (!sprites_.Add(1, 1, {255, 255, 255, 255}, whitePlace_)) whitePlace_ = {white_, {0, 0}, {1, 1}, -1};
        }
        return whitePlace_;
    }
    SpriteTexture* entry = sprite->renderTarget ? nullptr : Entry(sprite);
    if (!entry) return {Of(sprite), {0, 0}, {1, 1}, -1};
    if (!entry->placed) {
        entry->placed = true;
        // The result can be ignored: a failed Add leaves `place` untouched, so its page is still
        // -1 in the test below.
        sprites_.Add(sprite->width, sprite->height, sprite->pixels, entry->place);
    }
    if (entry->place.page >= 0) return entry->place;
    return {Of(sprite), {0, 0}, {1, 1}, -1};
}

unsigned Textures::Target(const Sprite& sprite) {
    if (!sprite.renderTarget) return 0;
    auto* existing = static_cast<TargetTexture*>(sprite.texture.get());
    if (existing && existing->owner == token_.get() && !existing->alive.expired()) return existing->framebuffer;
    auto target = std::make_shared<TargetTexture>();
    target->owner = token_.get();
    // Set before any GL object is made, so that the failure return below frees all three names
    // through the destructor.
    target->alive = token_;
    glGenTextures(1, &target->color);
    glBindTexture(GL_TEXTURE_2D, target->color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite.width, sprite.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &target->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target->depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, sprite.width, sprite.height);
    glGenFramebuffers(1, &target->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target->depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The default framebuffer is bound again here, and a cached target binds nothing, so the
    // caller has to bind the returned name itself.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Renderer: cannot draw into a {}x{} texture (framebuffer status 0x{:x})", sprite.width, sprite.height, status);
        return 0;
    }
    // The sprite is a shared asset; the framebuffer is the renderer's cache inside it.
    const_cast<std::shared_ptr<void>&>(sprite.texture) = target;
    return target->framebuffer;
}

const TextTexture& Textures::Text(std::string_view text, const TextStyle& style, int wrapWidth, std::uint64_t frame,
                                 Color fill) {
    // The text comes last, after a fixed number of fields, so a '|' inside it cannot make two keys
    // collide. Without an outline, the outline colour and fill are written as constants: texts
    // differing only in those share one entry, which relies on Rasterize giving the same pixels
    // for any fill then.
    key_.clear();
    const bool outlined = style.outlineWidth > 0;
    fmt::format_to(std::back_inserter(key_), "{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}", style.fontSize, style.bold, style.outlineWidth,
                   outlined ? style.outlineColor.r : 0.f, outlined ? style.outlineColor.g : 0.f,
                   outlined ? style.outlineColor.b : 0.f, outlined ? fill.r : 1.f, outlined ? fill.g : 1.f, outlined ? fill.b : 1.f,
                   static_cast<int>(AlignmentOf(style.alignment)), wrapWidth, text.size(), text);
    auto it = texts_.find(key_);
    if (it == texts_.end()) {
        TextTexture entry;
        if (FontLibrary::Default().Rasterize(text, style, wrapWidth, scratch_, fill)) {
            if (!atlas_.Add(scratch_, entry.place)) entry.place.texture = Upload(scratch_, false);
            entry.texture = entry.place.texture;
            entry.width = scratch_.width;
            entry.height = scratch_.height;
        }
        // A text that could not be rasterised is stored too, with texture 0, so it is not tried
        // again each frame. Map elements do not move on later inserts, so the returned reference
        // holds until Trim erases its entry.
        it = texts_.emplace(key_, entry).first;
    }
    it->second.lastUsedFrame = frame;
    return it->second;
}

// Sweeps every 120th frame only. A text last used at frame 10 goes at frame 360; one last used at
// 60 is exactly 300 old then, and stays until 480.
void Textures::Trim(std::uint64_t frame) {
    if (frame % 120 != 0) return;
    std::erase_if(texts_, [&](auto& entry) {
        // The subtraction is unsigned: a frame number lower than the stored one would wrap to a
        // huge age and drop the text.
        if (frame - entry.second.lastUsedFrame <= kTextKeepFrames) return false;
        if (entry.second.place.page >= 0) atlas_.Release(entry.second.place);
        else glDeleteTextures(1, &entry.second.texture);
        return true;
    });
}

}  // namespace engine::gl
