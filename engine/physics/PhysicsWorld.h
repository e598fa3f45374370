// The physics of the engine (engine/physics): colliders (box, sphere, capsule), rigid bodies,
// the layer collision table, ray and sphere queries, and this world, which runs one step per
// fixed update. The folder knows nothing of the game and never calls game code except through
// OnTriggerEnter / OnCollisionEnter, and only from DispatchEvents.
//
// The world watches the transforms of its colliders (TransformWatcher): a step re-reads only the
// colliders whose transform (or an ancestor) changed, whose fields, layer, trigger flag or body
// changed, or that did so at the step before (to let go of what that step saw); the others
// keep the shape, bounds and place in the broadphase they had. A step then integrates the awake
// dynamic bodies, finds overlapping pairs (a sweep-and-prune broadphase, then exact shape
// tests), resolves contacts and writes the bodies' poses back. Pairs that start to overlap during the step are
// queued; DispatchEvents sends them afterwards, so handlers may destroy, deactivate and spawn
// objects freely. The step does not allocate once its buffers have grown.
//
// The rules of the events:
// - A pair with a trigger and a rigid body (kinematic counts) reports OnTriggerEnter once when
//   it starts to overlap; a solid pair with a dynamic body reports OnCollisionEnter once when
//   it starts touching. Staying sends nothing; leaving and coming back, or a collider switched
//   off and on, starts again. Colliders of one body never meet; the layer table silences pairs.
// - Both sides are told, on every component of the collider's object and of its body's object
//   when that is another one. Disabled components hear them too, so they can switch themselves
//   on; components being destroyed do not.
// - A handler that destroys or deactivates an object, or switches a collider off, stops every
//   later event to it in the same dispatch. A pair whose side left before its turn is dropped
//   whole; once a pair has begun, the second side is told even if the first side's handler
//   removed the first side (a bullet that recycles itself still hits its target).
// - A collider that is a mere point (scaled down to nothing, or of size or radius zero) takes
//   no room: no pairs, no queries, no mass, until it has a size again.
// - A sphere that moved further than its radius since the last step (but less than a
//   teleport's 2.5 m) meets triggers along its path, so a fast bullet cannot skip a thin block.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TransformWatcher.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Broadphase.h"
#include "engine/physics/ContactSolver.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/Shape.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class Component;
class GameObject;
class Rigidbody;
class Transform;
struct RaycastHit;

class PhysicsWorld final : public TransformWatcher {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    [[nodiscard]] static PhysicsWorld& Current();
    [[nodiscard]] static bool HasCurrent();

    void Step(float dt);
    /// Sends OnTriggerEnter / OnCollisionEnter for the pairs found by the steps since the last
    /// dispatch, in the order they were found.
    void DispatchEvents();

    // ---- settings ----
    [[nodiscard]] Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g) { gravity_ = g; }
    void IgnoreLayerCollision(int a, int b, bool ignore);
    [[nodiscard]] bool GetIgnoreLayerCollision(int a, int b) const;

    // ---- queries (see Physics) ----
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit, int layerMask,
                 bool includeTriggers);
    int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out, int layerMask,
                      bool includeTriggers);
    int OverlapBounds(const Bounds& bounds, std::vector<Collider*>& out, int layerMask, bool includeTriggers);

    // ---- checking the broadphase (tests and the benchmark) ----
    enum class PairFinder { SweepAndPrune, AllPairs };
    void SetPairFinder(PairFinder finder) { pairFinder_ = finder; }
    using ColliderPair = std::pair<const Collider*, const Collider*>;
    /// The pairs of colliders whose bounds overlap now and that may interact, as `finder`
    /// sees them, in a fixed order (by the order the colliders were enabled).
    void FindCandidatePairs(PairFinder finder, std::vector<ColliderPair>& out);

    /// Makes room for `colliders` colliders, `bodies` rigid bodies and `pairs` touching pairs
    /// at once, so that steps within those counts allocate nothing (a level calls it once it is
    /// built; the buffers otherwise grow on demand).
    void Reserve(std::size_t colliders, std::size_t bodies, std::size_t pairs);

    [[nodiscard]] int colliderCount() const { return liveColliders_; }
    [[nodiscard]] int bodyCount() const { return liveBodies_; }

