/*
 * Throws bursts of coins in a small scene and checks how many each play adds and where they end
 * up. The fixture compiles its coin and pickup prefabs from inline JSON, places the effect one
 * unit up and a target twelve units ahead; the tests then call PlayAnim and let frames pass. Live
 * coins are counted by their component, pickups by node name.
 */
#include "game/ui/ViewTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Prefab.h"
#include "game/core/CommonFunction.h"
#include "game/screens/MoneyEffect.h"
#include "game/screens/MoneyEffectItem.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <set>

namespace {

std::shared_ptr<engine::Prefab> MakePrefab(const char* json) {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->file = "test";
    prefab->roots = engine::CompilePrefabNodes(engine::Json::parse(json), "test", "Node");
    return prefab;
}

class MoneyBurst : public viewtest::ViewFixture {
protected:
    MoneyBurst() {
        // A fixed seed makes the thrown counts the same on each run, so a failure can be repeated.
        CommonFunction::SetRandomSeed(11);
        engine::GameObject* node = engine::GameObject::Create("Money");
        node->transform()->SetPosition({0, 1, 0});
        effect = node->AddComponent<MoneyEffect>();
        effect->SourceObject = MakePrefab(R"({ "name": "Coin", "components": [
            { "type": "Rigidbody" }, { "type": "SphereCollider", "radius": 0.2 }, { "type": "MoneyEffectItem" } ] })");
        effect->mGetEffect = MakePrefab(R"({ "name": "Pickup" })");
        target = engine::GameObject::Create("Target")->transform();
        target->SetPosition({0, 0, 12});
    }
    int Coins() { return static_cast<int>(engine::FindObjectsOfType<MoneyEffectItem>().size()); }
    std::vector<engine::GameObject*> Pickups() {
        std::vector<engine::GameObject*> found;
        for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>())
            if (t->gameObject()->name() == "Pickup") found.push_back(t->gameObject());
        return found;
    }

    MoneyEffect* effect = nullptr;
    engine::Transform* target = nullptr;
};

TEST_F(MoneyBurst, EachPlayThrowsACountBelowTheMaximum) {
    effect->MinCount = 2;
    effect->MaxCount = 5;
    std::set<int> seen;
    for (int i = 0; i < 30; ++i) {
        // No frame passes between plays and the list of bodies keeps growing, so the difference is
        // what this play threw.
        const int before = static_cast<int>(effect->Bodies().size());
        effect->PlayAnim(target);
        seen.insert(static_cast<int>(effect->Bodies().size()) - before);
    }
    // MaxCount is exclusive: 2 and 5 give 2, 3 or 4.
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

TEST_F(MoneyBurst, CoinsLandGlideToTheTargetAndLeaveTheEffectThere) {
    // With the upper bound exclusive, 3 and 4 leave exactly three coins.
    effect->MinCount = 3;
    effect->MaxCount = 4;
    effect->PlayAnim(target);
    ASSERT_EQ(Coins(), 3);
    Frames(3);
    for (const auto& body : effect->Bodies()) EXPECT_GT(body->velocity().y, 0) << "thrown up";
    Seconds(4);
    EXPECT_EQ(Coins(), 0);
    const std::vector<engine::GameObject*> pickups = Pickups();
    ASSERT_EQ(pickups.size(), 3u);
    // The pickups appear at an offset of (0, 1.5, 0.5) from the target at (0, 0, 12).
    for (engine::GameObject* pickup : pickups)
        EXPECT_LT(glm::distance(pickup->transform()->position(), engine::Vector3(0, 1.5f, 12.5f)), 1e-3f);
}

}  // namespace
