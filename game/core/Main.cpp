#include "game/core/Main.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/TypeRegistry.h"
#include "game/ads/GameADManager.h"
#include "game/audio/SoundManager.h"
#include "game/config/ConfigManger.h"
#include "game/config/ScriptConfigManager.h"
#include "game/core/DontDestroy.h"
#include "game/core/Scheduler.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/LoadLevelScene.h"
#include "game/level/MoveInput.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/SkinManager.h"
#include "game/screens/FlyCoinUI.h"
#include "game/ui/HintManager.h"
#include "game/sdk/KivoSdk.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISound.h"
#include "game/ui/ViewPreloader.h"

#include <any>
#include <cstdint>
#include <string>

// The boot scene marks its persistent roots with it; it has no fields of its own.

namespace {

// One per booted game: a new "Main" starts reading ahead from the beginning.
ViewPreloader& Preloader() {
    static ViewPreloader preloader;
    return preloader;
}

// What the boot shows over the level: read behind the loading cover before they are shown.
ViewPreloader& BootViews() {
    static ViewPreloader views;
    return views;
}

// A frame with time to spare: no level being built behind the loading cover, none being played.
bool SpareFrame() {
    if (!LoadLevelScene::Instance().Step().empty()) return false;
    const LevelController* level = LevelController::Instance();
    const MoveInput* input = level ? level->mMoveInput.Get() : nullptr;
    return !(input && input->IsLevelStart() && level->GameStatus() == Status::None);
}

}  // namespace

void Main::Awake() {
    // Replaces the base's registration on purpose: Instance() finds "Main" by searching the scene.
    ConnectManagers();
    Preloader() = ViewPreloader{};
    BootViews() = ViewPreloader({"MenuUI", "SignInUI"});
    Config::ConfigManger::Instance().Initialize();
    engine::Log::Info("Main: ConfigManger initialised");
    if (SoundManager* sound = SoundManager::Instance()) sound->Initialize();
    engine::Log::Info("Main: SoundManager initialised");
    UIManager::Instance().Initialize();
    engine::Log::Info("Main: UIManager initialised");
    PlayerData::Instance().Initialize();
    engine::Log::Info("Main: PlayerData initialised");
    SkinManager::Instance().Initialize();
    engine::Log::Info("Main: SkinManager initialised");
    ScriptConfigManager::Instance().Initialize();
    engine::Log::Info("Main: ScriptConfigManager initialised");
}

void Main::Start() {
    engine::Application::targetFrameRate = 60;
    // Must precede LaunchGame, which asks this same manager to start the level.
    LevelManager::Instance().Initialize();
    engine::Log::Info("Main: LevelManager initialised");
    InitSdk();
    LaunchGame();
}

void Main::Update() {
    // A save the disk refused is told to the player within a frame, whether or not more is written.
    engine::PlayerPrefs::Poll();
    Scheduler::Instance().Update();
    if (_booting) {
        // The frame that shows the menu builds its views and loads the level scene.
        if (BootViews().Done()) {
            _booting = false;
            LevelManager::Instance().ShowMenu();
        } else {
            BootViews().Step(kBootPixelsPerFrame);
        }
        return;
    }
    // The views' files and pictures, read ahead so that no view's first showing stalls a frame.
    if (!Preloader().Done() && SpareFrame()) Preloader().Step();
}

void Main::OnApplicationQuit() {
    engine::PlayerPrefs::Save();
    // The override replaces the base's quit handling, so it is called explicitly, once the save is
    // written.
    SceneSingleton::OnApplicationQuit();
}

// A mobile system may end a paused app without any quit call, so this can be the last chance to
// save.
void Main::OnApplicationPause(bool /*isPaused*/) { engine::PlayerPrefs::Save(); }

// The success callback holds a reference that can be tested instead of a bare this. The failure
// callback does nothing, so the game carries on without the login and ad set-up started here.
void Main::InitSdk() {
    // The platform may answer frames later; by then "Main" may be gone (the game is quitting).
    Kivo::KivoSdk::Instance().InitSdk(
        [self = engine::Ref<Main>(this)] {
            if (Main* main = self.Get()) main->Login();
            // Looked up apart from Main, so ads are readied even when Main is gone and whatever
            // the login's outcome.
            if (GameADManager* ads = GameADManager::Instance()) ads->Initialize();
        },
        [](const std::string&) {});
}

// Both outcomes are just logged; neither changes the game's flow.
void Main::Login() {
    Kivo::KivoSdk::Instance().Login([] { engine::Log::Info("登录成功"); },
                                    [](const std::string&) { engine::Log::Info("登录失败"); });
}

void Main::LaunchGame() {
    // The boot's first frame shows the cover and nothing more: the menu's views alone take many
    // frames' worth of reading.
    _booting = true;
    LevelManager::Instance().LoadCurrentLevel();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic("bgm");
}

void Main::ConnectManagers() {
    PlayerData::Links playerLinks;
    playerLinks.CurrentLevelID = [] { return LevelManager::Instance().LevelID.GetValue(); };
    playerLinks.ShowHint = [](std::string_view text) { HintManager::Instance().ShowHint(text); };
    playerLinks.ShowReward = [](std::uint32_t skinId) {
        UIManager::Instance().ShowGameUI("RewardUI", {std::any(skinId)});
    };
    PlayerData::Instance().SetLinks(std::move(playerLinks));
    FlyCoinUI::ListenForPickedCoins();

    SkinManager::Links skinLinks;
    skinLinks.ChangeRoleSkin = [] { LevelManager::Instance().ChangeRoleSkin(); };
    SkinManager::Instance().SetLinks(std::move(skinLinks));

    HintManager::Instance().TellSaveFailures();

    // Buttons and other widgets click through the sound manager's one-shot player.
    UISound::SetPlayer([](std::string_view sound, int priority) {
        if (SoundManager* manager = SoundManager::Instance()) manager->PlayOneShot(sound, priority);
    });
}
