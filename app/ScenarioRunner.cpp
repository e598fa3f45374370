/*
 * Plays the script as a state machine driven once per frame. The hook set by Attach calls
 * BeforeFrame, which gives the current command to Run; the result is true when the command is
 * finished and false when it needs another frame or has failed. _step, _startTime and
 * _startGameTime restart with each command, while _released is shared by dragging and steering.
 * The first failure ends the run for good. ApplyPrefs stands apart and has to be called before the
 * game boots.
 */
#include "app/ScenarioRunner.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/GlRenderer.h"
#include "engine/ui/Text.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/SkinPackJD.h"
#include "game/ui/UIManager.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace app {

namespace {

// A screenshot that has not been written after this long will not be.
constexpr float kScreenshotTimeout = 10;

std::string Quoted(std::string_view text) { return fmt::format("\"{}\"", text); }

// The type is named so that a message can tell int 5 from string "5". std::get throws on any other
// alternative, so a new type in PrefValue needs its own branch.
std::string SavedValue(const engine::PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) return fmt::format("int {}", *i);
    if (const float* f = std::get_if<float>(&value)) return fmt::format("float {}", *f);
    return fmt::format("string {}", Quoted(std::get<std::string>(value)));
}

// The saved type decides how the expected text is read, and all of the text must parse as that
// type: "5.0" does not match a saved int 5.
bool SameValue(const engine::PrefValue& saved, std::string_view expected) {
    if (const int* i = std::get_if<int>(&saved)) {
        int wanted = 0;
        const auto [end, ec] = std::from_chars(expected.data(), expected.data() + expected.size(), wanted);
        return ec == std::errc() && end == expected.data() + expected.size() && wanted == *i;
    }
    if (const float* f = std::get_if<float>(&saved)) {
        float wanted = 0;
        const auto [end, ec] = std::from_chars(expected.data(), expected.data() + expected.size(), wanted);
        // The tolerance is 0.0001 for expected values up to 1 in size and grows with them beyond
        // that: for 2000 it is 0.2, so a saved 2000.1 passes.
        return ec == std::errc() && end == expected.data() + expected.size() &&
               std::abs(wanted - *f) <= 1e-4f * std::max(1.0f, std::abs(wanted));
    }
    return std::get<std::string>(saved) == expected;
}

}  // namespace

ScenarioRunner::ScenarioRunner(Scenario scenario, engine::GlRenderer* gl) : _scenario(std::move(scenario)), _gl(gl) {}

void ScenarioRunner::ApplyPrefs(const Scenario& scenario) {
    for (const ScenarioCommand& pref : scenario.prefs) {
        switch (pref.type) {
            case PrefType::Int: engine::PlayerPrefs::SetInt(pref.target, pref.number); break;
            case PrefType::Float: engine::PlayerPrefs::SetFloat(pref.target, pref.amount); break;
            case PrefType::String: engine::PlayerPrefs::SetString(pref.target, pref.value); break;
        }
    }
}

// The lambda holds this, so the runner must stay at its address for as long as the application can
// call the hook. An earlier hook is kept and runs first.
void ScenarioRunner::Attach(engine::Application& application) {
    application.beforeFrame = [this, previous = application.beforeFrame] {
        if (previous) previous();
        BeforeFrame();
    };
}

int ScenarioRunner::CurrentLine() const {
    return _index < _scenario.commands.size() ? _scenario.commands[_index].line : 0;
}

float ScenarioRunner::Elapsed() const { return engine::Time::unscaledTime - _startTime; }

void ScenarioRunner::BeforeFrame() {
    if (_failed || _done) return;
    // Taken before the first command acts, so that a first relative expect-coins counts from the
    // start of the script.
    if (_index == 0 && !_started) _coinsMark = PlayerData::Instance().Gold.GetValue();
    // Commands that finish at once share a frame: an expect-view that holds, followed by a tap,
    // presses in the same call. An empty script skips the loop and passes on the first frame.
    while (_index < _scenario.commands.size()) {
        const ScenarioCommand& command = _scenario.commands[_index];
        if (!_started) {
            _started = true;
            _step = 0;
            _startTime = engine::Time::unscaledTime;
            _startGameTime = engine::Time::time;
        }
        const bool done = Run(command);
        // Raised after Run, so a handler sees _step 0 on its first call only and does its setup
        // there.
        ++_step;
        if (_failed || !done) return;
        ++_index;
        _started = false;
    }
    _done = true;
    engine::Log::Info("scenario {}: all {} commands passed", _scenario.name, _scenario.commands.size());
    if (quitWhenDone) engine::Application::Quit();
}

