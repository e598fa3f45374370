/*
 * Plays a given number of levels unattended, pressing buttons on the game's screens and leaving
 * the steering to AutoSteer. A hook before each frame runs Step, which either lets a tap finish,
 * handles the topmost screen, or plays the level. The phase goes from Screens to Playing when the
 * start offer is answered, back to Screens when the level has a result, and to Done after the last
 * level or on an error. _current gathers one level's record along the way: AtStartOffer resets it,
 * Play fills in the result, and AtMenu completes and files it.
 */
#include "app/Autoplay.h"

#include "engine/core/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Selectable.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/MoveInput.h"
#include "game/persistence/PlayerData.h"
#include "game/screens/BoxItem.h"
#include "game/screens/BoxUI.h"
#include "game/screens/UpgradeGroup.h"
#include "game/ui/UIManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <type_traits>
#include <variant>

namespace app {

namespace {

// A player looks at a screen for a moment before pressing (pop-ups scale in over 0.3 s) and
// waits for a press to take effect before the next one.
constexpr float kLookSeconds = 0.5f;
constexpr float kPressSeconds = 0.6f;
// Replaces the longer kPressSeconds wait after an upgrade is bought, so a row of purchases goes
// quickly.
constexpr float kUpgradeSeconds = 0.25f;
// Skills are spent one at a time, so each effect is seen.
constexpr float kSkillSeconds = 1.0f;
// Screens with nothing to press for this long (unscaled seconds) are stuck.
constexpr float kStuckSeconds = 60;
// A level with no result after this much game time is stuck; one that has not started
// moving this long after the start offer was answered did not start.
constexpr float kLevelTimeout = 240;
constexpr float kStartTimeout = 10;
// A level's first frames may still fill pools and buffers; after these every frame of the run
// must allocate nothing.
constexpr int kWarmUpFrames = 60;

std::string Join(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined.empty() ? "no view" : joined;
}

}  // namespace

Autoplay::Autoplay(int levels, bool watchAds) : _levels(levels), _watchAds(watchAds) {}

// Counting normally runs from one BeforeFrame to the next, so a bot destroyed between two frames
// has to switch the shared counter off itself.
Autoplay::~Autoplay() {
    if (engine::AllocationCounter::Counting()) engine::AllocationCounter::Stop();
}

// Returns null when autoplay is off. The installed hook keeps a plain pointer to the bot, so the
// caller must hold on to the returned object for as long as the application runs frames.
std::unique_ptr<Autoplay> AttachAutoplay(engine::Application& application, const Options& options) {
    if (!options.autoplay) return nullptr;
    auto bot = std::make_unique<Autoplay>(options.levels, options.watchAds);
    bot->Attach(application);
    return bot;
}

void Autoplay::Attach(engine::Application& application) {
    // Keeps whatever already runs before each frame (a screenshot of the bot's play).
    application.beforeFrame = [this, previous = application.beforeFrame] {
        if (previous) previous();
        BeforeFrame();
    };
}

void Autoplay::Emit(const std::string& line) const {
    if (Print) {
        Print(line);
    } else {
        std::fputs((line + "\n").c_str(), stdout);
        // Makes each line visible at once, even when stdout is a pipe or a file and would be
        // buffered.
        std::fflush(stdout);
    }
}

// FNV-1a, 64 bits wide, over every stored preference and then the level's own numbers. The bytes
// are fed in the order List() returns the entries, so comparing the hashes of two runs relies on
// that order being the same.
std::uint64_t StateHash(const AutoplayLevel& r) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    const auto add = [&hash](std::string_view bytes) {
        for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    };
    for (const auto& [key, value] : engine::PlayerPrefs::Backend().List()) {
        add(key);
        // The type and the exact bits: a float that moved in its last digit counts.
        std::visit(
            [&add](const auto& typed) {
                using T = std::decay_t<decltype(typed)>;
                // Unit and record separators keep "a" + "bc" apart from "ab" + "c".
                if constexpr (std::is_same_v<T, std::string>) add(fmt::format("\x1f" "string\x1f{}\x1e", typed));
                else if constexpr (std::is_same_v<T, float>) add(fmt::format("\x1f" "float\x1f{:a}\x1e", typed));
                else add(fmt::format("\x1f" "int\x1f{}\x1e", typed));
            },
            value);
    }
    // Skills and allocations are left out, so they can differ without changing the hash. Coins are
    // included and must be final before this is called.
    add(fmt::format("{}|{}|{:a}|{}|{}|{}", r.level, r.won, r.seconds, r.crowdPeak, r.coins, r.frames));
    return hash;
}

