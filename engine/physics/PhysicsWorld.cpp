#include "engine/physics/PhysicsWorld.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The world constructed last; not owned.
PhysicsWorld* gCurrent = nullptr;

// Contacts are kept while the surfaces are less than this apart, so a resting pair stays in
// contact (and reports OnCollisionEnter once) despite the solver's small corrections.
constexpr float kContactMargin = 0.02f;
// A sphere that moved further than its radius since the last step is tested along its path,
// so a fast bullet cannot skip a thin block; past this distance the move is a teleport.
constexpr float kMaxSweep = 2.5f;
// A body must stay below both speeds for kTimeToSleep of simulated time before Integrate puts it
// to sleep. With steps of 0.02 s that is about 25 steps in a row; one faster step starts the count
// again.
constexpr float kSleepSpeed = 0.08f;
constexpr float kSleepAngularSpeed = 0.1f;
constexpr float kTimeToSleep = 0.5f;
constexpr float kMaxAngularSpeed = 50.0f;
// Replaces a zero or negative mass wherever the step divides by it.
constexpr float kMinMass = 1e-4f;
// Warm starting matches a contact point to last step's when it moved less than this.
constexpr float kPointMatchDistance = 0.05f;

// The smaller serial goes in the high half, so both orders give one key: 7 and 3, or 3 and 7, give
// 3 * 2^32 + 7. Serials are used and not slots because a slot is reused, and a new collider would
// inherit the old one's contacts and trigger state.
std::uint64_t PairKey(std::uint32_t serialA, std::uint32_t serialB) {
    return (static_cast<std::uint64_t>(std::min(serialA, serialB)) << 32) | std::max(serialA, serialB);
}

// The limits are 1 mm of travel (squared, 1e-6) and about 0.16 degrees of turn. The absolute value
// is needed because q and -q are the same rotation.
bool PoseMoved(const Vector3& p0, const Quaternion& q0, const Vector3& p1, const Quaternion& q1) {
    const Vector3 d = p1 - p0;
    return glm::dot(d, d) > 1e-6f || std::abs(glm::dot(q0, q1)) < 1.0f - 1e-6f;
}

// Counts the ancestors: a root gives 0, its child 1. `t` must not be null.
int Depth(const Transform* t) {
    int depth = 0;
    for (t = t->parent(); t; t = t->parent()) ++depth;
    return depth;
}

// Gives factors to multiply with: 1 for a free axis, 0 for a frozen one. With just y frozen the
// result is {1, 0, 1}.
Vector3 FreeAxes(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return {HasConstraint(c, x) ? 0.0f : 1.0f, HasConstraint(c, y) ? 0.0f : 1.0f, HasConstraint(c, z) ? 0.0f : 1.0f};
}

Vector3 FreeLinear(RigidbodyConstraints c) {
    return FreeAxes(c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                    RigidbodyConstraints::FreezePositionZ);
}

Vector3 FreeAngular(RigidbodyConstraints c) {
    return FreeAxes(c, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                    RigidbodyConstraints::FreezeRotationZ);
}

// Cuts the ray against the box one axis at a time and keeps the stretch [enter, exit] that lies
// inside all the slabs so far. As `enter` starts at 0, a box behind the origin fails and one
// around the origin passes. A ray along x from 0 meets a box from x = 2 to 3 with enter 2 and exit
// 3, so a maxDistance of 1 misses it.
bool RayHitsBounds(const Vector3& min, const Vector3& max, const Vector3& origin, const Vector3& direction,
                   float maxDistance) {
    float enter = 0, exit = maxDistance;
    for (int k = 0; k < 3; ++k) {
        // A ray parallel to this pair of faces would divide by almost zero. It stays between them
        // for its whole length or not at all, so the origin decides.
        if (std::abs(direction[k]) < 1e-12f) {
            if (origin[k] < min[k] || origin[k] > max[k]) return false;
            continue;
        }
        float t1 = (min[k] - origin[k]) / direction[k], t2 = (max[k] - origin[k]) / direction[k];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    return true;
}

}  // namespace

PhysicsWorld::PhysicsWorld() { gCurrent = this; }

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world must not reach back into it.
    for (Proxy& p : proxies_)
        if (p.collider) {
            p.collider->world_ = nullptr;
            if (p.transform->watcher() == this) p.transform->SetWatcher(nullptr, 0);
        }
    for (BodySlot& s : bodies_)
        if (s.rb) s.rb->world_ = nullptr;
    if (gCurrent == this) gCurrent = nullptr;
}

// HasCurrent must be true, since the pointer is followed unchecked.
PhysicsWorld& PhysicsWorld::Current() { return *gCurrent; }
bool PhysicsWorld::HasCurrent() { return gCurrent != nullptr; }

// ---------------------------------------------------------------- membership

void PhysicsWorld::OnTransformChanged(std::uint32_t id) {
    for (std::uint32_t s = id; s != 0; s = proxies_[s - 1].nextOnTransform) MarkDirty(s - 1);
}

void PhysicsWorld::MarkDirty(std::uint32_t slot) {
    std::uint8_t& mark = dirtyMark_[slot];
    if (!(mark & 1)) dirty_.push_back(slot);
    mark = 3;
}

void PhysicsWorld::MarkBodyDirty(const BodySlot& body) {
    for (std::uint32_t s = body.firstProxy; s != 0; s = proxies_[s - 1].nextOnBody) MarkDirty(s - 1);
}

void PhysicsWorld::Attach(std::uint32_t slot, Rigidbody* body) {
    Proxy& p = proxies_[slot];
    if (p.body) {
        BodySlot& old = bodies_[p.body->slot_];
        --old.attached;
        if (p.prevOnBody) proxies_[p.prevOnBody - 1].nextOnBody = p.nextOnBody;
        else old.firstProxy = p.nextOnBody;
        if (p.nextOnBody) proxies_[p.nextOnBody - 1].prevOnBody = p.prevOnBody;
        p.prevOnBody = p.nextOnBody = 0;
    }
    p.body = body;
    p.onBodyObject = body && body->transform() == p.transform;
    p.bodySlot = body ? body->slot_ : 0;
    if (!body) return;
    // Kept in slot order, so that a body's mass sums its shapes in the same order as ever.
    BodySlot& s = bodies_[body->slot_];
    ++s.attached;
    std::uint32_t prev = 0, next = s.firstProxy;
    while (next != 0 && next - 1 < slot) {
        prev = next;
        next = proxies_[next - 1].nextOnBody;
    }
    p.prevOnBody = prev;
    p.nextOnBody = next;
    if (prev) proxies_[prev - 1].nextOnBody = slot + 1;
    else s.firstProxy = slot + 1;
    if (next) proxies_[next - 1].prevOnBody = slot + 1;
}