// Returns false so that a handler can end with it directly. _index stays on the failing command,
// which lets CurrentLine still give its line.
bool ScenarioRunner::Fail(const ScenarioCommand& command, const std::string& found) {
    _failed = true;
    _failure = fmt::format("{}:{}: {}: {}", _scenario.name, command.line, command.source, found);
    _tap = UITap{};
    _steer.Release();
    engine::Log::Error("scenario {}", _failure);
    if (quitWhenDone) engine::Application::Quit();
    return false;
}

bool ScenarioRunner::Run(const ScenarioCommand& command) {
    switch (command.op) {
        case ScenarioOp::Tap: return Tap(command);
        case ScenarioOp::Drag: return Drag(command);
        // The small margin absorbs rounding in summed frame times: wait 0.5 is over at 0.49995. A
        // wait of 0 ends on the frame it starts.
        case ScenarioOp::Wait: return engine::Time::time - _startGameTime + 1e-4f >= command.seconds;
        case ScenarioOp::AutoSteer: return Steer(command);
        case ScenarioOp::WaitView: return WaitForView(command, true);
        case ScenarioOp::WaitGone: return WaitForView(command, false);
        case ScenarioOp::ExpectView: {
            // Checked once, with no waiting: a view that takes some frames to open needs a
            // wait-view before this.
            const bool shown = UIManager::Instance().IsTheUIShowing(command.target);
            if (shown == command.shown) return true;
            return Fail(command, fmt::format("{} is {}", command.target, shown ? "shown" : "hidden"));
        }
        case ScenarioOp::ExpectText: return ExpectText(command);
        case ScenarioOp::ExpectPref: return ExpectPref(command);
        case ScenarioOp::ExpectCoins: return ExpectCoins(command);
        case ScenarioOp::ExpectEquipped: return ExpectEquipped(command);
        case ScenarioOp::SetPref: return true;  // applied before boot
        case ScenarioOp::Screenshot: return Screenshot(command);
    }
    return true;
}

bool ScenarioRunner::Tap(const ScenarioCommand& command) {
    if (_step == 0) {
        std::string error;
        if (!_tap.Press(command.target, error)) return Fail(command, error);
        return false;
    }
    // Press has used the first frame; each later one advances the tap. Step is true while the tap
    // is under way, the opposite of what Run returns, hence the negation.
    return !_tap.Step();
}

bool ScenarioRunner::Drag(const ScenarioCommand& command) {
    const float width = static_cast<float>(engine::Input::screenWidth);
    // On a screen 1000 wide, DX 200 goes from 500 to 700, and a negative DX goes left. The end is
    // not clamped to the screen.
    const float startX = width / 2, endX = startX + command.amount;
    if (_step == 0) {
        // Where a thumb rests to steer: the lower middle of the screen, clear of the HUD's top bar.
        _finger = {startX, static_cast<float>(engine::Input::screenHeight) * 0.3f};
        _released = false;
        engine::Input::SetPointer(0, true, _finger);
        return false;
    }
    // The frame of the release has run: a tap that follows is not merged into it.
    if (_released) return true;
    // The parser refuses a drag of 0 seconds, so a parsed script never divides by zero here. In
    // that example, 0.25 s of 0.5 s gives 0.5 and x = 600.
    const float progress = std::min(Elapsed() / command.seconds, 1.0f);
    // The release waits for a frame after the finger reached endX, so even when one slow frame
    // uses up the whole time, the move comes before the lift. The progress test keeps a drag of 0
    // pixels held for its full time.
    if (progress < 1 || _finger.x != endX) {
        // At the end endX is assigned, not computed, because the test above compares floats for
        // equality.
        _finger.x = progress < 1 ? startX + command.amount * progress : endX;
        engine::Input::SetPointer(0, true, _finger);
        return false;
    }
    engine::Input::SetPointer(0, false, _finger);
    _released = true;
    return false;
}

bool ScenarioRunner::Steer(const ScenarioCommand& command) {
    LevelController* level = LevelController::Instance();
    if (!level) return Fail(command, "no level is loaded");
    if (_step == 0) {
        _steer.Reset();
        _released = false;
    }
    // Tested before the timeout, so a result that arrives on the last frame still counts. A level
    // that already has a result when the command starts passes on the next frame without being
    // steered.
    if (level->GameStatus() != Status::None) {
        if (_released) return true;
        // One frame for the lifted finger before the next command.
        _steer.Release();
        _released = true;
        return false;
    }
    if (Elapsed() > command.seconds)
        return Fail(command, fmt::format("level {} has no result after {:g} s", LevelManager::Instance().LevelID.GetValue(),
                                         command.seconds));
    _steer.Steer(*level);
    return false;
}

