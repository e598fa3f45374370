#include "app/Autoplay.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "game/config/Const.h"
#include "game/crowd/RoleBornManager.h"
#include "game/crowd/RoleUnit.h"
#include "game/enemies/CubeUnit.h"
#include "game/enemies/RoleTarget.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/MoveControl.h"
#include "game/level/MoveInput.h"
#include "game/persistence/PlayerData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

// A player looks at the menu for a moment before pressing start.
constexpr int kMenuFrames = 30;
// A level that has not ended after this much game time is stuck: the run reports an error.
constexpr float kLevelTimeout = 240;
constexpr float kBootTimeout = 60;
// How far down the road the policy looks, and how close an unbroken block must be before the
// crowd gives up shooting it and steers around it: bullets fly straight ahead, so staying in a
// block's lane is what breaks it, and a finger crosses the road in well under a second.
constexpr float kLookAhead = 34;
constexpr float kDodgeDistance = 3.5f;
constexpr float kShootLaneBonus = 300;
// Walls, saws and spikes cannot be shot down: the crowd leaves their lane early.
constexpr float kSolidDistance = 16;
constexpr float kRoadEdge = 5.2f;
// A finger moves at most this many pixels per frame.
constexpr float kMaxFingerStep = 45;
// A drag moves the crowd a frame later than the bot sees it; closing only half the gap per
// frame keeps the crowd from swinging past its lane on every correction.
constexpr float kSteerGain = 0.5f;
// Soldiers are wider than their centre line: how far a block must stay from it to pass.
constexpr float kSoldierMargin = 0.85f;
constexpr float kPickupMargin = 0.55f;

struct RowExtent {
    float left = 0, right = 0;  // soldiers' x relative to the anchor
};

RowExtent CrowdExtent(const LevelController& level, float anchorX) {
    RowExtent row;
    const RoleBornManager* crowd = level.mRoleBornManager.Get();
    if (!crowd) return row;
    bool first = true;
    for (const engine::Ref<RoleUnit>& soldier : crowd->Soldiers()) {
        const RoleUnit* unit = soldier.Get();
        if (!unit) continue;
        const float x = unit->transform()->position().x - anchorX;
        row.left = first ? x : std::min(row.left, x);
        row.right = first ? x : std::max(row.right, x);
        first = false;
    }
    return row;
}

bool IsCrowdPart(const engine::Collider& collider, const engine::Transform* anchor) {
    return anchor && collider.transform()->IsChildOf(anchor);
}

}  // namespace

Autoplay::Autoplay(int levels) : _levels(levels) {}

std::unique_ptr<Autoplay> AttachAutoplay(engine::Application& application, const Options& options) {
    if (!options.autoplay) return nullptr;
    auto bot = std::make_unique<Autoplay>(options.levels);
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
        std::fflush(stdout);
    }
}

std::string Autoplay::LevelLine(const AutoplayLevel& r) {
    return fmt::format("level {}: {} in {:.1f} s, crowd peak {}, coins {:+d}, frames {}", r.level, r.won ? "victory" : "fail",
                       r.seconds, r.crowdPeak, r.coins, r.frames);
}

std::string Autoplay::SummaryLine() const {
    const auto wins = std::count_if(_results.begin(), _results.end(), [](const AutoplayLevel& r) { return r.won; });
    int coins = 0;
    for (const AutoplayLevel& r : _results) coins += r.coins;
    return fmt::format("autoplay: {} levels played, {} victories, {} fails, last level {}, coins {:+d}", _results.size(), wins,
                       static_cast<long>(_results.size()) - wins, _results.empty() ? 0 : _results.back().level, coins);
}

void Autoplay::BeforeFrame() {
    switch (_phase) {
        case Phase::WaitLevel: WaitForLevel(); break;
        case Phase::Playing: Play(); break;
        case Phase::Settling: Settle(); break;
        case Phase::Done: break;
    }
}

void Autoplay::WaitForLevel() {
    const LevelController* level = LevelController::Instance();
    const bool ready = level && LevelManager::Instance().IsSceneReady() && level->GameStatus() == Status::None;
    _readyFrames = ready ? _readyFrames + 1 : 0;
    if (!ready) {
        if (engine::Time::time - _phaseStart > kBootTimeout) {
            engine::Log::Error("autoplay: level {} did not load within {} s", LevelManager::Instance().LevelID.GetValue(), kBootTimeout);
            _phase = Phase::Done;
            engine::Application::Quit();
        }
        return;
    }
    if (_readyFrames < kMenuFrames) return;
    _current = AutoplayLevel{};
    _current.level = LevelManager::Instance().LevelID.GetValue();
    _startFrame = engine::Time::frameCount;
    _startTime = engine::Time::time;
    _startCoins = PlayerData::Instance().Gold.GetValue();
    _lane = 0;
    LevelManager::Instance().StartLevel();
    _phase = Phase::Playing;
}

void Autoplay::Play() {
    const LevelController* level = LevelController::Instance();
    if (!level) {
        engine::Log::Error("autoplay: the level scene went away during level {}", _current.level);
        _phase = Phase::Done;
        engine::Application::Quit();
        return;
    }
    _current.crowdPeak = std::max(_current.crowdPeak, level->RoleNumber());
    if (level->GameStatus() != Status::None) {
        Release();
        _current.won = level->GameStatus() == Status::Victory;
        _current.seconds = engine::Time::time - _startTime;
        _current.frames = engine::Time::frameCount - _startFrame;
        _resultTime = engine::Time::time;
        _phase = Phase::Settling;
        return;
    }
    if (engine::Time::time - _startTime > kLevelTimeout) {
        engine::Log::Error("autoplay: level {} has no result after {} s", _current.level, kLevelTimeout);
        Release();
        _phase = Phase::Done;
        engine::Application::Quit();
        return;
    }
    if (level->IsRoadFinish()) {
        Release();
        return;
    }
    Steer(*level);
}