void PhysicsWorld::AddCollider(Collider* collider) {
    if (collider->world_) return;
    std::uint32_t slot;
    if (!freeProxies_.empty()) {
        slot = freeProxies_.back();
        freeProxies_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(proxies_.size());
        proxies_.emplace_back();
        dirtyMark_.push_back(0);
        changedMark_.push_back(0);
    }
    Proxy& p = proxies_[slot];
    p = Proxy{};
    p.collider = collider;
    p.serial = nextSerial_++;
    Transform* t = collider->transform();
    p.transform = t;
    p.nextOnTransform = t->watcher() == this ? t->watchId() : 0;
    t->SetWatcher(this, slot + 1);
    collider->world_ = this;
    collider->slot_ = slot;
    ++liveColliders_;
    ResolveBody(p);
    MarkDirty(slot);
    collider->ReportBadFields();
}

void PhysicsWorld::Reserve(std::size_t colliders, std::size_t bodies, std::size_t pairs) {
    proxies_.reserve(colliders);
    freeProxies_.reserve(colliders);
    dirtyMark_.reserve(colliders);
    dirty_.reserve(colliders);
    settle_.reserve(colliders);
    changedMark_.reserve(colliders);
    changed_.reserve(colliders);
    queryHits_.reserve(colliders);
    subtreeColliders_.reserve(colliders);
    entries_.reserve(colliders);
    sweep_.Reserve(colliders);
    bodies_.reserve(bodies);
    freeBodies_.reserve(bodies);
    masses_.reserve(bodies);
    solverBodies_.reserve(bodies + 1);
    solverWork_.motions.reserve(bodies + 1);
    writeOrder_.reserve(bodies);
    awake_.reserve(bodies);
    candidates_.reserve(pairs);
    pairs_.reserve(pairs);
    steppedPairs_.reserve(pairs);
    changedPairs_.reserve(pairs);
    triggerPairs_.reserve(pairs);
    lastTriggerKeys_.reserve(pairs);
    contacts_.reserve(pairs);
    lastContacts_.reserve(pairs);
    apartKeys_.reserve(pairs);
    lastApartKeys_.reserve(pairs);
    solverContacts_.reserve(pairs);
    solverWork_.points.reserve(pairs * phys::kMaxManifoldPoints);
    solverContactOf_.reserve(pairs);
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
    if (collider->world_ != this) return;
    const std::uint32_t slot = collider->slot_;
    Attach(slot, nullptr);
    Proxy& p = proxies_[slot];
    // Off the transform's list of colliders; the last one leaves it unwatched.
    Transform* t = p.transform;
    if (t->watcher() == this) {
        if (t->watchId() == slot + 1) {
            if (p.nextOnTransform) t->SetWatcher(this, p.nextOnTransform);
            else t->SetWatcher(nullptr, 0);
        } else {
            for (std::uint32_t s = t->watchId(); s != 0; s = proxies_[s - 1].nextOnTransform)
                if (proxies_[s - 1].nextOnTransform == slot + 1) {
                    proxies_[s - 1].nextOnTransform = p.nextOnTransform;
                    break;
                }
        }
    }
    p.collider = nullptr;
    p.transform = nullptr;
    p.nextOnTransform = 0;
    freeProxies_.push_back(slot);
    MarkDirty(slot);  // its entry leaves the broadphase
    collider->world_ = nullptr;
    --liveColliders_;
}

void PhysicsWorld::AddBody(Rigidbody* body) {
    if (body->world_) return;
    std::uint32_t slot;
    if (!freeBodies_.empty()) {
        slot = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(bodies_.size());
        bodies_.emplace_back();
    }
    bodies_[slot] = BodySlot{};
    bodies_[slot].rb = body;
    bodies_[slot].transform = body->transform();
    body->world_ = this;
    body->slot_ = slot;
    bodies_[slot].wasKinematic = body->isKinematic;
    ++liveBodies_;
    if (!(body->mass > 0))
        Log::Error("Rigidbody on \"{}\": mass {} must be positive; {} is used", body->name(), body->mass, kMinMass);
    // Colliders already enabled below the body now move with it.
    subtreeColliders_.clear();
    body->gameObject()->GetComponentsInChildren(subtreeColliders_, false);
    for (Collider* c : subtreeColliders_)
        if (c->world_ == this) ResolveBody(proxies_[c->slot_]);
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
    if (body->world_ != this) return;
    const std::uint32_t slot = body->slot_;
    body->world_ = nullptr;
    --liveBodies_;
    // Its colliders find another body or become static. They normally sit below it; one moved
    // elsewhere since the last step is found by the full scan.
    while (bodies_[slot].firstProxy != 0) ResolveBody(proxies_[bodies_[slot].firstProxy - 1]);
    bodies_[slot] = BodySlot{};
    freeBodies_.push_back(slot);
}

void PhysicsWorld::ResolveBody(Proxy& proxy) {
    const auto slot = static_cast<std::uint32_t>(&proxy - proxies_.data());
    const Transform* t = proxy.collider->transform();
    proxy.resolvedParent = t->parent();
    Rigidbody* found = nullptr;
    for (; t && !found; t = t->parent())
        for (const auto& component : t->gameObject()->components())
            if (auto* rb = detail::ComponentAs<Rigidbody>(component.get()); rb && rb->world_ == this && !rb->IsDestroying()) {
                found = rb;
                break;
            }
    if (found == proxy.body) return;
    Attach(slot, found);
    MarkDirty(slot);
}

