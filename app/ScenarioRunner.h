// Plays a parsed scenario against the running game, one command after another, before each
// frame reads its input: taps and drags go through engine::Input like a finger, waits count
// game time, expectations read the views, the save and the player's coins. The first failed
// expectation or timeout logs the line, the expectation and what was found, and quits.
#pragma once

#include "app/AutoSteer.h"
#include "app/Scenario.h"
#include "app/UITap.h"

#include <string>

namespace engine {
class Application;
class GlRenderer;
}

namespace app {

class ScenarioRunner {
public:
    /// `gl` takes the screenshots; without one they are skipped with a warning.
    ScenarioRunner(Scenario scenario, engine::GlRenderer* gl);

    /// Writes the script's set-pref values to the save; run before the game boots.
    static void ApplyPrefs(const Scenario& scenario);

    /// Runs the script before every frame of `application`, then asks it to quit.
    void Attach(engine::Application& application);
    void BeforeFrame();

    /// Every command ran and held.
    [[nodiscard]] bool Passed() const { return _done; }
    [[nodiscard]] bool Failed() const { return _failed; }
    /// The message of the failure; empty while none.
    [[nodiscard]] const std::string& Failure() const { return _failure; }
    /// The line of the command running now (0 when done).
    [[nodiscard]] int CurrentLine() const;

    /// Whether the end of the script, passed or failed, quits the application.
    bool quitWhenDone = true;

private:
    /// Runs the current command for this frame; true once it is done.
    bool Run(const ScenarioCommand& command);
    bool Fail(const ScenarioCommand& command, const std::string& found);
    bool Tap(const ScenarioCommand& command);
    bool Drag(const ScenarioCommand& command);
    bool Steer(const ScenarioCommand& command);
    bool WaitForView(const ScenarioCommand& command, bool shown);
    bool ExpectText(const ScenarioCommand& command);
    bool ExpectPref(const ScenarioCommand& command);
    bool ExpectCoins(const ScenarioCommand& command);
    bool ExpectEquipped(const ScenarioCommand& command);
    bool Screenshot(const ScenarioCommand& command);
    [[nodiscard]] float Elapsed() const;

    Scenario _scenario;
    engine::GlRenderer* _gl = nullptr;
    std::size_t _index = 0;
    bool _started = false;  // the current command has begun
    int _step = 0;          // frames the current command has run
    float _startTime = 0;   // unscaled: timeouts and drags run on real seconds
    float _startGameTime = 0;
    bool _done = false;  // every command ran and held
    bool _failed = false;
    std::string _failure;
    UITap _tap;
    AutoSteer _steer;
    engine::Vector2 _finger{0, 0};
    bool _released = false;  // the finger was lifted on the frame before
    int _coinsMark = 0;      // the coins a relative expect-coins counts from
};

}  // namespace app
