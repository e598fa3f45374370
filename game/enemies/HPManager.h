// The damage numbers that pop up over hit zombies. Popups are pooled labels that rise and fade
// on their own and come back for reuse; at most 80 are on screen, further numbers are dropped.
#pragma once

#include "game/core/SceneSingleton.h"

#include "engine/core/Object.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <memory>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Prefab;
class Transform;
}  // namespace engine
class HPItem;

class HPManager : public SceneSingleton<HPManager> {
public:
    static constexpr int MAX_HINT_COUNT = 1;
    static constexpr int MAX_HINTITEM_HEIGHT = 80;
    /// Popups on screen beyond which new numbers are dropped.
    static constexpr int MAX_SHOWN = 80;

    /// The popup template.
    std::shared_ptr<engine::Prefab> ObjHP;
    /// Where popups live.
    engine::Ref<engine::Transform> RTParent;
    std::vector<engine::Ref<engine::GameObject>> ShowItems;

    /// Pops `hp` up where `from` stands, as `camera` sees it.
    void ShowHP(int hp, engine::Camera* camera, engine::Transform* from);
    /// A finished popup is ready for reuse.
    void RecoveryItem(HPItem* item);
    /// Makes popups ahead, up to `count` ready ones, so that a fight never waits for one to
    /// be created.
    void PrepareItems(int count);

    [[nodiscard]] int ShownCount() const { return static_cast<int>(_hintItems.size()); }
    [[nodiscard]] int ReadyCount() const { return static_cast<int>(_recoveryItems.size()); }

    /// A new instance of `templete` under `parent` at the local zero pose; null when either is
    /// missing.
    static engine::GameObject* CreateItem(const std::shared_ptr<engine::Prefab>& templete, engine::Transform* parent);

    void Awake() override;

    static void Reflect(engine::TypeBuilder<HPManager>& type);

private:
    std::vector<engine::Ref<HPItem>> _hintItems;  // newest first
    // A queue kept in a vector: it never holds more than the on-screen limit, so with room
    // for that it never reallocates (a deque gives up and takes blocks as it cycles).
    std::vector<engine::Ref<HPItem>> _recoveryItems;

    [[nodiscard]] HPItem* MakeItem();
};
