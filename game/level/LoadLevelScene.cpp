#include "game/level/LoadLevelScene.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Main.h"
#include "game/level/LevelController.h"
#include "game/level/LevelGenerator.h"
#include "game/ui/HintManager.h"

#include <algorithm>
#include <memory>
#include <utility>

// Without a "Main" object the request is dropped after the log entry and CallBack never runs.
void LoadLevelScene::LoadLevelAsync(int index, Action CallBack) {
    Main* main = Main::Instance();
    if (!main) {
        engine::Log::Error("LoadLevelScene: no \"Main\" object to load level {} on", index);
        return;
    }
    main->StartRoutine(LoadLevel(index, std::move(CallBack)));
}

std::string_view LoadLevelScene::Step() const {
    if (_step != "building") return _step;
    if (const LevelGenerator* generator = LevelGenerator::Instance(); generator && !generator->BuildStep().empty())
        return generator->BuildStep();
    if (const LevelController* controller = LevelController::Instance(); controller && !controller->PreparationStep().empty())
        return controller->PreparationStep();
    return _step;
}

void LoadLevelScene::Keep(const std::shared_ptr<engine::Prefab>& segment) {
    if (std::find(_kept.begin(), _kept.end(), segment) == _kept.end()) _kept.push_back(segment);
}

engine::Routine LoadLevelScene::LoadLevel(int index, Action CallBack) {
    const unsigned load = ++_load;
    const auto superseded = [this, load] { return _load != load; };
    _step = "cover";
    HintManager::Instance().ShowLoading();
    co_await engine::WaitForEndOfFrame{};
    if (superseded()) co_return;
    // At boot the menu is shown before the level scene loads, as every later launch shows it.
    _step = "boot";
    for (const Main* main = Main::Instance(); main && main->Booting(); main = Main::Instance())
        co_await engine::NextFrame{};
    if (superseded()) co_return;
    // Behind the loading cover the save folds its journal into the file, a sync to disk that
    // no write made during play has to wait for.
    _step = "scene";
    engine::PlayerPrefs::Save();
    const std::shared_ptr<engine::SceneLoadOperation> operation =
        engine::SceneManager::Current().LoadSceneAsync("Game", engine::LoadSceneMode::Single);
    while (operation && !operation->isDone()) co_await engine::NextFrame{};
    _step = "settling";
    co_await engine::WaitForSeconds{0.1};
    if (superseded()) co_return;
    _step = "unused assets";
    engine::Resources::UnloadUnusedAssets();
    LevelGenerator* generator = LevelGenerator::Instance();
    if (!generator) {
        engine::Log::Error("LoadLevelScene: the scene \"Game\" has no LevelGenerator; level {} is not built", index);
        _step = {};
        HintManager::Instance().CloseLoading();
        co_return;
    }
    _step = "building";
    generator->GeneratorScene(index, [CallBack] {
        if (CallBack) CallBack();
    });
    // The cover stays until the road is built and the level is prepared for play. A level
    // scene replaced meanwhile (another load) ends this wait without a word.
    const auto built = [] {
        const LevelGenerator* current = LevelGenerator::Instance();
        const LevelController* controller = LevelController::Instance();
        return !current || (current->IsGenerated() && (!controller || controller->IsPrepared()));
    };
    while (!built() && !superseded()) co_await engine::NextFrame{};
    if (superseded()) co_return;
    _step = {};
    HintManager::Instance().CloseLoading();
}
