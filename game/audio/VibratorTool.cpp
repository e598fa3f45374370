#include "game/audio/VibratorTool.h"

#include "game/audio/VibratorActivity.h"

#include <string>

namespace {
// Half strength: a short tick that marks a gate without drowning the next one.
constexpr std::int32_t kPulseStrength = 5;
}  // namespace

void VibratorTool::Awake() {
    SceneSingleton::Awake();
    LoadVibatorState();
    IniAnroid();
    _needVivrate = 0;
}

void VibratorTool::Update() {
    if (_needVivrate <= 0) return;
    // The plug-in is called on the window's first frame; later requests wait for its end.
    if (_needVivrate == _vibrateInterval) SetVibrator();
    --_needVivrate;
}

void VibratorTool::StartVibrator() {
    if (VibrateState() && _needVivrate <= 0) _needVivrate = _vibrateInterval;
}

void VibratorTool::SetVibatorState(bool state) { _vibrateState.SetValue(state); }

void VibratorTool::LoadVibatorState() {
    _vibrateState = Extend::PlayerPrefsValues::PrefsBool(std::string(key_VibatorState), true);
}

void VibratorTool::IniAnroid() {
    if (jo) return;
    jo = VibratorActivity::getInstance("Main");
}

void VibratorTool::SetVibrator() {
    IniAnroid();
    jo->StartShock(_time, kPulseStrength);
}
