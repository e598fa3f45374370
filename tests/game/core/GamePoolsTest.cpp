/*
 * Exercises three kinds of pool: GamePools, which keeps a pool per template and finds an
 * instance's way home through its PoolMember; GameObjPool, a standalone pool with a size limit;
 * and PlainObjectPool for ordinary C++ objects. The tests spawn, return and spawn again, and
 * compare pointers to tell a reused instance from a new one. Destruction is checked after the
 * application has advanced a frame, through references that turn null once the object is gone.
 */
#include "game/core/DespawnObject.h"
#include "game/core/GameObjPool.h"
#include "game/core/GamePools.h"
#include "game/core/PlainObjectPool.h"
#include "game/core/PoolMember.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"

#include <gtest/gtest.h>

#include <memory>

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using Extend::Pool::GameObjPool;

namespace {

// Builds the prefab in memory from JSON, so no asset file is needed. The file path is set first
// because the node compiler takes it as an argument.
std::shared_ptr<engine::Prefab> CoinPrefab() {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->file = "Prefabs/Test/Coin.json";
    prefab->roots = engine::CompilePrefabNodes(engine::Json::parse(R"({ "name": "Coin" })"), prefab->file, "Coin");
    return prefab;
}

// The application is declared first, so it exists before the two objects are created and is
// destroyed after the other members. Main becomes the parent of the GamePools object, and Road
// stands for the place where spawned objects are used.
struct PoolsTest : ::testing::Test {
    engine::Application app;
    GameObject* main = GameObject::Create("Main");
    GameObject* road = GameObject::Create("Road");
};

}  // namespace

// Runs the same checks for a prefab and for a live object as template. Before the first spawn no
// pool is found for either; the spawn makes one and returns an instance that is still inactive, so
// the caller must switch it on.
TEST_F(PoolsTest, FirstSpawnOfEitherKindOfTemplateMakesItsPoolAndAnInactiveInstanceUnderTheParent) {
    GameObject* live = GameObject::Create("Bullet");
    for (const PoolTemplate& templete : {PoolTemplate(CoinPrefab()), PoolTemplate(live)}) {
        SCOPED_TRACE(templete.Name());
        GamePools* pools = GamePools::Instance();
        ASSERT_NE(pools, nullptr);
        EXPECT_EQ(pools->transform()->parent(), main->transform());
        EXPECT_EQ(pools->FindPool(templete), nullptr);

        GameObject* obj = pools->Spawn(templete, road->transform());
        ASSERT_NE(obj, nullptr);
        EXPECT_NE(pools->FindPool(templete), nullptr);
        EXPECT_EQ(obj->name(), templete.Name());
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_EQ(obj->transform()->parent(), road->transform());
        ASSERT_NE(obj->GetComponent<PoolMember>(), nullptr);
        // This back link is what lets Despawn take just the object, without its template.
        EXPECT_EQ(obj->GetComponent<PoolMember>()->myPool, pools->FindPool(templete));
    }
}

// Covers reuse and its edge case, an idle instance that something else destroyed while the pool
// still listed it.
TEST_F(PoolsTest, ADespawnedInstanceIsTheNextOneSpawnedAndOneDestroyedWhileIdleIsSkipped) {
    const PoolTemplate coin(CoinPrefab());
    GamePools* pools = GamePools::Instance();
    GameObject* first = pools->Spawn(coin, road->transform());
    GameObject* second = pools->Spawn(coin, road->transform());
    ASSERT_NE(first, second);
    first->SetActive(true);

    pools->Despawn(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform()->parent(), pools->transform());
    EXPECT_EQ(pools->Spawn(coin, road->transform()), first);

    // The second coin goes back last and is then destroyed. The next spawn has to pass over it and
    // return the first, and an idle count of 0 shows that the dead entry is not counted either.
    pools->Despawn(first);
    pools->Despawn(second);
    engine::Destroy(second);
    app.Advance(1);
    EXPECT_EQ(pools->Spawn(coin, road->transform()), first);
    EXPECT_EQ(pools->FindPool(coin)->IdleCount(), 0);
}