bool ScenarioRunner::WaitForView(const ScenarioCommand& command, bool shown) {
    // A view already in the wanted state costs no frame, and a change seen on the frame of the
    // timeout still passes.
    if (UIManager::Instance().IsTheUIShowing(command.target) == shown) return true;
    if (Elapsed() < command.seconds) return false;
    return Fail(command, fmt::format("{} still {} after {:g} s", command.target, shown ? "not shown" : "shown",
                                     command.seconds));
}

bool ScenarioRunner::ExpectText(const ScenarioCommand& command) {
    std::string error;
    engine::GameObject* node = FindViewNode(command.target, error);
    if (!node) return Fail(command, error);
    const auto* label = node->GetComponent<engine::ui::Text>();
    if (!label) return Fail(command, fmt::format("{} has no text label", command.target));
    if (label->text() == command.value) return true;
    return Fail(command, fmt::format("expected {}, found {}", Quoted(command.value), Quoted(label->text())));
}

bool ScenarioRunner::ExpectCoins(const ScenarioCommand& command) {
    // In 64 bits: a change as large as the whole coin range must not wrap around.
    const std::int64_t coins = PlayerData::Instance().Gold.GetValue();
    const std::int64_t expected = command.relative ? std::int64_t{_coinsMark} + command.number : command.number;
    if (coins == expected) {
        // Each check that holds moves the mark, absolute ones too. From 100 coins, +50 holds at
        // 150, and a second +50 then needs 200.
        _coinsMark = static_cast<int>(coins);
        return true;
    }
    if (!command.relative) return Fail(command, fmt::format("expected {} coins, found {}", expected, coins));
    return Fail(command, fmt::format("expected {:+d} coins ({} from {}), found {:+d} ({})", command.number, expected, _coinsMark,
                                     coins - _coinsMark, coins));
}

bool ScenarioRunner::ExpectPref(const ScenarioCommand& command) {
    const std::optional<engine::PrefValue> saved = engine::PlayerPrefs::Backend().Get(command.target);
    // A missing key fails even when the expected value is empty; it does not equal a saved empty
    // string.
    if (!saved) return Fail(command, fmt::format("expected {}, found no saved value", Quoted(command.value)));
    if (SameValue(*saved, command.value)) return true;
    return Fail(command, fmt::format("expected {}, found {}", Quoted(command.value), SavedValue(*saved)));
}

bool ScenarioRunner::ExpectEquipped(const ScenarioCommand& command) {
    // The save, not the memory: what the next start of the game will read.
    const std::optional<engine::PrefValue> saved = engine::PlayerPrefs::Backend().Get("key_skin");
    // A record saved as another type gives null too, and so the same message as a missing one.
    const std::string* text = saved ? std::get_if<std::string>(&*saved) : nullptr;
    if (!text) return Fail(command, "no saved skin record");
    std::string error;
    const std::optional<SkinPackJD> pack = SkinPackJDExtension::FromJson(*text, error);
    if (!pack) return Fail(command, fmt::format("an unreadable skin record: {}", error));
    const auto id = static_cast<std::uint32_t>(command.number);
    // The item may be in any of the three maps and under any key; only the mapped value is
    // compared. Listing pointers avoids copying the maps.
    for (const auto* equip : {&pack->WeaponEquip, &pack->SkinEquip, &pack->SpecialEquip})
        for (const auto& [number, item] : *equip)
            if (item == id) return true;
    return Fail(command, fmt::format("item {} is not equipped; the record is {}", id, *text));
}

bool ScenarioRunner::Screenshot(const ScenarioCommand& command) {
    // Counts as done, so a script with screenshots can also run without a renderer.
    if (!_gl) {
        engine::Log::Warning("scenario {}:{}: no renderer in this run; {} is not written", _scenario.name, command.line,
                             command.target);
        return true;
    }
    if (_step == 0) {
        _gl->RequestScreenshot(command.target);
        return false;
    }
    // Later commands are held back until the request is no longer pending, so they cannot change
    // the scene before then.
    if (!_gl->screenshotPending()) return true;
    if (Elapsed() < kScreenshotTimeout) return false;
    return Fail(command, fmt::format("the screenshot was not written within {:g} s", kScreenshotTimeout));
}

}  // namespace app
