// Sound clips keep their encoded bytes: the audio backend decodes them when first played, so a
// headless run never decodes anything.
#include "engine/resources/AssetLoaders.h"

#include "engine/audio/AudioClip.h"

#include <filesystem>

namespace engine {

namespace {

std::shared_ptr<Asset> LoadAudioClip(const AssetFile& file) {
    auto clip = std::make_shared<AudioClip>();
    if (!file.ReadBytes(clip->bytes)) return nullptr;
    clip->name = std::filesystem::path(file.path).filename().string();
    return clip;
}

}  // namespace

void RegisterSoundClipAssets() { Resources::RegisterType<AudioClip>("sound clip", {".ogg", ".wav", ".mp3"}, &LoadAudioClip); }

}  // namespace engine
