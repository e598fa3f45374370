// Prefabs, scenes and the project settings, compiled by the engine's loaders against every
// component type the game registers.
#include "FuzzSupport.h"

#include "engine/core/Application.h"

#include "engine/resources/Prefab.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/scene/SceneAsset.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    // Loading checks tags and layers against the running world, as in the game.
    static engine::Application application;
    // The shipped tags and layers, read before the loader moves to the scratch folder.
    fuzz::UseShippedAssets();
    (void)engine::LoadProjectSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text = fuzz::Text(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            fuzz::PutAsset("Prefabs/Fuzz.json", text);
            (void)engine::Resources::Load<engine::Prefab>("Prefabs/Fuzz");
            break;
        case 1:
            fuzz::PutAsset("Scenes/Fuzz.json", text);
            (void)engine::Resources::Load<engine::SceneAsset>("Scenes/Fuzz");
            break;
        default:
            fuzz::PutAsset("ProjectSettings.json", text);
            (void)engine::LoadProjectSettings();
            break;
    }
    return 0;
}
