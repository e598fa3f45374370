// Sprites are decoded on load into tightly packed RGBA rows, so neither the renderer nor the
// tests need a video subsystem or SDL surfaces.
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>

namespace engine {

namespace {

std::shared_ptr<Asset> LoadSprite(const AssetFile& file) {
    std::vector<std::uint8_t> bytes;
    if (!file.ReadBytes(bytes)) return nullptr;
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
    return sprite;
}

const AssetTypeRegistration<Sprite> kSprites{"sprite", {".png", ".jpg"}, &LoadSprite};

}  // namespace

}  // namespace engine
