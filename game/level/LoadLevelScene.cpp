#include "game/level/LoadLevelScene.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Main.h"
#include "game/level/LevelGenerator.h"
#include "game/ui/HintManager.h"

#include <memory>
#include <utility>

void LoadLevelScene::LoadLevelAsync(int index, Action CallBack) {
    Main* main = Main::Instance();
    if (!main) {
        engine::Log::Error("LoadLevelScene: no \"Main\" object to load level {} on", index);
        return;
    }
    main->StartRoutine(LoadLevel(index, std::move(CallBack)));
}

engine::Routine LoadLevelScene::LoadLevel(int index, Action CallBack) {
    HintManager::Instance().ShowLoading();
    co_await engine::WaitForEndOfFrame{};
    // Behind the loading cover the save folds its journal into the file, a sync to disk that
    // no write made during play has to wait for.
    engine::PlayerPrefs::Save();
    const std::shared_ptr<engine::SceneLoadOperation> operation =
        engine::SceneManager::Current().LoadSceneAsync("Game", engine::LoadSceneMode::Single);
    while (operation && !operation->isDone()) co_await engine::NextFrame{};
    co_await engine::WaitForSeconds{0.1};
    engine::Resources::UnloadUnusedAssets();
    if (LevelGenerator* generator = LevelGenerator::Instance()) {
        generator->GeneratorScene(index, [CallBack] {
            if (CallBack) CallBack();
        });
    } else {
        engine::Log::Error("LoadLevelScene: the scene \"Game\" has no LevelGenerator; level {} is not built", index);
    }
    HintManager::Instance().CloseLoading();
}
