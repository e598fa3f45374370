// A soldier target on the road: a block of fragment cubes with a hit-point number on its front
// and a neutral soldier standing inside. Shooting the number down to 0 shatters it once: the
// fragments fall apart, the level's coins are paid, the soldier drops to the road to be
// collected and the block's collider no longer stops the crowd.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeBuilderFwd.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <vector>

namespace engine {
class BoxCollider;
class GameObject;
class Rigidbody;
class TextMesh;
class Transform;
}  // namespace engine
class RoleUnit;

class RoleTarget : public engine::Component {
public:
    engine::Ref<engine::TextMesh> TextMesh;
    engine::Ref<engine::Transform> PlayerPoint;
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodys;
    int RoleNumber = -1;

    [[nodiscard]] bool IsFracture() const { return isFracture; }
    [[nodiscard]] int Number() const { return _number; }
    [[nodiscard]] int SoureceNumber() const { return soureceNumber; }
    /// The neutral soldier inside, or the freed one after shattering; null before SetNumber.
    [[nodiscard]] RoleUnit* Role() const;

    /// Fresh hit points for level `levelID` and a neutral soldier whose number the level's
    /// table draws.
    void SetNumber(int levelID, int number);
    void SetNumberTxt();
    /// Puts a neutral soldier of `number` inside, replacing any earlier one.
    void CreatePlayer(int number);
    void ChangePlayer();
    void ChangeGun();
    /// Bullet damage; hit points never go below 0 and a shattered target ignores it.
    void OnDamage(int damage);
    /// Shatters a target whose hit points are already 0.
    void ChangeState();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<RoleTarget>& type);

    /// The fragments' scale for `number` of `source` hit points left.
    [[nodiscard]] static float FragmentScale(int number, int source);

private:
    void DoFracture();
    engine::Routine Fracture();

    std::int32_t _number = 0;
    engine::Ref<engine::GameObject> _playerObj;
    bool isFracture = false;
    engine::Ref<engine::BoxCollider> mMeshCollider;
    std::int32_t soureceNumber = 0;
    engine::Ref<RoleUnit> roleUnit;
};