// Gives the right body straight after the collider was moved to another parent, without waiting
// for the next step. The collider must belong to this world, as its slot is used unchecked.
Rigidbody* PhysicsWorld::CurrentBody(const Collider* collider) {
    Proxy& p = proxies_[collider->slot_];
    if (collider->transform()->parent() != p.resolvedParent) ResolveBody(p);
    return p.body;
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Every entry carries its layer's mask.
    for (std::uint32_t slot = 0; slot < proxies_.size(); ++slot)
        if (proxies_[slot].collider) MarkDirty(slot);
    for (int layer : {a, b})
        if (layer < 0 || layer >= Physics::kMaxLayers) {
            Log::Error("Physics::IgnoreLayerCollision: layer {} is outside 0..{}; the table is unchanged", layer,
                       Physics::kMaxLayers - 1);
            return;
        }
    const auto ua = static_cast<std::uint32_t>(a), ub = static_cast<std::uint32_t>(b);
    if (ignore) {
        ignoreLayers_[ua] |= 1u << ub;
        ignoreLayers_[ub] |= 1u << ua;
    } else {
        ignoreLayers_[ua] &= ~(1u << ub);
        ignoreLayers_[ub] &= ~(1u << ua);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // A layer outside the table counts as not ignored, without a log line.
    if (a < 0 || a >= Physics::kMaxLayers || b < 0 || b >= Physics::kMaxLayers) return false;
    return (ignoreLayers_[static_cast<std::uint32_t>(a)] >> b) & 1u;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0)) return;
    SyncBodies(dt);
    SyncProxies(true);
    FindPairs(pairFinder_, true);
    Collide();
    WakeTouched();
    GatherMass();
    ApplyForces(dt);
    Solve(dt);
    Integrate(dt);
    QueueEvents();
}

void PhysicsWorld::SyncBodies(float dt) {
    awake_.clear();
    const Vector3 still{0, 0, 0};
    const std::uint64_t clock = Transform::ChangeClock();  // reading poses moves no transform
    for (BodySlot& s : bodies_) {
        Rigidbody* rb = s.rb;
        if (!rb) continue;
        // A kinematic body that stood still at the last step and still does (a whole block's
        // fragments, a waiting soldier's bones) keeps everything the step knew of it.
        if (rb->isKinematic && s.wasKinematic && s.hasLastPose && s.poseRead &&
            rb->kinematicVelocity_ == still && rb->kinematicAngularVelocity_ == still &&
            !s.transform->MovedSince(s.poseReadAt)) {
            s.poseReadAt = clock;
            continue;
        }
        // Transforms remember their world pose, so this composes only what changed above.
        phys::ReadWorldPose(*s.transform, s.pose);
        s.poseRead = true;
        s.poseReadAt = clock;
        if (rb->isKinematic != s.wasKinematic) {
            MarkBodyDirty(s);  // its colliders' entries say whether it is dynamic
            s.wasKinematic = rb->isKinematic;
            s.hasLastPose = false;
            rb->WakeUp();
            rb->kinematicVelocity_ = rb->kinematicAngularVelocity_ = Vector3{0, 0, 0};
            if (rb->isKinematic) ClearForces(*rb);  // a body let go may be given a push first
        }
        if (rb->isKinematic) {
            if (s.hasLastPose) {
                rb->kinematicVelocity_ = (s.pose.position - s.lastPosition) / dt;
                rb->kinematicAngularVelocity_ = Vector3{0, 0, 0};
                if (s.pose.rotation != s.lastRotation) {
                    Quaternion turn = s.pose.rotation * glm::inverse(s.lastRotation);
                    if (turn.w < 0) turn = -turn;
                    rb->kinematicAngularVelocity_ = Vector3{turn.x, turn.y, turn.z} * (2.0f / dt);
                }
            }
            s.awake = false;
        } else {
            // Game code moved the body: it must not stay asleep in mid-air.
            if (s.hasLastPose && PoseMoved(s.lastPosition, s.lastRotation, s.pose.position, s.pose.rotation)) rb->WakeUp();
            s.awake = !rb->sleeping_ && !rb->IsDestroying();
            if (s.awake) {
                s.depth = Depth(s.transform);
                awake_.push_back(static_cast<std::uint32_t>(&s - bodies_.data()));
            }
        }
        s.lastPosition = s.pose.position;
        s.lastRotation = s.pose.rotation;
        s.hasLastPose = true;
        s.startVelocity = rb->isKinematic ? rb->kinematicVelocity_ : rb->velocity_;
    }
}

void PhysicsWorld::SyncProxies(bool stepping) {
    if (entries_.size() < proxies_.size()) entries_.resize(proxies_.size());
    // Nothing here moves a transform, so the change clock stands still throughout.
    const std::uint64_t clock = Transform::ChangeClock();
    // Inlined into each loop: it runs for every collider that moved, where a call's saving
    // and restoring of registers is a tenth of the work.
    auto sync = [this, clock](std::uint32_t slot, bool step) __attribute__((always_inline)) {
        if (SyncProxy(slot, step, clock) && !changedMark_[slot]) {
            changedMark_[slot] = 1;
            changed_.push_back(slot);
        }
    };
    if (stepping) {
        ++steps_;
        for (const std::uint32_t slot : settle_)
            if (!(dirtyMark_[slot] & 1)) sync(slot, true);
        // By index: reading a collider may mark it again (its body found anew), which this
        // step has then covered.
        for (std::size_t i = 0; i < dirty_.size(); ++i) sync(dirty_[i], true);
        for (const std::uint32_t slot : dirty_) dirtyMark_[slot] = 0;
        settle_.swap(dirty_);
        dirty_.clear();
    } else {
        for (std::size_t i = 0; i < dirty_.size(); ++i) {
            const std::uint32_t slot = dirty_[i];
            if (!(dirtyMark_[slot] & 2)) continue;
            dirtyMark_[slot] &= 1;
            sync(slot, false);
        }
    }
    sweep_.Update(entries_, changed_);
    for (const std::uint32_t slot : changed_) changedMark_[slot] = 0;
    changed_.clear();
}

