// Position, rotation and scale of a game object relative to its parent, and the ordered tree
// of children (sibling order is also the draw order of UI).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TransformWatcher.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Transform : public Component {
public:
    [[nodiscard]] Vector3 localPosition() const { return localPosition_; }
    [[nodiscard]] Quaternion localRotation() const { return localRotation_; }
    [[nodiscard]] Vector3 localScale() const { return localScale_; }
    [[nodiscard]] Vector3 localEulerAngles() const;
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& degrees);

    [[nodiscard]] Vector3 position() const;
    [[nodiscard]] Quaternion rotation() const;
    [[nodiscard]] Vector3 lossyScale() const;
    [[nodiscard]] Vector3 eulerAngles() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& degrees);

    [[nodiscard]] Vector3 forward() const;
    [[nodiscard]] Vector3 right() const;
    [[nodiscard]] Vector3 up() const;
    void SetForward(const Vector3& direction);

    /// Moves by `delta` in world space (`relativeToSelf` = false) or along the own axes.
    void Translate(const Vector3& delta, bool relativeToSelf = true);
    void Rotate(const Vector3& eulerDegrees);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = math::up);
    void LookAt(const Transform& target) { LookAt(target.position()); }

    [[nodiscard]] Vector3 TransformPoint(const Vector3& local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& world) const;
    [[nodiscard]] Vector3 TransformDirection(const Vector3& local) const;
    [[nodiscard]] glm::mat4 localToWorldMatrix() const;

    [[nodiscard]] Transform* parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world pose is kept, otherwise the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    [[nodiscard]] Transform* root();
    [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
    /// Makes room for `count` children, so that parenting up to that many allocates nothing.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    [[nodiscard]] bool IsChildOf(const Transform* ancestor) const;
    /// Finds a descendant by a relative path of child names ("A/B/C"); null when absent.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    /// Depth-first search by name, this transform excluded.
    [[nodiscard]] Transform* FindDeep(std::string_view name) const;
    /// "/Root/Child/..." path from the scene root, for messages.
    [[nodiscard]] std::string Path() const;

    /// The change clock: every change to any transform's local pose or parent moves it on.
    /// A world pose read when the clock stood at `stamp` still holds while `MovedSince(stamp)`
    /// is false, which lets physics skip the colliders that stay put.
    [[nodiscard]] static std::uint64_t ChangeClock();
    /// Whether this transform or one of its ancestors changed its local pose or parent after
    /// the clock stood at `stamp`.
    [[nodiscard]] bool MovedSince(std::uint64_t stamp) const;

    /// Sets the one watcher told of this transform's changes (null for none) and the id it is
    /// told with.
    void SetWatcher(TransformWatcher* watcher, std::uint32_t id) {
        watcher_ = watcher;
        watchId_ = id;
    }
    [[nodiscard]] TransformWatcher* watcher() const { return watcher_; }
    [[nodiscard]] std::uint32_t watchId() const { return watchId_; }
    /// Tells the watcher that something about this transform's object changed.
    void NotifyWatcher() const {
        if (watcher_) watcher_->OnTransformChanged(watchId_);
    }

private:
    friend class GameObject;
    friend class World;

    /// The world pose, composed from the parent's when first asked for after a change, so
    /// that a deep tree (a soldier's ragdoll bones under the running crowd) pays one step per
    /// node rather than a walk to the root for every question.
    struct WorldCache {
        // Rotation and scale of the whole chain, as the exact affine map. Composed only when
        // asked (`CachedLinear`): most questions are about a leaf's position or rotation (a
        // bullet, a bone), which need the parent's map but not the leaf's own.
        glm::mat3 linear{1.0f};
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1, 1, 1};  // the product of the local scales (lossy under rotation)
        std::uint64_t changedAt = 0;  // the latest change of this transform or an ancestor
    };

    void DetachFromParent();
    void MarkChanged();
    /// Marks this transform's cached world pose and its whole subtree stale. A stale transform
    /// only has stale descendants, so the walk stops at the first one already stale.
    void MarkWorldStale();
    /// The cached world pose; its `linear` is only valid after `CachedLinear`.
    const WorldCache& CachedWorld() const;
    const glm::mat3& CachedLinear() const;

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t changedAt_ = 0;  // the change clock at this transform's last change
    mutable WorldCache world_;
    mutable bool worldStale_ = true;
    mutable bool linearStale_ = true;  // world_.linear is behind the rest of world_
    TransformWatcher* watcher_ = nullptr;
    std::uint32_t watchId_ = 0;
};

}  // namespace engine