std::string Autoplay::LevelLine(const AutoplayLevel& r) {
    return fmt::format("level {}: {} in {:.1f} s, crowd peak {}, coins {:+d}, skills {}, frames {}, state hash {:016x}",
                       r.level, r.won ? "victory" : "fail", r.seconds, r.crowdPeak, r.coins, r.skills, r.frames,
                       r.stateHash);
}

std::string Autoplay::SummaryLine() const {
    const auto wins = std::count_if(_results.begin(), _results.end(), [](const AutoplayLevel& r) { return r.won; });
    int coins = 0;
    for (const AutoplayLevel& r : _results) coins += r.coins;
    return fmt::format("autoplay: {} levels played, {} victories, {} fails, last level {}, coins {:+d}, "
                       "allocations after warm-up: {}",
                       _results.size(), wins, static_cast<long>(_results.size()) - wins,
                       _results.empty() ? 0 : _results.back().level, coins, _warmAllocations);
}

void Autoplay::BeforeFrame() {
    // Only the game's frames are counted, not the bot's own look at them.
    if (engine::AllocationCounter::Counting()) {
        engine::AllocationCounter::Stop();
        // _countedFrom was read just before Start, so the difference is what was allocated since;
        // this relies on Start leaving the running total as it was.
        const long counted = engine::AllocationCounter::Count() - _countedFrom;
        _current.allocations += counted;
        _warmAllocations += counted;
    }
    Step();
    // Tested after Step, since Step may just have ended or begun a level. With _startFrame at 100,
    // counting begins once frameCount reaches 160, and it does not run on the screens between
    // levels.
    if (_phase == Phase::Playing && engine::Time::frameCount - _startFrame >= kWarmUpFrames) {
        _countedFrom = engine::AllocationCounter::Count();
        engine::AllocationCounter::Start();
    }
}

void Autoplay::Step() {
    // While the tap reports that it is busy, nothing else runs: no steering, no screen handling
    // and no timeout tests.
    if (_phase == Phase::Done || _tap.Step()) return;
    if (_phase == Phase::Screens) {
        Screens();
        return;
    }
    // A missing level ends the run only in the Playing phase; AtMenu merely waits for one.
    const LevelController* level = LevelController::Instance();
    if (!level) {
        Stop(fmt::format("autoplay: the level scene went away during level {}", _current.level));
        return;
    }
    Play(*level);
}

// Lifts the finger so the pointer is not left down, and sets Done so that later frames do nothing.
// It returns normally, so callers must return or check _phase afterwards. A level not yet filed is
// not reported.
void Autoplay::Stop(const std::string& error) {
    engine::Log::Error("{}", error);
    _steer.Release();
    _phase = Phase::Done;
    engine::Application::Quit();
}

