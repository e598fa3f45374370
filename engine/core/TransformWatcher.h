// Something that keeps its own copy of what a transform's world pose implies (the physics
// world keeps the shapes of colliders) and wants to hear when that copy may be out of date,
// instead of asking every transform every step. A transform has at most one watcher.
#pragma once

#include <cstdint>

namespace engine {

/// What a watcher is told changed: the world pose (see OnTransformChanged), the object's layer,
/// or its life (the object or one of its components is being destroyed).
enum class WatchedChange : std::uint8_t { Pose, Layer, Life };

class TransformWatcher {
public:
    /// The watched transform's world pose went stale (it, an ancestor or its parent changed),
    /// or its object's layer or life changed. `id` is what the watcher gave the transform.
    /// Every change of the transform itself is told. A change above it is told when it makes
    /// the cached world pose stale, and not again until that pose has been read: so a watcher
    /// asks MovedSince whenever it is told, which reads the pose of a transform with a parent.
    /// The layer and the life are told every time they change, so a watcher may keep its own
    /// copy of them and read them again only then.
    virtual void OnTransformChanged(std::uint32_t id, WatchedChange change) = 0;

protected:
    ~TransformWatcher() = default;
};

}  // namespace engine