// Inlined into the loops of SyncProxies, like its caller there.
[[gnu::always_inline]] inline bool PhysicsWorld::SyncProxy(std::uint32_t slot, bool stepping, std::uint64_t clock) {
    Proxy& p = proxies_[slot];
    phys::BroadphaseEntry& e = entries_[slot];
    Collider* c = p.collider;
    if (stepping) {
        if (p.steppedAt == steps_) return false;
        p.steppedAt = steps_;
    }
    if (!c || c->IsDestroying()) {
        const bool wasLive = e.flags != 0;
        e.flags = 0;
        p.atStep.live = false;
        p.unchanged = false;
        return wasLive;
    }
    const Transform* t = p.transform;
    if (t->parent() != p.resolvedParent) ResolveBody(p);
    // Asked first and always: the question reads the world pose of a transform with a
    // parent, after which it reports its next change (see TransformWatcher).
    const bool movedSince = t->MovedSince(p.shapeStamp);
    const bool rebuild = !p.shapeBuilt || movedSince || p.fieldsChanged;
    if (rebuild) {
        // A step has just read the pose of each body (SyncBodies): a collider on its body's
        // own object takes it from there instead of walking the transform tree again.
        auto build = [&p, c](const phys::Pose& pose) {
            c->ComputeWorldShape(pose, p.shape);
            p.shapePosition = pose.position;
            p.shapeRotation = pose.rotation;
        };
        const BodySlot* own = stepping && p.onBodyObject ? &bodies_[p.bodySlot] : nullptr;
        if (own && own->rb == p.body) build(own->pose);
        else build(phys::WorldPose(*t));
        p.fieldsChanged = false;
        p.shapeBuilt = true;
        // A collider scaled down to nothing (a shattered block's fragment at the end of its
        // shrink) occupies no room: it meets nothing until it has a size again.
        p.noRoom = phys::TakesNoRoom(p.shape);
        p.rebuiltSinceStep = true;
    }
    p.shapeStamp = clock;
    if (stepping) {
        if (p.rebuiltSinceStep || !p.hasLastPose) {
            p.moved = p.hasLastPose && PoseMoved(p.lastPosition, p.lastRotation, p.shapePosition, p.shapeRotation);
            p.swept = false;
            if (p.shape.kind == phys::ShapeKind::Sphere && p.hasLastPose) {
                const Vector3 d = p.shape.center - p.lastCenter;
                const float d2 = glm::dot(d, d);
                p.swept = d2 > p.shape.radius * p.shape.radius && d2 <= kMaxSweep * kMaxSweep;
                if (p.swept) p.sweepFrom = p.lastCenter;
            }
            p.lastPosition = p.shapePosition;
            p.lastRotation = p.shapeRotation;
            p.lastCenter = p.shape.center;
            p.hasLastPose = true;
        } else {
            // The very shape the last step saw: it has not moved, so there is no path to sweep.
            p.moved = false;
            p.swept = false;
        }
    }
    if (p.noRoom) {
        const bool wasLive = e.flags != 0;
        e.flags = 0;
        if (stepping) {
            p.atStep.live = false;
            p.unchanged = false;
        }
        return wasLive;
    }
    // A shape built anew has nearly always moved: its entry is written without comparing.
    const phys::BroadphaseEntry before = rebuild ? phys::BroadphaseEntry{} : e;
    Bounds b = phys::ShapeBounds(p.shape);
    if (p.swept) {
        const Vector3 r{p.shape.radius, p.shape.radius, p.shape.radius};
        b.min = glm::min(b.min, p.sweepFrom - r);
        b.max = glm::max(b.max, p.sweepFrom + r);
    }
    const Vector3 margin{kContactMargin, kContactMargin, kContactMargin};
    e.min = b.min - margin;
    e.max = b.max + margin;
    e.serial = p.serial;
    const Rigidbody* rb = p.body;
    e.body = rb ? p.bodySlot + 1 : 0;
    std::uint8_t flags = phys::kEntryLive;
    if (rb) flags |= phys::kEntryBody | (rb->isKinematic ? 0 : phys::kEntryDynamic);
    if (c->isTrigger()) flags |= phys::kEntryTrigger;
    e.flags = flags;
    int layer = c->gameObject()->layer();
    if (layer < 0 || layer >= Physics::kMaxLayers) {
        if (!p.warnedLayer) {
            p.warnedLayer = true;
            Log::Error("Collider on \"{}\": layer {} is outside 0..{}; physics treats it as layer 0", c->name(), layer,
                       Physics::kMaxLayers - 1);
        }
        layer = 0;
    }
    e.layerBit = 1u << layer;
    e.ignoreMask = ignoreLayers_[static_cast<std::size_t>(layer)];
    if (stepping) {
        const Proxy::StepView& then = p.atStep;
        p.unchanged = then.live && !p.rebuiltSinceStep && !then.swept && !p.swept && e.flags == then.flags &&
                      e.body == then.body && e.layerBit == then.layerBit && e.ignoreMask == then.ignoreMask;
        p.atStep = Proxy::StepView{true, p.swept, e.flags, e.body, e.layerBit, e.ignoreMask};
        p.rebuiltSinceStep = false;
    }
    return rebuild || !(e == before);
}

