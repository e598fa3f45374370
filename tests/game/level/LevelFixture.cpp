/*
 * Builds the scene for every LevelTest and takes it down again. SetUp writes a temporary asset
 * folder, points the engine's global state at it, initialises the process-wide managers and then
 * wires the scene's components by hand. TearDown undoes the global part, because resources,
 * preferences, input and the time scale outlive the application object. Tests move time on with
 * Frame, or with Run, which repeats it.
 */
#include "LevelFixture.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/resources/Resources.h"
#include "game/config/ConfigManger.h"
#include "game/config/ScriptConfigManager.h"
#include "game/core/Scheduler.h"
#include "game/crowd/RoleBornManager.h"
#include "game/crowd/WeaponSoundUnit.h"
#include "game/enemies/EnemyRoleManager.h"
#include "game/level/CameraFollow.h"
#include "game/level/ForwardMovement.h"
#include "game/level/LevelController.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelManager.h"
#include "game/level/MoveControl.h"
#include "game/level/MoveInput.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/SkinManager.h"
#include "game/ui/UIManager.h"

#include <fstream>

namespace fs = std::filesystem;

namespace {

// An output stream does not create folders, so the parents are made first. The stream is a
// temporary and closes at the end of its statement, so the text is on disk when the function
// returns.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

/// The game's assets, with the road segments replaced by empty stand-ins and a plain zombie.
fs::path StandInAssets() {
    const fs::path real = CROWDRUNNER_ASSET_DIR;
    // The process id keeps test processes that run side by side out of each other's folders. What
    // an earlier process with the same id left behind is removed first.
    const fs::path dir = fs::temp_directory_path() / fmt::format("level_test_assets_{}", ::getpid());
    fs::remove_all(dir);
    fs::create_directories(dir / "Prefabs");
    // Everything but Prefabs is linked rather than copied. Prefabs has to be a real folder,
    // because two of its subfolders are replaced below.
    for (const auto& entry : fs::directory_iterator(real))
        if (entry.path().filename() != "Prefabs") fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
    // Level and Enemy are not linked: the writes below would otherwise go through the link into
    // the game's own assets.
    if (fs::exists(real / "Prefabs"))
        for (const auto& entry : fs::directory_iterator(real / "Prefabs"))
            if (entry.path().filename() != "Level" && entry.path().filename() != "Enemy")
                fs::create_directory_symlink(entry.path(), dir / "Prefabs" / entry.path().filename());
    Write(dir / "Prefabs/Level/Empty.json", R"({"name": "Empty"})");
    Write(dir / "Prefabs/Level/First.json", R"({"name": "First"})");
    // Three folders of eight make 24 segments, Easy1 to Hard8. Doubled braces in the format string
    // come out as single ones, so the first file holds {"name": "Easy1"}.
    for (const char* folder : {"Easy", "Medium", "Hard"})
        for (int i = 1; i <= 8; ++i)
            Write(dir / "Prefabs/Level" / fmt::format("{}{}.json", folder, i), fmt::format(R"({{"name": "{}{}"}})", folder, i));
    Write(dir / "Prefabs/Enemy/Zombie.json", R"({"name": "Zombie", "tag": "Enemy", "components": [{"type": "Zombie"}]})");
    return dir;
}

}  // namespace

void LevelTest::SetUp() {
    root = StandInAssets();
    engine::Resources::SetRoot(root);
    // The empty store has to be in place before the managers initialise, since PlayerData reads
    // its saved values at that point.
    engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    engine::Input::Reset();
    app = std::make_unique<engine::Application>();
    // A failed assertion returns from SetUp, and the test body is then skipped instead of running
    // on null pointers.
    ASSERT_TRUE(engine::LoadProjectSettings());
    engine::GameObject::Create("Main");
    Config::ConfigManger::Instance().Initialize();
    PlayerData::Instance().Initialize();
    SkinManager::Instance().Initialize();
    ScriptConfigManager::Instance().Initialize();
    LevelManager::Instance().Initialize();
    // Views are process-wide: a settlement shown by the previous test is closed first.
    for (const std::string& view : std::vector<std::string>(UIManager::Instance().ShowingViews())) UIManager::Instance().CloseGameUI(view);

    rig = engine::GameObject::Create("PlayerRig")->transform();
    // The anchor is a child of the rig: steering shifts the anchor sideways in local space while
    // ForwardMovement carries the whole rig, so the two do not overwrite each other.
    anchor = engine::GameObject::Create("CharParent", rig)->transform();
    crowd = rig->gameObject()->AddComponent<RoleBornManager>();
    crowd->CharParent = anchor;
    crowd->mWeaponSoundUnit = rig->gameObject()->AddComponent<WeaponSoundUnit>();

    engine::GameObject* steering = engine::GameObject::Create("Steering");
    control = steering->AddComponent<MoveControl>();
    control->mTargetTransform = anchor;
    input = steering->AddComponent<MoveInput>();

    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->transform()->SetPosition({0, 12, -11});
    camera = cameraObject->AddComponent<CameraFollow>();
    camera->OnSetTarget(anchor);

    engine::GameObject* zombieObject = engine::GameObject::Create("EnemyRoleManager");
    zombies = zombieObject->AddComponent<EnemyRoleManager>();
    zombies->SourceZombieObj = {engine::Resources::Load<engine::Prefab>("Prefabs/Enemy/Zombie")};

    engine::GameObject* levelObject = engine::GameObject::Create("Level");
    forward = levelObject->AddComponent<ForwardMovement>();
    forward->SetTarget(rig);
    level = levelObject->AddComponent<LevelController>();
    // No frame runs during SetUp, so all these references are filled before the components are
    // first updated.
    level->mMoveInput = input;
    level->mMoveControl = control;
    level->mForwardMovement = forward;
    level->mCameraFollow = camera;
    level->mRoleBornManager = crowd;

    finish = engine::GameObject::Create("FinishTarget")->transform();
    generator = levelObject->AddComponent<LevelGenerator>();
    generator->mParentTran = engine::GameObject::Create("Segments")->transform();
    generator->FinishTarget = finish;
}

void LevelTest::TearDown() {
    // The scene goes first, while its asset folder and preference store still exist.
    app.reset();
    engine::Input::Reset();
    // A test that pauses the game would otherwise leave time standing still for the next one.
    engine::Time::timeScale = 1;
    engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    engine::Resources::SetRoot(CROWDRUNNER_ASSET_DIR);
    std::error_code ignored;
    // Links are removed without following them, so the game's assets stay. With the error code, a
    // failed removal does not throw out of TearDown.
    fs::remove_all(root, ignored);
}

void LevelTest::Frame() {
    // The scheduler ticks before the engine, so what it releases is already in effect for the
    // components in the same frame.
    Scheduler::Instance().Update();
    app->Advance(1);
}

void LevelTest::Run(float seconds) {
    // Adding a half rounds to the nearest frame: 1.9 s gives 114 even if the float product falls
    // slightly under it, where plain truncation would lose a frame.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) Frame();
}
