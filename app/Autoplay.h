// The autoplay bot: plays levels from boot through the real level flow with a finger-drag
// steering policy that reads the road ahead, and prints one line per level and a summary.
// It stands where the player's taps would be (start the level, collect the settlement, next
// level or restart) and feeds its drags through engine::Input like a finger.
#pragma once

#include "app/CommandLine.h"
#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Application;
}

class LevelController;

namespace app {

/// One played level, as the bot reports it.
struct AutoplayLevel {
    int level = 0;
    bool won = false;
    float seconds = 0;
    int crowdPeak = 0;
    int coins = 0;
    int frames = 0;
};

class Autoplay {
public:
    /// Plays `levels` levels, then asks the application to quit.
    explicit Autoplay(int levels);

    /// Installs the bot before every frame of `application`.
    void Attach(engine::Application& application);
    /// One step of the bot, run before the frame reads input.
    void BeforeFrame();

    [[nodiscard]] bool Finished() const { return _phase == Phase::Done; }
    [[nodiscard]] const std::vector<AutoplayLevel>& Results() const { return _results; }
    /// The line printed for a level: "level 3: victory in 41.2 s, crowd peak 7, coins +230, frames 2472".
    [[nodiscard]] static std::string LevelLine(const AutoplayLevel& result);
    [[nodiscard]] std::string SummaryLine() const;

    /// Where the policy wants the crowd anchor (local x) given the road ahead of `level`.
    [[nodiscard]] static float ChooseLane(const LevelController& level);

    /// Bullets fly straight ahead, so only the part of a row in front of a block hits it: 0 when
    /// the row (a lone soldier counts a bullet's width) misses the block's inner width, else up
    /// to 1 as the row's middle comes to face the block's middle.
    [[nodiscard]] static float InLineOfFire(float blockLeft, float blockRight, float rowLeft, float rowRight);
    /// Whether fire of `perSecond` damage empties `hitPoints` with time to spare before a crowd
    /// at `speed` covers `distance`: shots need time to fly, and a miss needs time to swerve.
    [[nodiscard]] static bool BreaksInTime(float hitPoints, float perSecond, float distance, float speed);

    /// Where the lines go; unset: standard output.
    std::function<void(const std::string&)> Print;

private:
    enum class Phase { WaitLevel, Playing, Settling, Done };

    void WaitForLevel();
    void Play();
    void Settle();
    void Steer(const LevelController& level);
    void Release();
    void Emit(const std::string& line) const;

    int _levels = 0;
    Phase _phase = Phase::WaitLevel;
    float _phaseStart = 0;
    int _readyFrames = 0;
    AutoplayLevel _current;
    int _startFrame = 0;
    float _startTime = 0;
    int _startCoins = 0;
    float _resultTime = 0;
    bool _fingerDown = false;
    engine::Vector2 _finger{0, 0};
    float _lane = 0;
    std::vector<AutoplayLevel> _results;
};

/// With --autoplay: a bot playing `options.levels` levels, attached to `application`; else null.
[[nodiscard]] std::unique_ptr<Autoplay> AttachAutoplay(engine::Application& application, const Options& options);

}  // namespace app