void PhysicsWorld::FindPairs(PairFinder finder, bool stepping) {
    if (finder == PairFinder::SweepAndPrune) sweep_.FindPairs(entries_, candidates_);
    else phys::FindPairsAllPairs(entries_, candidates_);
    auto keyed = [this](const phys::CandidatePair& c) {
        const std::uint32_t sa = proxies_[c.a].serial, sb = proxies_[c.b].serial;
        return sa < sb ? KeyedPair{PairKey(sa, sb), c.a, c.b} : KeyedPair{PairKey(sa, sb), c.b, c.a};
    };
    auto byKey = [](const KeyedPair& x, const KeyedPair& y) { return x.key < y.key; };
    // Two colliders that both stayed as they were since the last step meet now exactly when they
    // met then, and that step's pairs are in key order already: only the others are sorted, and
    // the two runs merged. Key order makes events, contacts and warm starting independent of the
    // finder.
    const bool carry = stepping && steppedPairsAt_ != 0 && steppedPairsAt_ + 1 == steps_ && steppedFinder_ == finder;
    changedPairs_.clear();
    for (const phys::CandidatePair& c : candidates_)
        if (!carry || !Unchanged(proxies_[c.a]) || !Unchanged(proxies_[c.b])) changedPairs_.push_back(keyed(c));
    std::sort(changedPairs_.begin(), changedPairs_.end(), byKey);
    pairs_.clear();
    if (carry) {
        std::size_t next = 0;
        for (const KeyedPair& kept : steppedPairs_) {
            if (!Unchanged(proxies_[kept.a]) || !Unchanged(proxies_[kept.b])) continue;
            while (next < changedPairs_.size() && changedPairs_[next].key < kept.key) pairs_.push_back(changedPairs_[next++]);
            pairs_.push_back(kept);
        }
        pairs_.insert(pairs_.end(), changedPairs_.begin() + static_cast<std::ptrdiff_t>(next), changedPairs_.end());
    } else {
        pairs_.swap(changedPairs_);
    }
    if (stepping) {
        steppedPairs_ = pairs_;
        steppedPairsAt_ = steps_;
        steppedFinder_ = finder;
    } else {
        steppedPairsAt_ = 0;
    }
}

void PhysicsWorld::FindCandidatePairs(PairFinder finder, std::vector<ColliderPair>& out) {
    SyncProxies(false);
    FindPairs(finder, false);
    out.clear();
    for (const KeyedPair& p : pairs_) out.emplace_back(proxies_[p.a].collider, proxies_[p.b].collider);
}

void PhysicsWorld::Collide() {
    triggerPairs_.clear();
    contacts_.clear();
    apartKeys_.clear();
    phys::Manifold manifold;
    phys::WorldShape pathA, pathB;
    auto triggerShape = [this](const Proxy& p, phys::WorldShape& path) -> const phys::WorldShape& {
        if (!Swept(p)) return p.shape;
        phys::SetCapsule(path, p.sweepFrom, p.shape.center, p.shape.radius);
        return path;
    };
    // Both the pairs and the last step's trigger keys are in key order: one cursor walks them.
    std::size_t lastTrigger = 0;
    // So are the last step's contacts and solid pairs found apart.
    std::size_t lastContact = 0, lastApart = 0;
    for (const KeyedPair& kp : pairs_) {
        const Proxy& a = proxies_[kp.a];
        const Proxy& b = proxies_[kp.b];
        if ((entries_[kp.a].flags | entries_[kp.b].flags) & phys::kEntryTrigger) {
            while (lastTrigger < lastTriggerKeys_.size() && lastTriggerKeys_[lastTrigger] < kp.key) ++lastTrigger;
            // Two colliders standing exactly as at the last step overlap as they did then: a
            // soldier waiting in his block is not tested against its fragments every step.
            const bool overlap = Unchanged(a) && Unchanged(b)
                                     ? lastTrigger < lastTriggerKeys_.size() && lastTriggerKeys_[lastTrigger] == kp.key
                                     : phys::ShapesOverlap(triggerShape(a, pathA), triggerShape(b, pathB));
            if (overlap) triggerPairs_.push_back(kp);
            continue;
        }
        // Two solid colliders standing exactly as at the last step meet as they did then: the
        // fragments of a whole block and what they rest on are not clipped again every step.
        const phys::SolverContact* kept = nullptr;
        if (Unchanged(a) && Unchanged(b)) {
            while (lastContact < lastContacts_.size() && lastContacts_[lastContact].pair.key < kp.key) ++lastContact;
            if (lastContact < lastContacts_.size() && lastContacts_[lastContact].pair.key == kp.key) {
                kept = &lastContacts_[lastContact].contact;
            } else {
                while (lastApart < lastApartKeys_.size() && lastApartKeys_[lastApart] < kp.key) ++lastApart;
                if (lastApart < lastApartKeys_.size() && lastApartKeys_[lastApart] == kp.key) {
                    apartKeys_.push_back(kp.key);
                    continue;
                }
            }
        }
        if (kept) {
            manifold.count = kept->count;
            for (int i = 0; i < kept->count; ++i)
                manifold.points[i] = {kept->points[i].point, kept->points[i].normal, kept->points[i].separation};
        } else {
            phys::CollideShapes(a.shape, b.shape, kContactMargin, manifold);
            if (manifold.count == 0) {
                apartKeys_.push_back(kp.key);
                continue;
            }
        }
        ContactRecord& r = contacts_.emplace_back();  // a new record holds no impulses yet
        r.pair = kp;
        r.bodyA = a.body;
        r.bodyB = b.body;
        r.contact.a = a.body ? a.body->slot_ + 1 : 0;
        r.contact.b = b.body ? b.body->slot_ + 1 : 0;
        r.contact.friction = (a.collider->friction + b.collider->friction) * 0.5f;
        r.contact.restitution = std::max(a.collider->bounciness, b.collider->bounciness);
        r.contact.count = manifold.count;
        for (int i = 0; i < manifold.count; ++i) {
            r.contact.points[i].point = manifold.points[i].point;
            r.contact.points[i].normal = manifold.points[i].normal;
            r.contact.points[i].separation = manifold.points[i].separation;
        }
    }

    // Warm start: points that persist from the last step keep their impulses. Both lists are
    // in key order.
    std::size_t last = 0;
    for (ContactRecord& r : contacts_) {
        while (last < lastContacts_.size() && lastContacts_[last].pair.key < r.pair.key) ++last;
        if (last == lastContacts_.size() || lastContacts_[last].pair.key != r.pair.key) continue;
        const phys::SolverContact& old = lastContacts_[last].contact;
        for (int i = 0; i < r.contact.count; ++i) {
            phys::SolverPoint& p = r.contact.points[i];
            for (int k = 0; k < old.count; ++k) {
                const Vector3 d = old.points[k].point - p.point;
                if (glm::dot(d, d) < kPointMatchDistance * kPointMatchDistance) {
                    p.normalImpulse = old.points[k].normalImpulse;
                    p.t1Impulse = old.points[k].t1Impulse;
                    p.t2Impulse = old.points[k].t2Impulse;
                    break;
                }
            }
        }
    }
    lastApartKeys_.swap(apartKeys_);
}