// An object that came from no pool must be neither hidden nor moved, since nothing would ever hand
// it out again. The two spaces in the expected message belong to the logged text.
TEST_F(PoolsTest, DespawningAnObjectNoPoolMadeLogsItsNameAndLeavesItAlone) {
    GameObject* stray = GameObject::Create("Stray", road->transform());
    LogCapture log;
    GamePools::Instance()->Despawn(stray);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Stray  no pool"));
    EXPECT_TRUE(stray->activeSelf());
    EXPECT_EQ(stray->transform()->parent(), road->transform());
}

// Clearing must not pull objects out of the running game: the coin on the road survives, and the
// next spawn gives a different coin because the idle one is gone.
TEST_F(PoolsTest, ClearAllDestroysIdleInstancesOnly) {
    const PoolTemplate coin(CoinPrefab());
    GamePools* pools = GamePools::Instance();
    engine::Ref<GameObject> idle = pools->Spawn(coin, road->transform());
    engine::Ref<GameObject> inUse = pools->Spawn(coin, road->transform());
    pools->Despawn(idle);
    pools->ClearAll();
    app.Advance(1);
    EXPECT_EQ(idle.Get(), nullptr);
    EXPECT_NE(inUse.Get(), nullptr);
    EXPECT_NE(pools->Spawn(coin, road->transform()), inUse.Get());
}

// Prewarm takes the budget by reference and subtracts the node count of each instance it makes, so
// the caller can pass what remains on to the next pool. It returns true once the wanted number is
// idle.
TEST_F(PoolsTest, APrewarmWithinABudgetMakesWholeInstancesUntilItIsSpentAndGoesOnFromThereNextTime) {
    // A coin of three objects: itself, its shine and the shine's glint.
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->file = "Prefabs/Test/Coin.json";
    prefab->roots = engine::CompilePrefabNodes(
        engine::Json::parse(R"({ "name": "Coin", "children": [ { "name": "Shine", "children": [ { "name": "Glint" } ] } ] })"),
        prefab->file, "Coin");
    const PoolTemplate coin(prefab);
    EXPECT_EQ(coin.NodeCount(), 3);
    GamePools* pools = GamePools::Instance();

    struct Step {
        int budget;      // objects this frame may make
        bool done;       // five coins idle afterwards
        int idle;        // coins idle afterwards
        int budgetLeft;  // what the frame has left
    };
    // An instance is begun while any budget is left, so a frame makes at least one.
    for (const Step step : {Step{7, false, 3, -2}, Step{1, false, 4, -2}, Step{0, false, 4, 0}, Step{9, true, 5, 6},
                            Step{9, true, 5, 9}}) {
        int budget = step.budget;
        EXPECT_EQ(pools->Prewarm(coin, 5, budget), step.done);
        EXPECT_EQ(pools->FindPool(coin)->IdleCount(), step.idle);
        EXPECT_EQ(budget, step.budgetLeft);
    }
    EXPECT_EQ(pools->transform()->childCount(), 5);
}

// Two rounds with one instance show that the delay starts afresh at each activation and is not
// left over from the previous use.
TEST_F(PoolsTest, AnEffectGoesBackToThePoolItsDelayAfterEachActivation) {
    GameObject* spark = GameObject::Create("Spark");
    spark->AddComponent<DespawnObject>()->delaytime = 0.5f;
    spark->SetActive(false);
    GamePools* pools = GamePools::Instance();

    GameObject* effect = pools->Spawn(PoolTemplate(spark), road->transform());
    ASSERT_NE(effect, nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        effect->SetActive(true);
        // After 0.4 seconds the delay of 0.5 has not run out; 0.2 more makes 0.6, and the effect
        // is back under the pools object.
        app.AdvanceSeconds(0.4f);
        EXPECT_TRUE(effect->activeSelf());
        app.AdvanceSeconds(0.2f);
        EXPECT_FALSE(effect->activeSelf());
        EXPECT_EQ(effect->transform()->parent(), pools->transform());
        // A PoolTemplate built anew from the same object still reaches the same pool, so the
        // effect just returned comes out again.
        EXPECT_EQ(pools->Spawn(PoolTemplate(spark), road->transform()), effect);
    }
}

