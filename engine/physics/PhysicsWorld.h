// The physics of the engine (engine/physics): colliders (box, sphere, capsule), rigid bodies,
// the layer collision table, ray and sphere queries, and this world, which runs one step per
// fixed update. The folder knows nothing of the game and never calls game code except through
// OnTriggerEnter / OnCollisionEnter, and only from DispatchEvents.
//
// A step reads every collider's pose from its transform, integrates the awake dynamic bodies,
// finds overlapping pairs (a sweep-and-prune broadphase, then exact shape tests), resolves
// contacts and writes the bodies' poses back. Pairs that start to overlap during the step are
// queued; DispatchEvents sends them afterwards, so handlers may destroy, deactivate and spawn
// objects freely. The step does not allocate once its buffers have grown.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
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

class PhysicsWorld {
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

    // ---- checking the broadphase (tests and the benchmark) ----
    enum class PairFinder { SweepAndPrune, AllPairs };
    void SetPairFinder(PairFinder finder) { pairFinder_ = finder; }
    using ColliderPair = std::pair<const Collider*, const Collider*>;
    /// The pairs of colliders whose bounds overlap now and that may interact, as `finder`
    /// sees them, in a fixed order (by the order the colliders were enabled).
    void FindCandidatePairs(PairFinder finder, std::vector<ColliderPair>& out);

    [[nodiscard]] int colliderCount() const { return liveColliders_; }
    [[nodiscard]] int bodyCount() const { return liveBodies_; }

private:
    friend class Collider;
    friend class Rigidbody;

    struct Proxy {
        Collider* collider = nullptr;  // null: a free slot
        Rigidbody* body = nullptr;
        const Transform* resolvedParent = nullptr;  // the parent the body was looked up under
        std::uint32_t serial = 0;
        phys::WorldShape shape;
        phys::WorldShape triggerShape;  // the path a fast sphere swept since the last step
        bool swept = false;
        bool moved = false;  // the pose changed since the last step
        bool hasLastPose = false;
        bool warnedLayer = false;
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 lastPosition{0, 0, 0};
        Quaternion lastRotation{1, 0, 0, 0};
        Vector3 lastCenter{0, 0, 0};
    };

    struct BodySlot {
        Rigidbody* rb = nullptr;  // null: a free slot
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        bool awake = false;  // dynamic and not sleeping this step
        int depth = 0;       // in the transform tree: parents are written back first
        // Mass properties gathered from the body's solid colliders.
        float volume = 0;
        Vector3 moment{0, 0, 0};
        glm::mat3 inertia{0.0f};
        Vector3 com{0, 0, 0};
        Vector3 invMass{0, 0, 0};
        glm::mat3 invInertia{0.0f};
        Vector3 startVelocity{0, 0, 0};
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

    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    void ResolveBody(Proxy& proxy);
    [[nodiscard]] Rigidbody* CurrentBody(const Collider* collider);

    void SyncBodies(float dt);
    void SyncProxies();
    void GatherMass();
    void FindPairs(PairFinder finder);
    void Collide();
    void WakeTouched();
    void ApplyForces(float dt);
    void Solve(float dt);
    void Integrate(float dt);
    void QueueEvents();
    void RememberPoses();

    [[nodiscard]] bool InWorld(const Collider* collider, std::uint32_t serial) const;
    template <typename Call>
    void Deliver(Collider* self, std::uint32_t serial, Rigidbody* body, Call&& call);

    std::vector<Proxy> proxies_;
    std::vector<std::uint32_t> freeProxies_;
    std::vector<BodySlot> bodies_;
    std::vector<std::uint32_t> freeBodies_;
    int liveColliders_ = 0, liveBodies_ = 0;
    std::uint32_t nextSerial_ = 1;

    Vector3 gravity_{0, -9.81f, 0};
    std::array<std::uint32_t, 32> ignoreLayers_{};
    PairFinder pairFinder_ = PairFinder::SweepAndPrune;
    phys::SolverSettings solverSettings_;

    // Per-step buffers, kept to avoid allocating.
    std::vector<phys::BroadphaseEntry> entries_;
    phys::SweepAndPrune sweep_;
    std::vector<phys::CandidatePair> candidates_;
    std::vector<KeyedPair> pairs_;
    std::vector<KeyedPair> triggerPairs_;
    std::vector<std::uint64_t> lastTriggerKeys_;
    std::vector<ContactRecord> contacts_, lastContacts_;
    std::vector<phys::SolverBody> solverBodies_;
    std::vector<phys::SolverContact> solverContacts_;
    std::vector<std::uint32_t> solverContactOf_;
    std::vector<std::pair<int, std::uint32_t>> writeOrder_;
    std::vector<Collider*> subtreeColliders_;
    std::vector<PendingEvent> events_;
    bool dispatching_ = false;
};

}  // namespace engine
