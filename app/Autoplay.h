// The autoplay bot: plays levels from boot through the real views, pressing their buttons with
// real taps as a player would: the daily sign-in, the shop's items and the menu's upgrades
// while it can afford them, start, the start offer, the level itself (steered by AutoSteer),
// the settlement, the gift and the key boxes, and back to the menu. With `watchAds` it takes every offer behind a rewarded
// advertisement; without, it passes them by. A press that something covers is an error, as is
// a level or a screen that gets stuck. It prints one line per level and a summary.
#pragma once

#include "app/AutoSteer.h"
#include "app/CommandLine.h"
#include "app/UITap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Application;
class GameObject;
}

class LevelController;

namespace app {

/// One played level, as the bot reports it.
struct AutoplayLevel {
    int level = 0;
    bool won = false;
    float seconds = 0;
    int crowdPeak = 0;
    int coins = 0;  // the change of the player's coins from start to the menu after it
    int skills = 0;  // level skills spent from the HUD
    int frames = 0;
    long allocations = 0;  // in the game's frames after the warm-up
    /// The end state: every saved value and the figures above, hashed; two runs of one seed
    /// and date that differ anywhere differ here.
    std::uint64_t stateHash = 0;
};

/// FNV-1a over every saved entry (key, type and value, in key order) and `result`'s figures.
[[nodiscard]] std::uint64_t StateHash(const AutoplayLevel& result);

class Autoplay {
public:
    /// Plays `levels` levels, then asks the application to quit.
    Autoplay(int levels, bool watchAds);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    /// Installs the bot before every frame of `application`.
    void Attach(engine::Application& application);
    /// One step of the bot, run before the frame reads input. It also counts the heap
    /// allocations of the game's frames from a level's 60th frame of play to its result.
    void BeforeFrame();

    [[nodiscard]] bool Finished() const { return _phase == Phase::Done; }
    [[nodiscard]] const std::vector<AutoplayLevel>& Results() const { return _results; }
    [[nodiscard]] long WarmAllocations() const { return _warmAllocations; }
    /// The line printed for a level: "level 3: victory in 41.2 s, crowd peak 7, coins +230, skills 1,
    /// frames 2472, state hash 9c0f3e5d27a1b648".
    [[nodiscard]] static std::string LevelLine(const AutoplayLevel& result);
    [[nodiscard]] std::string SummaryLine() const;

    /// Where the lines go; unset: standard output.
    std::function<void(const std::string&)> Print;

private:
    enum class Phase { Screens, Playing, Done };

    void Step();
    /// Chooses and makes the next press from the views showing.
    void Screens();
    void Play(const LevelController& level);
    void AtMenu();
    void AtSignIn();
    void AtStartOffer();
    void AtSettlement();
    void AtGift();
    void AtBoxes();
    void AtReward();
    /// At the menu: opens the shop when an open coin item not owned yet is affordable.
    [[nodiscard]] bool GoShopping();
    /// In the shop: to the item's tab and page, select, buy, equip; then close.
    void AtShop();
    // ---- level skills ----
    /// The skill choice a pick-up opened: the first skill, or all of them with `watchAds`.
    void AtSkillChoice();
    /// At the finish fight, spends the collected skills one by one from the HUD.
    void SpendSkills();
    /// A real tap on the node at "VIEW/NODE/PATH", or on `node`; a refused tap stops the bot.
    void Press(std::string_view path);
    void Press(engine::GameObject& node);
    /// Whether the node at "VIEW/NODE/PATH" is showing and can be pressed now.
    [[nodiscard]] static bool Pressable(std::string_view path);
    void Stop(const std::string& error);
    void Emit(const std::string& line) const;

    int _levels = 0;
    bool _watchAds = false;
    Phase _phase = Phase::Screens;
    UITap _tap;
    AutoSteer _steer;
    float _nextAction = 0;     // unscaled time before which the bot only looks
    float _lastProgress = 0;   // unscaled time of the last press or level event
    std::string _lookingAt;    // the view the last decision was about
    bool _levelPending = false;  // a level was played and its settlement not yet finished
    AutoplayLevel _current;
    int _startFrame = 0;
    float _startTime = 0;
    int _startCoins = 0;
    float _nextSkill = 0;  // unscaled time before which no skill is spent
    std::vector<AutoplayLevel> _results;
    long _warmAllocations = 0;  // counted in the frames after each level's warm-up
    long _countedFrom = 0;
    std::uint32_t _shopItem = 0;  // the item the bot went into the shop for; 0 once it is worn
};

/// With --autoplay: a bot playing `options.levels` levels, attached to `application`; else null.
[[nodiscard]] std::unique_ptr<Autoplay> AttachAutoplay(engine::Application& application, const Options& options);

}  // namespace app