void Autoplay::Play(const LevelController& level) {
    // Comes before the result and timeout tests, so neither is looked at while the choice is open.
    if (UIManager::Instance().IsTheUIShowing("SkillChooseUI")) {
        AtSkillChoice();
        return;
    }
    // Forgetting the last screen gives the next one, even of the same name, its own look delay.
    _lookingAt.clear();
    const float played = engine::Time::time - _startTime;
    _current.crowdPeak = std::max(_current.crowdPeak, level.RoleNumber());
    if (level.GameStatus() != Status::None) {
        _steer.Release();
        _current.won = level.GameStatus() == Status::Victory;
        _current.seconds = played;
        _current.frames = engine::Time::frameCount - _startFrame;
        // Coins and hash are still open here; AtMenu adds them once the screens after the level
        // are done.
        _levelPending = true;
        // The stuck timer may not have moved since the start offer. Without this, a level of 90 s
        // would exceed kStuckSeconds on the first frame back in Screens.
        _lastProgress = engine::Time::unscaledTime;
        _phase = Phase::Screens;
        return;
    }
    const MoveInput* input = level.mMoveInput.Get();
    // A missing MoveInput counts as not started. At the road's end the test is skipped, whatever
    // the input reports.
    if (played > kStartTimeout && !(input && input->IsLevelStart()) && !level.IsRoadFinish()) {
        Stop(fmt::format("autoplay: level {} did not start within {:g} s of the start offer; showing: {}", _current.level,
                         kStartTimeout, Join(UIManager::Instance().ShowingViews())));
        return;
    }
    if (played > kLevelTimeout) {
        Stop(fmt::format("autoplay: level {} has no result after {:g} s", _current.level, kLevelTimeout));
        return;
    }
    // At the road's end Steer lifts the finger, which leaves the pointer free for the skill taps
    // that follow.
    _steer.Steer(level);
    if (level.IsRoadFinish()) SpendSkills();
}

void Autoplay::AtSkillChoice() {
    const UIManager& views = UIManager::Instance();
    // The game stands still while the choice shows; the finger is lifted before the tap.
    _steer.Release();
    if (views.IsClosing("SkillChooseUI") || views.IsTheUIShowing("LoadingAdUI")) return;
    const float now = engine::Time::unscaledTime;
    // The first sight of the choice only starts the look delay; a later frame presses. Unscaled
    // time is used because game time may not advance here.
    if (_lookingAt != "SkillChooseUI") {
        _lookingAt = "SkillChooseUI";
        _nextAction = now + kLookSeconds;
        return;
    }
    if (now < _nextAction) return;
    Press(_watchAds ? "SkillChooseUI/BG/AdGet" : "SkillChooseUI/BG/ChooseOne");
}

// Presses at most one skill per call, the first pressable slot in order. After a press at 12.0 s
// the next one waits until 13.0 s.
void Autoplay::SpendSkills() {
    const float now = engine::Time::unscaledTime;
    if (now < _nextSkill) return;
    for (std::string_view slot : {"GameUI/Skill/Item0", "GameUI/Skill/Item1", "GameUI/Skill/Item2", "GameUI/Skill/Item3"}) {
        if (!Pressable(slot)) continue;
        Press(slot);
        ++_current.skills;
        _nextSkill = now + kSkillSeconds;
        return;
    }
}

void Autoplay::Screens() {
    const UIManager& views = UIManager::Instance();
    const float now = engine::Time::unscaledTime;
    // Tested before the loading screens are let through, so a load that never ends also stops the
    // run. A press, a level result and a filed level each restart the timer.
    if (now - _lastProgress > kStuckSeconds) {
        Stop(fmt::format("autoplay: nothing to press for {:g} s; showing: {}", kStuckSeconds, Join(views.ShowingViews())));
        return;
    }
    if (views.IsTheUIShowing("LoadingUI") || views.IsTheUIShowing("LoadingAdUI")) return;
    // Pop-ups first: each one covers the screens below it.
    struct Screen {
        std::string_view view;
        void (Autoplay::*at)();
    };
    // The order is the priority: only the first showing view is handled in a frame. Moving MenuUI
    // up would make the bot press buttons that a pop-up covers.
    static constexpr Screen kScreens[] = {
        {"RewardUI", &Autoplay::AtReward},         {"GiftOpenUI", &Autoplay::AtGift},
        {"SignInUI", &Autoplay::AtSignIn},         {"BoxUI", &Autoplay::AtBoxes},
        {"GameOverUI", &Autoplay::AtSettlement},   {"StartGameAwardUI", &Autoplay::AtStartOffer},
        {"ShopUI", &Autoplay::AtShop},             {"MenuUI", &Autoplay::AtMenu},
    };
    for (const Screen& screen : kScreens) {
        if (!views.IsTheUIShowing(screen.view)) continue;
        // A newly seen view replaces whatever wait the last press left with its own look delay.
        if (screen.view != _lookingAt) {
            _lookingAt = std::string(screen.view);
            _nextAction = now + kLookSeconds;
            return;
        }
        if (now >= _nextAction) (this->*screen.at)();
        // Returns even when it is too early to press, so the views further down the table are not
        // touched.
        return;
    }
}