void PhysicsWorld::WakeTouched() {
    auto wake = [this](Rigidbody* rb) {
        if (!rb || rb->isKinematic || !rb->sleeping_ || rb->IsDestroying() || rb->world_ != this) return;
        rb->WakeUp();
        bodies_[rb->slot_].awake = true;
        bodies_[rb->slot_].depth = Depth(rb->transform());
        awake_.push_back(rb->slot_);
    };
    // A sleeper wakes when something that is really moving touches it: an awake body that is
    // not settling, or a static or kinematic collider that game code moved.
    auto stirs = [this](const Proxy& p) {
        const Rigidbody* rb = p.body;
        if (rb && !rb->isKinematic) return !rb->sleeping_ && rb->stillTime_ == 0;
        return Moved(p);
    };
    for (const ContactRecord& r : contacts_) {
        const Proxy& a = proxies_[r.pair.a];
        const Proxy& b = proxies_[r.pair.b];
        if (stirs(b)) wake(a.body);
        if (stirs(a)) wake(b.body);
    }
    // A sleeper whose support went away (disabled, moved off, destroyed) falls.
    std::size_t now = 0;
    for (const ContactRecord& old : lastContacts_) {
        while (now < contacts_.size() && contacts_[now].pair.key < old.pair.key) ++now;
        if (now < contacts_.size() && contacts_[now].pair.key == old.pair.key) continue;
        wake(old.bodyA.Get());
        wake(old.bodyB.Get());
    }
}

void PhysicsWorld::GatherMass() {
    if (awake_.empty()) return;
    masses_.resize(bodies_.size());
    // Inertia is summed about the body's origin, in world axes, then moved to the centre of
    // mass: everything stays relative to the body, so far from the world origin nothing is lost.
    for (const std::uint32_t i : awake_) {
        const BodySlot& s = bodies_[i];
        MassSlot& m = masses_[i];
        m = MassSlot{};
        for (std::uint32_t next = s.firstProxy; next != 0; next = proxies_[next - 1].nextOnBody) {
            const std::uint32_t slot = next - 1;
            const Proxy& p = proxies_[slot];
            if (!(entries_[slot].flags & phys::kEntryLive) || p.collider->isTrigger()) continue;
            const phys::MassShape shape = phys::ShapeMass(p.shape);
            const Vector3 d = shape.centroid - s.pose.position;
            m.volume += shape.volume;
            m.moment += d * shape.volume;
            m.inertia += shape.inertia + shape.volume * (glm::mat3(glm::dot(d, d)) - glm::outerProduct(d, d));
        }
        const float mass = std::max(s.rb->mass, kMinMass);
        glm::mat3 inertia;
        if (m.volume > 1e-9f) {
            const Vector3 c = m.moment / m.volume;
            m.com = s.pose.position + c;
            inertia = (m.inertia - m.volume * (glm::mat3(glm::dot(c, c)) - glm::outerProduct(c, c))) * (mass / m.volume);
        } else {
            // No solid shape: a ball of half a metre.
            m.com = s.pose.position;
            inertia = glm::mat3(0.1f * mass);
        }
        m.invMass = FreeLinear(s.rb->constraints) / mass;
        const Vector3 freeAngular = FreeAngular(s.rb->constraints);
        glm::mat3 free(0.0f);
        for (int k = 0; k < 3; ++k) free[k][k] = freeAngular[k];
        m.invInertia = std::abs(glm::determinant(inertia)) > 1e-18f ? free * glm::inverse(inertia) * free : glm::mat3(0.0f);
    }
}

void PhysicsWorld::ApplyForces(float dt) {
    // Kinematic bodies refuse forces, and sleepers drop theirs, so only the awake hold any.
    for (const std::uint32_t i : awake_) {
        Rigidbody* rb = bodies_[i].rb;
        const float invMass = 1.0f / std::max(rb->mass, kMinMass);
        Vector3 v = rb->velocity_;
        Vector3 w = rb->angularVelocity_;
        if (rb->useGravity) v += gravity_ * dt;
        v += (rb->force_ * invMass + rb->acceleration_) * dt + rb->impulse_ * invMass + rb->velocityChange_;
        w += masses_[i].invInertia * (rb->torque_ * dt + rb->angularImpulse_) + rb->angularAcceleration_ * dt +
             rb->angularVelocityChange_;
        v *= 1.0f / (1.0f + dt * std::max(rb->drag, 0.0f));
        w *= 1.0f / (1.0f + dt * std::max(rb->angularDrag, 0.0f));
        rb->velocity_ = v * FreeLinear(rb->constraints);
        rb->angularVelocity_ = w * FreeAngular(rb->constraints);
        ClearForces(*rb);
    }
}

void PhysicsWorld::ClearForces(Rigidbody& rb) {
    rb.force_ = rb.acceleration_ = rb.impulse_ = rb.velocityChange_ = Vector3{0, 0, 0};
    rb.torque_ = rb.angularAcceleration_ = rb.angularImpulse_ = rb.angularVelocityChange_ = Vector3{0, 0, 0};
}

