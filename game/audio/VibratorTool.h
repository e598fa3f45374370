// Turns the game's pulse requests (a gate passed, the settings' test) into calls of the
// vibration plug-in, at most one pulse per 10 frames, and keeps the player's vibration switch.
#pragma once

#include "game/core/SceneSingleton.h"
#include "game/persistence/PrefsBool.h"

#include <cstdint>
#include <string>
#include <string_view>

class VibratorActivity;

class VibratorTool : public SceneSingleton<VibratorTool> {
public:
    static constexpr std::string_view key_VibatorState = "key_VibatorState";

    void Awake() override;
    void Update() override;

    /// Asks for one pulse. Dropped while vibration is off or a pulse window is running.
    void StartVibrator();
    /// Switches vibration on or off and saves the switch; a running window runs out.
    void SetVibatorState(bool state);
    [[nodiscard]] bool VibrateState() const { return _vibrateState.GetValue(); }

    /// Reads the saved switch again (on when never saved).
    void LoadVibatorState();
    void IniAnroid();
    void SetVibrator();

private:
    static constexpr std::int32_t _vibrateInterval = 10;

    // The switch writes itself through on every change.
    Extend::PlayerPrefsValues::PrefsBool _vibrateState{std::string(key_VibatorState), true};
    std::int32_t _needVivrate = 0;  // frames left in the current pulse window; 0 is idle
    std::int64_t _time = 60;        // pulse length handed to the plug-in, in milliseconds
    VibratorActivity* jo = nullptr;
};
