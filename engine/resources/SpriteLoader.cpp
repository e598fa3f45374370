// Sprites are decoded on load into tightly packed RGBA rows, so neither the renderer nor the
// tests need a video subsystem or SDL surfaces. A sprite meant for nine-slicing or with an
// off-centre pivot says so in a small file beside it, "NAME.sprite.json":
// {"border": [left, bottom, right, top], "pivot": [x, y]} (pixels; pivot in 0..1).
#include "engine/resources/AssetLoaders.h"

#include "engine/core/Log.h"
#include "engine/resources/JsonFile.h"
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// A texture side every GL 3.3 renderer we ship on takes; the game's own sprites stay below 1024.
constexpr std::uint32_t kMaxSpriteSide = 8192;

std::uint32_t BigEndian(const std::uint8_t* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
    return value;
}

/// The width and height a PNG or JPEG file declares, read from its header without decoding;
/// false when the header is not one of those (the decoder then has its say).
bool DeclaredSize(const std::vector<std::uint8_t>& bytes, std::uint32_t& width, std::uint32_t& height) {
    static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() >= 24 && std::memcmp(bytes.data(), kPng, 8) == 0 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        width = BigEndian(bytes.data() + 16, 4);
        height = BigEndian(bytes.data() + 20, 4);
        return true;
    }
    if (bytes.size() < 4 || bytes[0] != 0xff || bytes[1] != 0xd8) return false;
    // JPEG: walk the marker segments to the first start-of-frame, which holds the size.
    std::size_t at = 2;
    while (at + 9 <= bytes.size() && bytes[at] == 0xff) {
        const std::uint8_t marker = bytes[at + 1];
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            height = BigEndian(bytes.data() + at + 5, 2);
            width = BigEndian(bytes.data() + at + 7, 2);
            return true;
        }
        at += 2 + BigEndian(bytes.data() + at + 2, 2);
    }
    return false;
}

bool ReadNumbers(const Json& value, float* out, std::size_t count) {
    if (!value.is_array() || value.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!detail::FloatOf(value[i], out[i])) return false;
    }
    return true;
}

// Problems here never fail the sprite: each setting that is missing or malformed leaves that field
// at its default.
void ReadSpriteSettings(const AssetFile& file, Sprite& sprite) {
    std::filesystem::path settingsFile = file.file;
    // Swaps the image's extension, so "coin.png" looks for "coin.sprite.json".
    settingsFile.replace_extension(".sprite.json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(settingsFile, ec)) return;
    std::ifstream in(settingsFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string name = file.path + ".sprite.json";
    Json json;
    if (!ParseJson(text.str(), name, json)) return;
    if (json.contains("border")) {
        float b[4];
        if (ReadNumbers(json["border"], b, 4)) sprite.border = {b[0], b[1], b[2], b[3]};
        else Log::Error("{}: border: expected [left, bottom, right, top] in pixels", name);
    }
    if (json.contains("pivot")) {
        float p[2];
        if (ReadNumbers(json["pivot"], p, 2)) sprite.pivot = {p[0], p[1]};
        else Log::Error("{}: pivot: expected [x, y]", name);
    }
}

std::shared_ptr<Asset> LoadSprite(const AssetFile& file) {
    std::vector<std::uint8_t> bytes;
    if (!file.ReadBytes(bytes)) return nullptr;
    // Decoding a header that claims a huge picture would stall start-up for nothing.
    if (std::uint32_t width = 0, height = 0; DeclaredSize(bytes, width, height) &&
                                              (width > kMaxSpriteSide || height > kMaxSpriteSide)) {
        Log::Error("Resources: the image \"{}\" is {}x{} pixels; sprites may be at most {} on a side", file.name, width,
                   height, kMaxSpriteSide);
        return nullptr;
    }
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::Error("Resources: the image \"{}\" is too large a file to decode", file.name);
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!decoded) {
        Log::Error("Resources: cannot decode the image \"{}\": {}", file.name, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        Log::Error("Resources: cannot convert the image \"{}\" to RGBA: {}", file.name, SDL_GetError());
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::filesystem::path(file.path).filename().string();
    sprite->width = rgba->w;
    sprite->height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    sprite->pixels.resize(row * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(sprite->pixels.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    ReadSpriteSettings(file, *sprite);
    return sprite;
}

}  // namespace

void RegisterSpriteAssets() { Resources::RegisterType<Sprite>("sprite", {".png", ".jpg"}, &LoadSprite); }

}  // namespace engine