void PhysicsWorld::Solve(float dt) {
    // Only contacts that can move something are solved; a sleeper touched by a settling body
    // stays put and holds it like the ground.
    solverContacts_.clear();
    solverContactOf_.clear();
    for (std::uint32_t i = 0; i < contacts_.size(); ++i) {
        const phys::SolverContact& c = contacts_[i].contact;
        const bool moves = (c.a && bodies_[c.a - 1].awake) || (c.b && bodies_[c.b - 1].awake);
        if (!moves) continue;
        solverContacts_.push_back(c);
        solverContactOf_.push_back(i);
    }
    solved_ = !solverContacts_.empty();
    if (!solved_) return;
    // Only the bodies the solver or Integrate reads are filled in: the awake, and what their
    // contacts push against.
    solverBodies_.resize(bodies_.size() + 1);
    solverBodies_[0] = phys::SolverBody{};
    for (const std::uint32_t i : awake_) {
        const BodySlot& s = bodies_[i];
        const MassSlot& m = masses_[i];
        phys::SolverBody& sb = solverBodies_[i + 1];
        sb = phys::SolverBody{};
        sb.v = s.rb->velocity_;
        sb.w = s.rb->angularVelocity_;
        sb.invMass = m.invMass;
        sb.invInertia = m.invInertia;
        sb.com = m.com;
        sb.moves = true;
    }
    auto fillHeld = [this](std::uint32_t index) {
        if (index == 0 || bodies_[index - 1].awake) return;
        const BodySlot& s = bodies_[index - 1];
        phys::SolverBody& sb = solverBodies_[index];
        sb = phys::SolverBody{};
        sb.com = s.pose.position;
        if (s.rb->isKinematic) {
            sb.v = s.rb->kinematicVelocity_;
            sb.w = s.rb->kinematicAngularVelocity_;
        }
    };
    for (const phys::SolverContact& c : solverContacts_) {
        fillHeld(c.a);
        fillHeld(c.b);
    }
    phys::SolveContacts(solverBodies_, solverContacts_, dt, solverSettings_, solverWork_);
    for (std::size_t k = 0; k < solverContacts_.size(); ++k) contacts_[solverContactOf_[k]].contact = solverContacts_[k];
}

void PhysicsWorld::Integrate(float dt) {
    writeOrder_.clear();
    if (awake_.empty()) return;
    const phys::SolverBody unsolved;
    for (const std::uint32_t i : awake_) {
        BodySlot& s = bodies_[i];
        Rigidbody* rb = s.rb;
        const phys::SolverBody& sb = solved_ ? solverBodies_[i + 1] : unsolved;
        const Vector3 freeLinear = FreeLinear(rb->constraints), freeAngular = FreeAngular(rb->constraints);
        const Vector3 v = (solved_ ? sb.v : rb->velocity_) * freeLinear;
        Vector3 w = (solved_ ? sb.w : rb->angularVelocity_) * freeAngular;
        const float speed = glm::length(w);
        if (speed > kMaxAngularSpeed) w *= kMaxAngularSpeed / speed;
        rb->velocity_ = v;
        rb->angularVelocity_ = w;

        // Move the centre of mass and turn about it; the push velocities only correct overlap.
        const Vector3 start = masses_[i].com;
        const Vector3 comLocal = glm::inverse(s.pose.rotation) * (start - s.pose.position);
        const Vector3 com = start + (v + sb.pv * freeLinear) * dt;
        const Vector3 turn = w + sb.pw * freeAngular;
        Quaternion q = s.pose.rotation;
        q = glm::normalize(q + (Quaternion(0, turn.x, turn.y, turn.z) * q) * (0.5f * dt));
        s.pose.rotation = q;
        s.pose.position = com - q * comLocal;

        if (glm::dot(v, v) < kSleepSpeed * kSleepSpeed && glm::dot(w, w) < kSleepAngularSpeed * kSleepAngularSpeed) {
            rb->stillTime_ += dt;
            if (rb->stillTime_ >= kTimeToSleep) rb->Sleep();
        } else {
            rb->stillTime_ = 0;
        }
        writeOrder_.emplace_back(s.depth, i);
    }
    // Parents first: writing a parent moves its children, which are then set where they belong.
    std::sort(writeOrder_.begin(), writeOrder_.end());
    for (const auto& [depth, i] : writeOrder_) {
        BodySlot& s = bodies_[i];
        Transform* t = s.transform;
        t->SetPosition(s.pose.position);
        t->SetRotation(s.pose.rotation);
        // What the transform now reads back, so the next step does not take rounding in a
        // parent's space for a move by game code.
        const phys::Pose written = phys::WorldPose(*t);
        s.lastPosition = written.position;
        s.lastRotation = written.rotation;
    }
}

// Queues an enter event for each pair that touches now and did not at the last step, then makes
// this step's lists the ones to compare with next time. Nothing is called here: handlers run in
// DispatchEvents, once the step's data is no longer in use.
void PhysicsWorld::QueueEvents() {
    auto queue = [this](const KeyedPair& kp, bool collision) -> PendingEvent& {
        const Proxy& a = proxies_[kp.a];
        const Proxy& b = proxies_[kp.b];
        // The returned reference holds only until the next event is added, as that may move the
        // list.
        PendingEvent& e = events_.emplace_back();
        e.collision = collision;
        e.a = a.collider;
        e.b = b.collider;
        e.serialA = a.serial;
        e.serialB = b.serial;
        e.bodyA = a.body;
        e.bodyB = b.body;
        e.velocityA = a.body ? bodies_[a.body->slot_].startVelocity : Vector3{0, 0, 0};
        e.velocityB = b.body ? bodies_[b.body->slot_].startVelocity : Vector3{0, 0, 0};
        return e;
    };

    std::size_t last = 0;
    for (const KeyedPair& kp : triggerPairs_) {
        while (last < lastTriggerKeys_.size() && lastTriggerKeys_[last] < kp.key) ++last;
        if (last < lastTriggerKeys_.size() && lastTriggerKeys_[last] == kp.key) continue;
        queue(kp, false);
    }
    // Replaced only after the comparison above. These are also the keys Collide looks up for pairs
    // that did not change.
    lastTriggerKeys_.clear();
    for (const KeyedPair& kp : triggerPairs_) lastTriggerKeys_.push_back(kp.key);

    last = 0;
    for (const ContactRecord& r : contacts_) {
        while (last < lastContacts_.size() && lastContacts_[last].pair.key < r.pair.key) ++last;
        if (last < lastContacts_.size() && lastContacts_[last].pair.key == r.pair.key) continue;
        PendingEvent& e = queue(r.pair, true);
        // The smallest separation is the deepest point: -0.03 is chosen over 0.01. There is at
        // least one point, since Collide drops empty manifolds.
        const phys::SolverPoint* deepest = &r.contact.points[0];
        for (int i = 1; i < r.contact.count; ++i)
            if (r.contact.points[i].separation < deepest->separation) deepest = &r.contact.points[i];
        e.point = deepest->point;
        e.normal = deepest->normal;
    }
    // Swapping keeps both buffers' memory. contacts_ now holds the older list until Collide clears
    // it.
    lastContacts_.swap(contacts_);
}

