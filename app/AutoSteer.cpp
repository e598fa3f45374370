#include "app/AutoSteer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/crowd/NormalBullet.h"
#include "game/crowd/RoleBornManager.h"
#include "game/crowd/RoleUnit.h"
#include "game/crowd/WeaponUnit.h"
#include "game/enemies/CubeUnit.h"
#include "game/enemies/RoleTarget.h"
#include "game/level/ForwardMovement.h"
#include "game/level/LevelController.h"
#include "game/level/MoveControl.h"
#include "game/level/MoveInput.h"
#include "game/skills/SkillTrigger.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace app {

namespace {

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
// A freed soldier grows the crowd: worth more than any coin row or block to shoot at.
constexpr float kFreedSoldierBonus = 700;
// A skill pick-up is worth a detour, never a risk: the penalties of blocks and walls outweigh it.
constexpr float kSkillPickupBonus = 300;
// Shots need time to fly and the crowd needs time to swerve after a miss: a block only counts
// as breakable if the crowd's fire would empty it this many seconds before reaching it.
constexpr float kBreakSpare = 0.6f;

struct Firepower {
    int damage = 0;          // one volley of every soldier's gun
    float perSecond = 0;     // damage per second when every soldier's bullets hit
};

Firepower CrowdFirepower(const LevelController& level) {
    Firepower fire;
    const RoleBornManager* crowd = level.mRoleBornManager.Get();
    if (!crowd) return fire;
    for (const engine::Ref<RoleUnit>& soldier : crowd->Soldiers()) {
        const RoleUnit* unit = soldier.Get();
        const WeaponUnit* gun = unit ? unit->GetWeaponUnit() : nullptr;
        if (!gun || gun->Interval() <= 0) continue;
        fire.damage += gun->mDamage;
        fire.perSecond += static_cast<float>(gun->mDamage) / gun->Interval();
    }
    return fire;
}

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

bool IsSkillPickup(const engine::Collider& collider) {
    const SkillTrigger* pickup = collider.gameObject()->GetComponent<SkillTrigger>();
    return pickup && !pickup->Used();
}

// What a collider on the road is to the lane choice, read from its tag once.
enum class RoadTag { None, Block, Neutral, Money, Skill };

RoadTag RoadTagOf(const engine::Collider& collider) {
    const std::string& tag = collider.gameObject()->tag();
    if (tag == "Obstacle" || tag == "Cube") return RoadTag::Block;
    if (tag == "Neutral") return RoadTag::Neutral;
    if (tag == "Money") return RoadTag::Money;
    return IsSkillPickup(collider) ? RoadTag::Skill : RoadTag::None;
}

// A collider's place in a walk of the scene (roots in order, an object's components before its
// children): its ancestors' sibling indices from the root down, then its component index, made
// negative so that it sorts before any child of the same object.
struct ScenePlace {
    engine::Collider* collider;
    RoadTag tag;
    std::uint32_t begin, end;  // its path in the shared path buffer
};

void AppendPath(const engine::Collider& collider, std::vector<int>& paths) {
    const auto first = static_cast<std::ptrdiff_t>(paths.size());
    const auto& components = collider.gameObject()->components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (components[i].get() == &collider) paths.push_back(static_cast<int>(i) - std::numeric_limits<int>::max());
    for (const engine::Transform* t = collider.transform(); t; t = t->parent()) paths.push_back(t->GetSiblingIndex());
    std::reverse(paths.begin() + first, paths.end());
}

/// The road's things near the crowd, in the order a walk of the whole scene meets them: the
/// lane scores add them up in that order, so the choice stays the same to the last bit.
const std::vector<ScenePlace>& RoadThingsInSceneOrder(float fromZ, float toZ, const engine::Transform* anchor) {
    // Kept between calls, so steering allocates nothing once they have grown.
    static std::vector<engine::Collider*> found;
    static std::vector<int> paths;
    static std::vector<ScenePlace> places;
    constexpr float kFar = std::numeric_limits<float>::max();
    // Bullets fly on a layer of their own and carry no tag: nothing to steer for. Leaving them
    // out spares looking at every one in flight (a big crowd keeps hundreds in the window).
    const int bullets = engine::World::Current().LayerIndex("Bullet");
    const int mask = bullets >= 0 ? ~(1 << bullets) : engine::Physics::AllLayers;
    engine::Physics::OverlapBounds({{-kFar, -kFar, fromZ}, {kFar, kFar, toZ}}, found, mask);
    paths.clear();
    places.clear();
    for (engine::Collider* collider : found) {
        if (!collider->isActiveAndEnabled()) continue;
        const RoadTag tag = RoadTagOf(*collider);
        if (tag == RoadTag::None || IsCrowdPart(*collider, anchor)) continue;
        const auto begin = static_cast<std::uint32_t>(paths.size());
        AppendPath(*collider, paths);
        places.push_back({collider, tag, begin, static_cast<std::uint32_t>(paths.size())});
    }
    std::sort(places.begin(), places.end(), [](const ScenePlace& x, const ScenePlace& y) {
        return std::lexicographical_compare(paths.begin() + x.begin, paths.begin() + x.end, paths.begin() + y.begin,
                                            paths.begin() + y.end);
    });
    return places;
}

}  // namespace

float AutoSteer::InLineOfFire(float blockLeft, float blockRight, float rowLeft, float rowRight) {
    constexpr float kBulletHalfWidth = 0.15f;
    const float inset = std::min(0.3f, (blockRight - blockLeft) / 4);
    const float hitLeft = std::max(blockLeft + inset, rowLeft - kBulletHalfWidth);
    const float hitRight = std::min(blockRight - inset, rowRight + kBulletHalfWidth);
    if (hitRight <= hitLeft) return 0;
    const float centring = std::abs((blockLeft + blockRight) - (rowLeft + rowRight)) / (blockRight - blockLeft);
    return 1 - 0.5f * std::min(centring, 1.0f);
}