// Asks whether a press would be accepted now. A missing or inactive node gives false without
// ending the run, while an active node whose click handler has no Selectable, or that has no
// handler, counts as pressable.
bool Autoplay::Pressable(std::string_view path) {
    std::string error;
    engine::GameObject* node = FindViewNode(path, error);
    if (!node || !node->activeInHierarchy()) return false;
    engine::GameObject* handler = engine::ui::ExecuteEvents::GetEventHandler<engine::ui::IPointerClickHandler>(node);
    const auto* selectable = handler ? handler->GetComponent<engine::ui::Selectable>() : nullptr;
    return !selectable || selectable->IsInteractable();
}

// Unlike Pressable, a missing node here ends the run, so buttons that may be absent are checked
// with Pressable first.
void Autoplay::Press(std::string_view path) {
    std::string error;
    engine::GameObject* node = FindViewNode(path, error);
    if (!node) {
        Stop(fmt::format("autoplay: cannot press {}: {}", path, error));
        return;
    }
    Press(*node);
}

void Autoplay::Press(engine::GameObject& node) {
    std::string error;
    if (!_tap.Press(node, error)) {
        Stop(fmt::format("autoplay: cannot press {}: {}", NodePath(&node), error));
        return;
    }
    _nextAction = engine::Time::unscaledTime + kPressSeconds;
    _lastProgress = engine::Time::unscaledTime;
}

// Does one thing per call: file the finished level, shop, buy one upgrade, or start the next
// level. The menu is then looked at afresh, with the coins that are left.
void Autoplay::AtMenu() {
    const LevelController* level = LevelController::Instance();
    // The next road is still being built.
    if (!level || !LevelManager::Instance().IsSceneReady() || level->GameStatus() != Status::None) return;
    if (_levelPending) {
        _levelPending = false;
        // Compares with the gold held at the start offer, before any menu purchases: 100 then and
        // 180 now gives +80. Upgrades bought below therefore fall outside every level's figure.
        _current.coins = PlayerData::Instance().Gold.GetValue() - _startCoins;
        // Must follow the coins, which are part of the hash.
        _current.stateHash = StateHash(_current);
        _results.push_back(_current);
        Emit(LevelLine(_current));
        _lastProgress = engine::Time::unscaledTime;
        // Tested only once a level has been filed, so at least one is played even if _levels is 0
        // or less.
        if (static_cast<int>(_results.size()) >= _levels) {
            Emit(SummaryLine());
            _phase = Phase::Done;
            engine::Application::Quit();
        }
        return;
    }
    if (GoShopping()) return;
    // Upgrades while the coins last, the cheaper one first: stronger guns keep later levels winnable.
    const int coins = PlayerData::Instance().Gold.GetValue();
    // With 500 coins, a FireRate cost of 300 and a Damage cost of 200, Damage wins. On equal costs
    // FireRate stays, as it is looked at first and only a strictly lower cost replaces it.
    UpgradeGroup* cheapest = nullptr;
    for (std::string_view path : {"MenuUI/Center/Upgrade/FireRate", "MenuUI/Center/Upgrade/Damage"}) {
        std::string error;
        engine::GameObject* node = FindViewNode(path, error);
        UpgradeGroup* group = node && node->activeInHierarchy() ? node->GetComponent<UpgradeGroup>() : nullptr;
        if (!group || !group->Btn_Upgrade || !group->HasNext() || group->UpgradeType() != UpgradeGroup::EUpgradeType::Coin ||
            group->Cost() > coins)
            continue;
        if (!cheapest || group->Cost() < cheapest->Cost()) cheapest = group;
    }
    if (cheapest) {
        Press(*cheapest->Btn_Upgrade->gameObject());
        // Must come after Press, which sets the longer wait.
        _nextAction = engine::Time::unscaledTime + kUpgradeSeconds;
        return;
    }
    // The phase stays Screens; the level's clock starts in AtStartOffer.
    Press("MenuUI/ClickStart");
}