private:
    friend class Collider;
    friend class Rigidbody;

    // Ordered so that what a move and a step read and write for a collider that moved sit
    // together at the front, and aligned so that this takes the fewest cache lines (a road
    // of flying bullets outgrows the caches); a box's axes and the links follow.
    struct alignas(64) Proxy {
        Collider* collider = nullptr;  // null: a free slot
        Transform* transform = nullptr;  // the collider's, watched while it is in the world
        Rigidbody* body = nullptr;
        std::uint32_t bodySlot = 0;  // the body's, while it has one
        const Transform* resolvedParent = nullptr;  // the parent the body was looked up under
        std::uint64_t steppedAt = 0;  // the step that last read it; moved, swept and unchanged are that step's
        // What the shape was built from: the pose and the change clock then. A collider whose
        // transform chain stays the same and whose fields were not set keeps its shape.
        std::uint64_t shapeStamp = 0;
        std::uint32_t serial = 0;
        std::uint32_t nextOnTransform = 0;  // slot + 1 of the next collider on that transform
        bool onBodyObject = false;  // the body is on the collider's own object: its pose is the body's
        bool shapeBuilt = false;
        bool fieldsChanged = false;
        bool noRoom = false;  // the shape is a point (see TakesNoRoom)
        bool rebuiltSinceStep = false;
        bool unchanged = false;
        bool swept = false;  // a fast sphere: triggers test its path from sweepFrom
        bool moved = false;  // the pose changed since the last step
        bool hasLastPose = false;
        bool warnedLayer = false;
        // How the broadphase saw the collider at the last step. One that stands exactly as it
        // did then (same shape, not swept now or then, same flags, body and layers) is
        // `unchanged`: a trigger pair of two such colliders overlaps now if it did then.
        struct StepView {
            bool live = false;
            bool swept = false;
            std::uint8_t flags = 0;
            std::uint32_t body = 0, layerBit = 0, ignoreMask = 0;
        } atStep;
        Vector3 shapePosition{0, 0, 0};
        Quaternion shapeRotation{1, 0, 0, 0};
        // Where the collider was at the last step.
        Vector3 lastPosition{0, 0, 0};
        Quaternion lastRotation{1, 0, 0, 0};
        Vector3 lastCenter{0, 0, 0};
        phys::WorldShape shape;
        Vector3 sweepFrom{0, 0, 0};
        std::uint32_t prevOnBody = 0, nextOnBody = 0;  // slot + 1 of the body's other colliders, by slot
    };

    // Two cache lines, all of which a step reads for a body that moved.
    struct alignas(64) BodySlot {
        Rigidbody* rb = nullptr;  // null: a free slot
        Transform* transform = nullptr;  // the body's
        phys::Pose pose;
        int attached = 0;    // colliders that move with this body
        std::uint32_t firstProxy = 0;  // slot + 1 of the first of them
        bool awake = false;  // dynamic and not sleeping this step
        int depth = 0;       // in the transform tree: parents are written back first
        Vector3 startVelocity{0, 0, 0};
        // Whether a step has read the pose above, and the change clock then.
        bool poseRead = false;
        std::uint64_t poseReadAt = 0;
        // The pose the body had at the last step (kinematic) or was given by it (dynamic), to
        // tell game code's moves apart from the step's own; and whether it was kinematic then.
        bool hasLastPose = false;
        bool wasKinematic = false;
        Vector3 lastPosition{0, 0, 0};
        Quaternion lastRotation{1, 0, 0, 0};
    };

    /// Mass properties of an awake dynamic body, gathered from its solid colliders each step;
    /// apart from the slots so that bullets and other kinematic bodies never touch them.
    struct MassSlot {
        float volume = 0;
        Vector3 moment{0, 0, 0};
        glm::mat3 inertia{0.0f};
        Vector3 com{0, 0, 0};
        Vector3 invMass{0, 0, 0};
        glm::mat3 invInertia{0.0f};
    };

    /// A pair of collider slots; `a` holds the collider enabled first, and `key` names the
    /// pair for as long as both stay enabled.
    struct KeyedPair {
        std::uint64_t key = 0;
        std::uint32_t a = 0, b = 0;
    };

    struct ContactRecord {
        KeyedPair pair;
        Ref<Rigidbody> bodyA, bodyB;
        phys::SolverContact contact;
    };

    struct PendingEvent {
        bool collision = false;
        Ref<Collider> a, b;
        std::uint32_t serialA = 0, serialB = 0;
        Ref<Rigidbody> bodyA, bodyB;
        Vector3 point{0, 0, 0}, normal{0, 1, 0};  // normal from a towards b
        Vector3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
    };

    void OnTransformChanged(std::uint32_t id) override;
    /// A field of the collider in `slot` that its shape or its pairs depend on changed.
    void ColliderChanged(std::uint32_t slot) {
        proxies_[slot].fieldsChanged = true;
        MarkDirty(slot);
    }
    void MarkDirty(std::uint32_t slot);
    void MarkBodyDirty(const BodySlot& body);
    void Attach(std::uint32_t slot, Rigidbody* body);

    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    void ResolveBody(Proxy& proxy);
    [[nodiscard]] Rigidbody* CurrentBody(const Collider* collider);

    void SyncBodies(float dt);
    /// Shapes and bounds of the colliders that changed; a step also notes what moved since the
    /// last one. The broadphase is brought up to date with the entries that changed.
    void SyncProxies(bool stepping);
    /// Brings one collider's shape and entry up to date; true when the entry may have changed.
    bool SyncProxy(std::uint32_t slot, bool stepping, std::uint64_t clock);
    // What this step knows of a proxy: one that no step read since it last changed stands still.
    [[nodiscard]] bool Moved(const Proxy& p) const { return p.steppedAt == steps_ && p.moved; }
    [[nodiscard]] bool Swept(const Proxy& p) const { return p.steppedAt == steps_ && p.swept; }
    [[nodiscard]] bool Unchanged(const Proxy& p) const { return p.steppedAt == steps_ ? p.unchanged : p.atStep.live; }
    /// The live entries whose bounds meet [min, max], by slot.
    void Candidates(const Vector3& min, const Vector3& max);
    void GatherMass();
    /// `stepping`: the pairs of this step, which the next step builds on.
    void FindPairs(PairFinder finder, bool stepping);
    void Collide();
    void WakeTouched();
    void ApplyForces(float dt);
    static void ClearForces(Rigidbody& rb);
    void Solve(float dt);
    void Integrate(float dt);
    void QueueEvents();

    [[nodiscard]] bool InWorld(const Collider* collider, std::uint32_t serial) const;
    template <typename Call>
    void Deliver(Collider* self, std::uint32_t serial, Rigidbody* body, Call&& call);

    std::vector<Proxy> proxies_;
    std::vector<std::uint32_t> freeProxies_;
    std::vector<BodySlot> bodies_;
    std::vector<MassSlot> masses_;
    std::vector<std::uint32_t> freeBodies_;
    int liveColliders_ = 0, liveBodies_ = 0;
    std::uint32_t nextSerial_ = 1;

    Vector3 gravity_{0, -9.81f, 0};
    std::array<std::uint32_t, 32> ignoreLayers_{};
    PairFinder pairFinder_ = PairFinder::SweepAndPrune;
    phys::SolverSettings solverSettings_;

    // The colliders to read again: marked since the last step (bit 1; bit 2 while a query has
    // not read them yet), and those marked before the last step, read once more so that what
    // that step saw (a move, a swept path) is let go of.
    std::vector<std::uint8_t> dirtyMark_;
    std::vector<std::uint32_t> dirty_, settle_;
    // The entries written since the broadphase last looked.
    std::vector<std::uint8_t> changedMark_;
    std::vector<std::uint32_t> changed_;
    std::uint64_t steps_ = 0;
    std::vector<std::uint32_t> queryHits_;

    // Per-step buffers, kept to avoid allocating.
    std::vector<phys::BroadphaseEntry> entries_;
    phys::SweepAndPrune sweep_;
    std::vector<phys::CandidatePair> candidates_;
    std::vector<KeyedPair> pairs_;
    // The pairs of a step and the step they are of (0: none), then the pairs a changed collider
    // takes part in: a step keeps the pairs of colliders that stayed as they were.
    std::vector<KeyedPair> steppedPairs_, changedPairs_;
    std::uint64_t steppedPairsAt_ = 0;
    PairFinder steppedFinder_ = PairFinder::SweepAndPrune;
    std::vector<KeyedPair> triggerPairs_;
    std::vector<std::uint64_t> lastTriggerKeys_;
    std::vector<ContactRecord> contacts_, lastContacts_;
    std::vector<phys::SolverBody> solverBodies_;
    std::vector<phys::SolverContact> solverContacts_;
    phys::SolverWork solverWork_;
    bool solved_ = false;  // this step ran the solver, so solverBodies_ hold the velocities
    // The slots of this step's awake dynamic bodies: the stages after the pairs visit only these.
    std::vector<std::uint32_t> awake_;
    // The solid pairs that the last step (and this one, as far as it got) tested and found apart:
    // two colliders standing as they did then are still apart.
    std::vector<std::uint64_t> apartKeys_, lastApartKeys_;
    std::vector<std::uint32_t> solverContactOf_;
    std::vector<std::pair<int, std::uint32_t>> writeOrder_;
    std::vector<Collider*> subtreeColliders_;
    std::vector<PendingEvent> events_;
    bool dispatching_ = false;
};

}  // namespace engine