// ---------------------------------------------------------------- events

bool PhysicsWorld::InWorld(const Collider* collider, std::uint32_t serial) const {
    // The serial tells one stay from another: a collider taken out and added again has a new one,
    // so events queued for the earlier stay are dropped.
    return collider->world_ == this && proxies_[collider->slot_].serial == serial && !collider->IsDestroying();
}

template <typename Call>
void PhysicsWorld::Deliver(Collider* self, std::uint32_t serial, Rigidbody* body, Call&& call) {
    auto callAll = [&](GameObject* target) {
        // By index and re-checked each time: a handler may add components, or take this
        // collider out of the world, after which nothing more is sent to it.
        const auto& list = target->components();
        // The size is read again on each round, so components added by a handler are called as
        // well.
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!InWorld(self, serial)) return;
            Component* c = list[i].get();
            if (!c->IsDestroying()) call(c);
        }
    };
    GameObject* own = self->gameObject();
    callAll(own);
    // When body and collider share an object, its components are called once and not twice.
    if (body && body->gameObject() != own && InWorld(self, serial)) callAll(body->gameObject());
}

void PhysicsWorld::DispatchEvents() {
    // A handler that leads back here returns at once. Events it caused are not lost, because the
    // outer loop reads the list's size on every round.
    if (dispatching_) return;
    dispatching_ = true;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        // A copy, since a handler may cause more events to be queued and so move the list's
        // storage.
        const PendingEvent e = events_[i];
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        // A pair is sent whole or not at all: if either side left before its turn, nothing.
        if (!a || !b || !InWorld(a, e.serialA) || !InWorld(b, e.serialB)) continue;
        Rigidbody* bodyA = e.bodyA.Get();
        Rigidbody* bodyB = e.bodyB.Get();
        if (!e.collision) {
            Deliver(a, e.serialA, bodyA, [b](Component* c) { c->OnTriggerEnter(b); });
            Deliver(b, e.serialB, bodyB, [a](Component* c) { c->OnTriggerEnter(a); });
            continue;
        }
        // The stored normal points from a to b, so each side gets it pointing towards itself. The
        // velocity is the receiver's own less the other's: with a moving at 5 towards a resting b,
        // a is told 5 and b is told -5.
        const Collision forA{b, bodyB, b->gameObject(), e.point, -e.normal, e.velocityA - e.velocityB};
        const Collision forB{a, bodyA, a->gameObject(), e.point, e.normal, e.velocityB - e.velocityA};
        Deliver(a, e.serialA, bodyA, [&forA](Component* c) { c->OnCollisionEnter(forA); });
        Deliver(b, e.serialB, bodyB, [&forB](Component* c) { c->OnCollisionEnter(forB); });
    }
    events_.clear();
    dispatching_ = false;
}

// ---------------------------------------------------------------- queries

void PhysicsWorld::Candidates(const Vector3& min, const Vector3& max) {
    queryHits_.clear();
    sweep_.Query(entries_, min, max, queryHits_);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                           int layerMask, bool includeTriggers) {
    hit = RaycastHit{};
    const float length = glm::length(direction);
    if (length < 1e-12f || !(maxDistance >= 0)) return false;
    const Vector3 dir = direction / length;
    SyncProxies(false);
    // A ray of unbounded length looks at every collider; a bounded one at those its box meets.
    queryHits_.clear();
    if (std::isfinite(maxDistance)) {
        const Vector3 end = origin + dir * maxDistance;
        Candidates(glm::min(origin, end), glm::max(origin, end));
    } else {
        for (std::uint32_t slot = 0; slot < proxies_.size(); ++slot) queryHits_.push_back(slot);
    }
    bool found = false;
    float best = maxDistance;
    const auto mask = static_cast<std::uint32_t>(layerMask);
    for (const std::uint32_t slot : queryHits_) {
        const phys::BroadphaseEntry& e = entries_[slot];
        if (!(e.flags & phys::kEntryLive) || !(mask & e.layerBit)) continue;
        if (!includeTriggers && (e.flags & phys::kEntryTrigger)) continue;
        if (!RayHitsBounds(e.min, e.max, origin, dir, best)) continue;
        float t;
        Vector3 normal;
        if (!phys::RaycastShape(proxies_[slot].shape, origin, dir, best, t, normal)) continue;
        found = true;
        best = t;
        hit = {proxies_[slot].collider, origin + dir * t, normal, t};
    }
    return found;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out, int layerMask,
                                bool includeTriggers) {
    out.clear();
    SyncProxies(false);
    phys::WorldShape sphere;
    phys::SetSphere(sphere, center, std::abs(radius));
    const Bounds bounds = phys::ShapeBounds(sphere);
    Candidates(bounds.min, bounds.max);
    const auto mask = static_cast<std::uint32_t>(layerMask);
    for (const std::uint32_t slot : queryHits_) {
        const phys::BroadphaseEntry& e = entries_[slot];
        if (!(mask & e.layerBit)) continue;
        if (!includeTriggers && (e.flags & phys::kEntryTrigger)) continue;
        if (phys::ShapesOverlap(sphere, proxies_[slot].shape)) out.push_back(proxies_[slot].collider);
    }
    return static_cast<int>(out.size());
}

int PhysicsWorld::OverlapBounds(const Bounds& bounds, std::vector<Collider*>& out, int layerMask,
                                bool includeTriggers) {
    out.clear();
    SyncProxies(false);
    Candidates(bounds.min, bounds.max);
    const auto mask = static_cast<std::uint32_t>(layerMask);
    for (const std::uint32_t slot : queryHits_) {
        const phys::BroadphaseEntry& e = entries_[slot];
        if (!(mask & e.layerBit)) continue;
        if (!includeTriggers && (e.flags & phys::kEntryTrigger)) continue;
        // The entry's box has a margin and a fast sphere's path: a first cut only.
        if (bounds.Intersects(phys::ShapeBounds(proxies_[slot].shape))) out.push_back(proxies_[slot].collider);
    }
    return static_cast<int>(out.size());
}

}  // namespace engine
