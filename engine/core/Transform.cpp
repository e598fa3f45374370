/*
 * Stores each pose relative to its parent and works out world poses when they are read. Pose
 * setters write the local value and call MarkChanged, which stamps the change from a shared clock
 * and flags the subtree stale; CachedWorld and CachedLinear later rebuild what is asked for,
 * parents first. World setters convert into the parent's space and store the result as a local
 * value. SetParent also keeps the World's root list and the active state in step with the tree.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"


#include <algorithm>

namespace engine {

namespace {

// Shared by all transforms, so a reader can keep one ChangeClock value and compare any transform
// against it later through MovedSince.
std::uint64_t gChangeClock = 0;

}  // namespace

std::uint64_t Transform::ChangeClock() { return gChangeClock; }

// Under a parent the world stamp is the latest of its own and its ancestors' changes. With its own
// change at 3 and the parent's at 7, MovedSince(5) is true although the local pose did not move.
bool Transform::MovedSince(std::uint64_t stamp) const {
    return (parent_ ? CachedWorld().changedAt : changedAt_) > stamp;
}

void Transform::MarkChanged() {
    changedAt_ = ++gChangeClock;
    // A root's world pose is its local one and its cache may never be read: its own changes
    // are always told, and a stale transform with a parent is told again once read.
    if (worldStale_) NotifyWatcher();
    else MarkWorldStale();
}

void Transform::MarkWorldStale() {
    // Stopping here is sound because a stale transform has only stale descendants: refreshing a
    // child refreshes its ancestors first.
    if (worldStale_) return;
    worldStale_ = true;
    NotifyWatcher();
    for (Transform* child : children_) child->MarkWorldStale();
}

const Transform::WorldCache& Transform::CachedWorld() const {
    if (!worldStale_) return world_;
    if (parent_) {
        const WorldCache& up = parent_->CachedWorld();
        // The offset goes through the parent's full matrix, so its scale and any skew count.
        // Parent at (10, 0, 0) with scale 2 and no rotation, child at (1, 0, 0): the result is
        // (12, 0, 0).
        world_.position = up.position + parent_->CachedLinear() * localPosition_;
        world_.rotation = up.rotation * localRotation_;
        world_.scale = up.scale * localScale_;
        world_.changedAt = std::max(changedAt_, up.changedAt);
    } else {
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
        world_.changedAt = changedAt_;
    }
    worldStale_ = false;
    // The matrix is left to CachedLinear, so reading only a rotation or scale does not pay for
    // composing it.
    linearStale_ = true;
    return world_;
}

// A fresh cache has fresh ancestors (a change marks the whole subtree stale), so the parent's
// map read here is the one the rest of the pose was composed from.
const glm::mat3& Transform::CachedLinear() const {
    // Must come first: the refresh is what raises linearStale_ after a change.
    CachedWorld();
    if (!linearStale_) return world_.linear;
    glm::mat3 local = glm::mat3_cast(localRotation_);
    // Scaling the columns of the rotation means a point is scaled along the local axes first and
    // rotated afterwards.
    for (int axis = 0; axis < 3; ++axis) local[axis] *= localScale_[axis];
    world_.linear = parent_ ? parent_->CachedLinear() * local : local;
    linearStale_ = false;
    return world_.linear;
}

Vector3 Transform::localEulerAngles() const { return math::EulerAngles(localRotation_); }
// Setting the value a transform already holds is no change: animation code re-sets poses every
// frame, and whatever reads world poses (physics, the canvas walk) need not read them again.
void Transform::SetLocalPosition(const Vector3& p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalized before the comparison because the stored value is normalized too. The comparison
    // is by component, so q and -q count as different although they turn alike.
    const Quaternion normalized = glm::normalize(q);
    if (normalized == localRotation_) return;
    localRotation_ = normalized;
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    MarkChanged();
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    const Quaternion q = math::Euler(degrees);
    if (q == localRotation_) return;
    localRotation_ = q;
    MarkChanged();
}

Vector3 Transform::position() const { return parent_ ? CachedWorld().position : localPosition_; }

Quaternion Transform::rotation() const { return parent_ ? CachedWorld().rotation : localRotation_; }

Vector3 Transform::lossyScale() const { return parent_ ? CachedWorld().scale : localScale_; }

Vector3 Transform::eulerAngles() const { return math::EulerAngles(rotation()); }

// As with the local setters, a world pose that comes out as the local value already held is no
// change: an agent standing still sets its position every frame.
void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left. With the
    // parent turned 90 degrees about Y and a target of 120, the local turn is 30.
    const Quaternion local = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    if (local == localRotation_) return;
    localRotation_ = local;
    MarkChanged();
}

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }

Vector3 Transform::forward() const { return rotation() * math::forward; }
Vector3 Transform::right() const { return rotation() * math::right; }
Vector3 Transform::up() const { return rotation() * math::up; }
void Transform::SetForward(const Vector3& direction) { SetRotation(math::LookRotation(direction)); }

void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
    // A relative delta is turned by the world rotation but not scaled, so the distance moved is
    // the length of delta in world units.
    SetPosition(position() + (relativeToSelf ? rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees) {
    // Multiplying on the right turns about the transform's own axes. Normalizing each time keeps
    // rounding from building up over many small turns.
    localRotation_ = glm::normalize(localRotation_ * math::Euler(eulerDegrees));
    MarkChanged();
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 dir = worldPoint - position();
    // A point within about 1e-6 units gives no usable direction, so the present rotation is kept;
    // LookRotation would return the identity instead.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // Fetched before world_.position is read, since this call also refreshes world_, for roots as
    // well.
    const glm::mat3& linear = CachedLinear();
    return world_.position + linear * local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // The recursion undoes the root's pose first and this one last. Under a parent at (10, 0, 0)
    // with scale 2, world x = 14 becomes 4, then 2, before this transform's own pose is removed.
    const Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 unrotated = glm::inverse(localRotation_) * (p - localPosition_);
    // Most nodes are unscaled, and a division by one changes no bit.
    if (localScale_ == Vector3{1, 1, 1}) return unrotated;
    // An axis scaled to zero has no inverse; it yields 0 rather than infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y), safeDiv(unrotated.z, localScale_.z)};
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 m(CachedLinear());
    m[3] = glm::vec4(world_.position, 1.0f);
    return m;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as its own child here, which also lets SetParent reject parenting something
// to itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// Needs a parent. It only flags the subtree stale; the change stamp comes from the MarkChanged
// call in SetParent.
void Transform::DetachFromParent() {
    auto& siblings = parent_->children_;
    // From the back: the child leaving is most often the one added last (a pool's, a sweep's).
    siblings.erase(std::prev(std::find(siblings.rbegin(), siblings.rend(), this).base()));
    parent_ = nullptr;
    MarkWorldStale();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot parent \"{}\" under its own descendant \"{}\"", name(), newParent->name());
        return;
    }
    // The world pose is read before detaching, while the old parent still defines it.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    World& world = World::Current();
    GameObject* object = gameObject();
    const int scene = object->sceneIndex();

    if (parent_) DetachFromParent();
    else world.RemoveRoot(object);

    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
    } else {
        world.roots_.push_back(object);
        object->sceneIndex_ = scene;
    }
    // Needed even when the local values stay the same, because they now mean another world pose,
    // and SetPosition and SetRotation below skip values that come out equal.
    MarkChanged();

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale is a product per axis, so dividing by the parent's restores it: 6 under a
        // parent of 2 is stored as 3.
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        MarkChanged();
    }
    // A root has nothing above it to switch it off, so it is treated as having an active parent.
    const bool parentActive = parent_ ? parent_->gameObject()->activeInHierarchy() : true;
    world.PropagateActive(object, parentActive);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        const auto& roots = World::Current().Roots();
        return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    // Roots are ordered by the World's list, so for them this does nothing.
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // From the back: the child leaving is most often the one added last (a pool's, a sweep's).
    siblings.erase(std::prev(std::find(siblings.rbegin(), siblings.rend(), this).base()));
    // Clamped after the removal, so the index counts the remaining siblings. Moving A in A, B, C
    // to 2 gives B, C, A, and so does 3, which is what SetAsLastSibling passes.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Each path part is matched against direct children, and the first match is taken without trying
// later ones of the same name. Empty parts are skipped, so "a//b" equals "a/b", and an empty path
// returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->name() == part && !child->IsDestroying()) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

// Searches depth first: a child's whole subtree is tried before its next sibling, and this
// transform itself is not considered.
Transform* Transform::FindDeep(std::string_view childName) const {
    for (Transform* child : children_) {
        if (child->name() == childName) return child;
        if (Transform* found = child->FindDeep(childName)) return found;
    }
    return nullptr;
}

// Built from the root down with a leading slash, as in "/Canvas/Panel".
std::string Transform::Path() const {
    std::string path = parent_ ? parent_->Path() : std::string{};
    return path + "/" + name();
}

}  // namespace engine