// The pool starts full with two idle labels, so a third one forces the choice. With growth allowed
// the limit rises to 3 and the label is kept; otherwise Recycle returns false and the label is
// destroyed.
TEST_F(PoolsTest, AViewPoolThatIsFullGrowsWhenAllowedAndOtherwiseDestroysTheReturnedObject) {
    struct Case {
        bool allowGrowth;
        bool accepted;
        int maxCount;
    };
    for (const Case c : {Case{false, false, 2}, Case{true, true, 3}}) {
        SCOPED_TRACE(c.allowGrowth);
        GameObject* label = GameObject::Create("ScoreLabel");
        std::unique_ptr<GameObjPool> pool = GameObjPool::CreateFromTemplete(label, 2, c.allowGrowth);
        EXPECT_EQ(label->transform()->parent(), GameObjPool::PoolContainer());
        EXPECT_EQ(pool->IdleCount(), 2);
        engine::Ref<GameObject> extra = GameObject::Create("ScoreLabel");
        LogCapture log;
        EXPECT_EQ(pool->Recycle(extra), c.accepted);
        EXPECT_EQ(pool->MaxCount(), c.maxCount);
        EXPECT_EQ(log.Contains(LogLevel::Info, "increase ScoreLabel pool count to :3"), c.allowGrowth);
        // The destroyed label is checked after a frame has passed, not straight after Recycle.
        app.Advance(1);
        EXPECT_EQ(extra.Get() != nullptr, c.accepted);
        pool->CleanPool(true);
    }
}

// Idle objects are parented to an inactive container in the persistent scene, which hides them.
// Spawning detaches the object to the scene root, so it becomes active in the hierarchy.
TEST_F(PoolsTest, AViewPoolHandsOutRootObjectsFromAHiddenPersistentContainerAndStopsOnceCleaned) {
    // A count of 0 does not make the pool refuse a return: the coin is accepted below although
    // growth is off.
    std::unique_ptr<GameObjPool> pool = GameObjPool::CreateFromResourceObj(CoinPrefab(), 0, false);
    engine::Transform* container = GameObjPool::PoolContainer();
    GameObject* root = GameObject::Find("/GameObjPool");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(container->parent(), root->transform());
    EXPECT_EQ(container->gameObject()->name(), "Container");
    EXPECT_EQ(root->sceneIndex(), engine::World::kPersistentScene);
    EXPECT_FALSE(container->gameObject()->activeSelf());

    GameObject* coin = pool->Spawn(true);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->transform()->parent(), nullptr);
    EXPECT_TRUE(coin->activeInHierarchy());
    EXPECT_TRUE(pool->Recycle(coin));
    EXPECT_FALSE(coin->activeInHierarchy());
    EXPECT_EQ(pool->Spawn(true), coin);
    // The only coin is in use, and false forbids making another, so nothing is returned.
    EXPECT_EQ(pool->Spawn(false), nullptr);

    // Cleaning with true also gives up the template, so even a spawn that may create returns null
    // and logs that a new pool is needed.
    pool->CleanPool(true);
    LogCapture log;
    EXPECT_EQ(pool->Spawn(true), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "池模板已经被销毁，无法创建对象，请重新创建新的池对象"));
}

// The total counts records ever made, so it stays 1 when the released one is handed out again. The
// first callback runs on each Get, reused or new, and the second on release, where it empties the
// vector; the record itself stays allocated.
TEST(PlainObjectPool, CountsRecordsAndReusesTheLastReleasedOne) {
    int got = 0, released = 0;
    Extend::Event::PlainObjectPool<std::vector<int>> pool([&](std::vector<int>&) { ++got; },
                                                          [&](std::vector<int>& v) { v.clear(), ++released; });
    std::vector<int>* first = pool.Get();
    EXPECT_EQ(pool.countAll(), 1);
    EXPECT_EQ(pool.countActive(), 1);
    first->push_back(3);
    pool.Release(first);
    EXPECT_EQ(pool.countInactive(), 1);
    EXPECT_TRUE(first->empty());
    EXPECT_EQ(pool.Get(), first);
    EXPECT_EQ(pool.countAll(), 1);
    EXPECT_EQ(got, 2);
    EXPECT_EQ(released, 1);

    pool.Release(first);
    LogCapture log;
    pool.Release(first);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Internal error. Trying to destroy object that is already released to pool."));
    EXPECT_EQ(pool.countInactive(), 2);
}