void Autoplay::AtSignIn() {
    if (_watchAds && Pressable("SignInUI/Content/BtnMultip")) Press("SignInUI/Content/BtnMultip");
    else if (Pressable("SignInUI/Content/BtnOne")) Press("SignInUI/Content/BtnOne");
    else Press("SignInUI/Content/BtnClose");
}

// Takes the level's starting frame, time and gold before pressing, so the seconds and frames
// reported include the tap that answers the offer.
void Autoplay::AtStartOffer() {
    _current = AutoplayLevel{};
    _current.level = LevelManager::Instance().LevelID.GetValue();
    _startFrame = engine::Time::frameCount;
    _startTime = engine::Time::time;
    _startCoins = PlayerData::Instance().Gold.GetValue();
    _steer.Reset();
    _lookingAt.clear();
    Press(_watchAds ? "StartGameAwardUI/BG/AdGet" : "StartGameAwardUI/BG/Close");
    // Press may have called Stop; setting Playing regardless would bring a finished bot back to
    // life.
    if (_phase != Phase::Done) _phase = Phase::Playing;
}

// Pressing nothing is a normal outcome here. If the view never moves on, the stuck timer in
// Screens ends the run.
void Autoplay::AtSettlement() {
    if (Pressable("GameOverUI/Content/Upgrade/BtnNext")) Press("GameOverUI/Content/Upgrade/BtnNext");
    else if (_watchAds && Pressable("GameOverUI/Content/ContentWin/BtnMultip")) Press("GameOverUI/Content/ContentWin/BtnMultip");
    else if (Pressable("GameOverUI/Content/ContentWin/BtnOne")) Press("GameOverUI/Content/ContentWin/BtnOne");
    // Otherwise the gift bar fills or the coins fly: the view moves on by itself.
}

void Autoplay::AtGift() { Press(_watchAds ? "GiftOpenUI/Content/BtnBuy" : "GiftOpenUI/Content/BtnClose"); }

void Autoplay::AtBoxes() {
    // While openings remain, takes the first active box not yet opened, one per call. The buttons
    // below are reached only when no openings or no such boxes are left.
    if (BoxUI::OpenTimes() > 0) {
        if (const auto* boxes = dynamic_cast<const BoxUI*>(UIManager::Instance().GetUIByName("BoxUI"))) {
            for (const engine::Ref<BoxItem>& ref : boxes->boxitem) {
                BoxItem* box = ref.Get();
                if (!box || box->isopend || !box->gameObject()->activeInHierarchy()) continue;
                // A box without its own button is pressed directly.
                Press(box->BtnChoose ? *box->BtnChoose->gameObject() : *box->gameObject());
                return;
            }
        }
    }
    if (_watchAds && Pressable("BoxUI/Content/Btn/BtnThree")) Press("BoxUI/Content/Btn/BtnThree");
    else if (Pressable("BoxUI/Content/Btn/BtnCloseEnd")) Press("BoxUI/Content/Btn/BtnCloseEnd");
    else if (Pressable("BoxUI/Content/Btn/BtnClose")) Press("BoxUI/Content/Btn/BtnClose");
    // Otherwise the box just opened is still showing what it held.
}

void Autoplay::AtReward() { Press("RewardUI/Content/BG/BtnClose"); }

}  // namespace app