bool AutoSteer::BreaksInTime(float hitPoints, float perSecond, float distance, float speed) {
    if (hitPoints <= 0) return true;
    if (perSecond <= 0 || speed <= 0) return false;
    return hitPoints / perSecond + kBreakSpare <= distance / speed;
}

float AutoSteer::ChooseLane(const LevelController& level) {
    const MoveControl* control = level.mMoveControl.Get();
    const engine::Transform* anchor = control ? control->TargetTransform() : nullptr;
    if (!anchor) return 0;
    const float current = anchor->localPosition().x;
    const engine::Vector3 anchorWorld = anchor->position();
    const RowExtent row = CrowdExtent(level, anchorWorld.x);
    const float limit = control->Limit();

    const Firepower fire = CrowdFirepower(level);
    const ForwardMovement* forward = level.mForwardMovement.Get();
    const float speed = forward ? forward->MoveSpeed : 0;
    const float cubePerSecond =
        fire.damage > 0 ? fire.perSecond * static_cast<float>(NormalBullet::CubeDamage(fire.damage)) / fire.damage : 0;

    enum class Kind { Breakable, Freed, Coin, Skill, Solid };
    struct Thing {
        float left, right;
        float margin;  // how far a row may pass it and still meet it
        // What meeting it adds to a lane's score when that does not depend on the lane (all but
        // a breakable block far enough to shoot at), worked out once for all lanes.
        float fixedScore = 0;
        bool scores = true;    // false: a solid block too far to matter yet
        bool shootAt = false;  // its score is worked out per lane
    };
    static std::vector<Thing> ahead;  // kept between calls, like the scene walk's buffers
    ahead.clear();
    // Physics finds what lies in the window (a little wider, as the exact test below is the
    // one that decides); only those are looked at.
    const float fromZ = anchorWorld.z - 0.5f - 1.0f, toZ = anchorWorld.z + kLookAhead + 1.0f;
    for (const ScenePlace& place : RoadThingsInSceneOrder(fromZ, toZ, anchor)) {
        const engine::Collider* collider = place.collider;
        const engine::Bounds b = collider->bounds();
        const float distance = std::max(b.min.z - anchorWorld.z, 0.0f);
        if (b.max.z < anchorWorld.z - 0.5f || b.min.z - anchorWorld.z > kLookAhead) continue;
        Kind kind{};  // every tag below sets it or skips the collider
        switch (place.tag) {
            case RoadTag::Block: {
                const engine::GameObject* object = collider->gameObject();
                const RoleTarget* target = object->GetComponentInParent<RoleTarget>();
                const CubeUnit* cube = object->GetComponentInParent<CubeUnit>();
                if (target && target->IsFracture()) continue;
                // A block too tough for the crowd's guns is a wall: steer clear of it early.
                const bool breakable =
                    (target && BreaksInTime(static_cast<float>(target->Number()), fire.perSecond, distance, speed)) ||
                    (!target && cube && BreaksInTime(static_cast<float>(cube->Number()), cubePerSecond, distance, speed));
                kind = breakable ? Kind::Breakable : Kind::Solid;
                break;
            }
            case RoadTag::Neutral: {
                // A soldier still inside its block is reached by breaking the block, counted above.
                const RoleTarget* holder = collider->gameObject()->GetComponentInParent<RoleTarget>();
                if (holder && !holder->IsFracture()) continue;
                kind = Kind::Freed;
                break;
            }
            case RoadTag::Money: kind = Kind::Coin; break;
            case RoadTag::Skill: kind = Kind::Skill; break;
            case RoadTag::None: continue;
        }
        const bool solidish = kind == Kind::Breakable || kind == Kind::Solid;
        Thing thing{b.min.x, b.max.x, solidish ? kSoldierMargin : kPickupMargin};
        // Subtracting a value and adding its negation round alike, so the scores stay the same
        // to the last bit.
        switch (kind) {
            case Kind::Solid:
                if (distance <= kSolidDistance) thing.fixedScore = -(3000 / (1 + distance * 0.1f));
                else thing.scores = false;
                break;
            case Kind::Breakable:
                // Far blocks are worth lining up to shoot; near ones are deadly.
                if (distance <= kDodgeDistance) thing.fixedScore = -(2000 / (1 + distance * 0.15f));
                else thing.shootAt = true;
                break;
            case Kind::Freed: thing.fixedScore = kFreedSoldierBonus / (1 + distance * 0.05f); break;
            case Kind::Coin: thing.fixedScore = 30.0f / (1 + distance * 0.08f); break;
            case Kind::Skill: thing.fixedScore = kSkillPickupBonus / (1 + distance * 0.05f); break;
        }
        ahead.push_back(thing);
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
            const bool overlaps = t.left <= right + t.margin && left - t.margin <= t.right;
            if (!overlaps) continue;
            if (t.shootAt) score += kShootLaneBonus * InLineOfFire(t.left, t.right, left, right);
            else if (t.scores) score += t.fixedScore;
        }
        if (score > bestScore) {
            bestScore = score;
            best = x;
        }
    }
    return best;
}

void AutoSteer::Steer(const LevelController& level) {
    if (level.IsRoadFinish() || level.GameStatus() != Status::None) {
        Release();
        return;
    }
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

void AutoSteer::Release() {
    if (!_fingerDown) return;
    _fingerDown = false;
    engine::Input::SetPointer(0, false, _finger);
}

void AutoSteer::Reset() {
    Release();
    _lane = 0;
}

}  // namespace app