void Autoplay::Settle() {
    // The settlement opens once the result has been shown for a moment.
    if (engine::Time::time - _resultTime < Const::TimeConfig::DelayOpenGameOverUITime + 0.5f) return;
    const int pay = (_current.won ? Const::GameWinCoinNum : Const::GameFailCoinNum) * _current.level;
    PlayerData::Instance().ChangeCoin(pay, false);
    _current.coins = PlayerData::Instance().Gold.GetValue() - _startCoins;
    _results.push_back(_current);
    Emit(LevelLine(_current));
    if (static_cast<int>(_results.size()) >= _levels) {
        Emit(SummaryLine());
        _phase = Phase::Done;
        engine::Application::Quit();
        return;
    }
    if (_current.won) LevelManager::Instance().ToNextLevel();
    else LevelManager::Instance().ReStartGame();
    _phase = Phase::WaitLevel;
    _phaseStart = engine::Time::time;
    _readyFrames = 0;
}

float Autoplay::ChooseLane(const LevelController& level) {
    const MoveControl* control = level.mMoveControl.Get();
    const engine::Transform* anchor = control ? control->TargetTransform() : nullptr;
    if (!anchor) return 0;
    const float current = anchor->localPosition().x;
    const engine::Vector3 anchorWorld = anchor->position();
    const RowExtent row = CrowdExtent(level, anchorWorld.x);
    const float limit = control->Limit();

    struct Thing {
        float left, right, distance;
        int kind;  // 0 breakable block, 1 soldier to collect, 2 coin, 3 solid obstacle
    };
    std::vector<Thing> ahead;
    for (engine::Collider* collider : engine::FindObjectsOfType<engine::Collider>()) {
        if (!collider->isActiveAndEnabled() || IsCrowdPart(*collider, anchor)) continue;
        int kind = -1;
        if (collider->CompareTag("Obstacle") || collider->CompareTag("Cube")) {
            const RoleTarget* target = collider->gameObject()->GetComponentInParent<RoleTarget>();
            if (target && target->IsFracture()) continue;
            const bool breakable = target || collider->gameObject()->GetComponentInParent<CubeUnit>();
            kind = breakable ? 0 : 3;
        }
        else if (collider->CompareTag("Neutral")) kind = 1;
        else if (collider->CompareTag("Money")) kind = 2;
        if (kind < 0) continue;
        const engine::Bounds b = collider->bounds();
        const float distance = b.min.z - anchorWorld.z;
        if (b.max.z < anchorWorld.z - 0.5f || distance > kLookAhead) continue;
        ahead.push_back({b.min.x, b.max.x, std::max(distance, 0.0f), kind});
    }

    float best = current;
    float bestScore = -1e30f;
    for (float x = -limit; x <= limit + 1e-3f; x += 0.25f) {
        const float worldX = anchorWorld.x + (x - current);
        const float left = worldX + row.left, right = worldX + row.right;
        float score = -std::abs(x - current) * 1.5f - std::abs(x) * 0.4f;
        if (worldX + row.left < -kRoadEdge) score -= 4000 * (-kRoadEdge - (worldX + row.left));
        if (worldX + row.right > kRoadEdge) score -= 4000 * ((worldX + row.right) - kRoadEdge);
        for (const Thing& t : ahead) {
            const float margin = t.kind == 0 || t.kind == 3 ? kSoldierMargin : kPickupMargin;
            const bool overlaps = t.left <= right + margin && left - margin <= t.right;
            if (t.kind == 3) {
                if (overlaps && t.distance <= kSolidDistance) score -= 3000 / (1 + t.distance * 0.1f);
            } else if (t.kind == 0) {
                // Far blocks are worth lining up to shoot; near ones are deadly.
                if (overlaps && t.distance <= kDodgeDistance) score -= 2000 / (1 + t.distance * 0.15f);
                else if (overlaps) score += kShootLaneBonus;
            } else if (overlaps) {
                score += (t.kind == 1 ? 160.0f : 30.0f) / (1 + t.distance * 0.08f);
            }
        }
        if (score > bestScore) {
            bestScore = score;
            best = x;
        }
    }
    return best;
}

void Autoplay::Steer(const LevelController& level) {
    const MoveInput* input = level.mMoveInput.Get();
    const MoveControl* control = level.mMoveControl.Get();
    if (!input || !control || !control->TargetTransform() || !input->IsActive() || !input->IsLevelStart()) return;
    if (engine::Time::frameCount % 3 == 0) _lane = ChooseLane(level);
    const float screenWidth = static_cast<float>(engine::Input::screenWidth);
    const float centre = screenWidth / 2, y = static_cast<float>(engine::Input::screenHeight) * 0.3f;
    if (!_fingerDown) {
        _finger = {centre, y};
        _fingerDown = true;
        engine::Input::SetPointer(0, true, _finger);
        return;
    }
    const float error = _lane - control->TargetTransform()->localPosition().x;
    const float factor = input->MoveFactor();
    if (factor <= 0) return;
    const float step = std::clamp(kSteerGain * error / factor, -kMaxFingerStep, kMaxFingerStep);
    const float next = _finger.x + step;
    if (next < 4 || next > screenWidth - 4) {
        // The finger reached the screen's edge: lift it and grip again in the middle.
        Release();
        return;
    }
    _finger.x = next;
    engine::Input::SetPointer(0, true, _finger);
}

void Autoplay::Release() {
    if (!_fingerDown) return;
    _fingerDown = false;
    engine::Input::SetPointer(0, false, _finger);
}

}  // namespace app
