// The game's entry point, on the persistent object "Main" of the boot scene. When the object is
// created it brings the persistent managers up in a fixed order (each step reads what the one
// before it built); when it first runs it fixes the frame rate, prepares the level manager,
// starts the platform SDK without waiting for it and launches the saved level with its music.
// The launch shows the loading cover at once; the menu's and the sign-in's files and pictures
// are then read over the next frames behind it, a few a frame, and the menu is shown once they
// are in (the level load waits at its cover until then). Every frame it ticks the game's
// Scheduler and, in frames with time to spare (no level being built or played), reads one more
// view file or picture ahead of its first showing; on quit and on every pause or resume it
// makes the save durable.
#pragma once

#include "game/core/SceneSingleton.h"
#include "game/core/StateMachine.h"

#include <cstddef>

class Main : public SceneSingleton<Main> {
public:
    /// Not driven: the level manager, the level controller and the screens carry the flow.
    Assets::Script::Common::StateMachine::StateMachine StateMachine;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool isPaused) override;

    /// Starts the SDK; on success logs in and readies the ad manager.
    void InitSdk();
    void Login();
    /// Launches the saved level and starts the music "bgm"; the menu follows once its views are
    /// read (Booting).
    void LaunchGame();
    /// True from the launch until the menu is shown: its views are still being read.
    [[nodiscard]] bool Booting() const { return _booting; }

    /// Pictures decoded per frame while the boot reads the menu's views: about 24 M
    /// instructions of decoding, and three frames for the menu's and the sign-in's pictures.
    static constexpr std::size_t kBootPixelsPerFrame = 168 * 1024;

private:
    static void ConnectManagers();

    bool _booting = false;
};
