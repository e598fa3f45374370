/*
 * Moves agents in a straight line over the ground plane, once per Update. SetDestination stores a
 * goal; Update derives a velocity from it, adds the push from Separation, brings the sum back onto
 * walkable ground and turns the body. Enabled agents share one static list, which Separation reads
 * to find neighbours.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/resources/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& type) {
    type.Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("isStopped", &NavMeshAgent::isStopped);
}

ActiveList<NavMeshAgent>& NavMeshAgent::All() {
    static ActiveList<NavMeshAgent> list;
    return list;
}

// A negative slot_ is what makes SetDestination and Warp refuse.
void NavMeshAgent::OnEnable() { All().Add(this, slot_); }

void NavMeshAgent::OnDisable() {
    All().Remove(slot_);
    velocity_ = {0, 0, 0};
    hasPath_ = false;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (slot_ < 0) return false;
    // Snapped once, here: ground added or removed later does not shift the stored destination.
    destination_ = NavMesh::ClosestWalkable(target);
    hasPath_ = true;
    return true;
}

// Measured to the destination itself, so an agent halted by a stoppingDistance of 2 still reports
// about 2.
float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return 0;
    Vector3 to = destination_ - transform()->position();
    to.y = 0;
    return glm::length(to);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (slot_ < 0) return false;
    transform()->SetPosition(NavMesh::ClosestWalkable(position));
    velocity_ = {0, 0, 0};
    hasPath_ = false;
    return true;
}

void NavMeshAgent::Update() {
    const float dt = Time::deltaTime;
    if (dt <= 0) return;
    Transform* self = transform();
    const Vector3 position = self->position();

    Vector3 desired{0, 0, 0};
    float left = 0;  // ground distance still to walk before the stopping distance
    if (hasPath_ && !isStopped) {
        Vector3 to = destination_ - position;
        to.y = 0;
        const float distance = glm::length(to);
        left = distance - stoppingDistance;
        if (left > 1e-4f) {
            // Brake in time to halt at the stopping distance instead of overshooting it.
            const float reachable = acceleration > 0 ? std::sqrt(2 * acceleration * left) : speed;
            // From v² = 2ad: with acceleration 8 and 0.25 m left the limit is 2 m/s; with 1 m left
            // it is 4, so a speed of 3.5 wins.
            desired = to / distance * std::min(speed, reachable);
        }
    }
    // Stopping is immediate. A path that was reset instead leaves desired at zero, and the
    // velocity falls by acceleration * dt each update.
    if (isStopped) velocity_ = {0, 0, 0};
    else if (acceleration > 0) velocity_ = math::MoveTowards(velocity_, desired, acceleration * dt);
    else velocity_ = desired;

    Vector3 step = velocity_ * dt;
    const float stepLength = glm::length(step);
    // Keeps a long frame from passing the stopping point: a step of 0.5 with 0.2 left is scaled by
    // 0.4.
    if (hasPath_ && left > 0 && stepLength > left) step *= left / stepLength;

    // The push is added before the clamp, so a crowd cannot shove an agent off the ground.
    const Vector3 moved = NavMesh::ClosestWalkable(position + step + Separation(position));
    const Vector3 target{moved.x, position.y, moved.z};
    if (!placed_ || target != placedAt_ || self->MovedSince(placedClock_)) {
        self->SetPosition(target);
        placedAt_ = target;
        placedClock_ = Transform::ChangeClock();
        placed_ = true;
    }
    // The threshold also keeps TurnTowards from normalizing a zero vector.
    if (updateRotation && glm::length(Vector3{velocity_.x, 0, velocity_.z}) > 1e-3f) TurnTowards(velocity_, dt);
}

// Each of two overlapping agents steps back by half the overlap, so together they just touch.
Vector3 NavMeshAgent::Separation(const Vector3& position) const {
    Vector3 push{0, 0, 0};
    const auto& agents = All();
    for (std::size_t i = 0; i < agents.size(); ++i) {
        const NavMeshAgent* other = agents[i];
        if (other == this) continue;
        Vector3 away = position - other->transform()->position();
        away.y = 0;
        const float reach = radius + other->radius;
        const float distance = glm::length(away);
        if (distance >= reach) continue;
        if (distance < 1e-4f) {
            // Agents placed on the same point part along a direction fixed by their list order.
            const float angle = static_cast<float>(slot_ > other->slot_ ? slot_ : other->slot_) * 2.39996f;
            // Both agents use the larger slot and so get the same angle; the opposite signs are
            // what part them.
            away = Vector3{std::cos(angle), 0, std::sin(angle)} * (slot_ > other->slot_ ? 1.0f : -1.0f);
        } else {
            away /= distance;
        }
        // Radii of 0.5 each at 0.8 apart overlap by 0.2, a push of 0.1; pushes from several
        // neighbours add up.
        push += away * ((reach - distance) * 0.5f);
    }
    return push;
}

void NavMeshAgent::TurnTowards(const Vector3& direction, float deltaTime) {
    Transform* self = transform();
    const Quaternion current = self->rotation();
    const Quaternion target = math::LookRotation(glm::normalize(Vector3{direction.x, 0, direction.z}));
    // q and -q are the same rotation, hence abs; min keeps rounding from handing acos a value
    // above 1.
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(current, target)));
    const float angle = glm::degrees(2 * std::acos(cosHalf));
    const float maxTurn = angularSpeed * deltaTime;
    // At 120 degrees per second and a 0.1 s step maxTurn is 12, so a 90 degree turn covers 12/90
    // of the way.
    if (angle <= maxTurn || angle < 1e-3f) self->SetRotation(target);
    else self->SetRotation(glm::slerp(current, target, maxTurn / angle));
}

}  // namespace engine
