// Guns keep their rhythm across rebuilds; bullets damage what they hit by the soldier's number.
#include "CrowdFixture.h"

#include "game/crowd/NormalBullet.h"
#include "game/crowd/RoleBornManager.h"
#include "game/crowd/WeaponUnit.h"
#include "game/persistence/PlayerData.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

struct Hit {
    std::string target;
    int damage;
};

struct WeaponTest : CrowdTest {
    std::vector<float> shots;  // game times at which the soldier's current gun fired

    // Steps one frame at a time so that no shot is missed between two looks at the gun. Rounding
    // keeps the count right when the product falls just short: 1.3 s is 78 frames.
    void Frames(RoleUnit* soldier, float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) {
            app->Advance(1);
            // Fetched anew each frame because a change of number gives the soldier another gun,
            // and the old pointer must not be used after that.
            WeaponUnit* gun = soldier->GetWeaponUnit();
            // A frame with a shot is recognised by the time to the next one standing at exactly a
            // whole interval. A gun that takes over a partly elapsed interval therefore does not
            // count as having fired.
            if (gun && gun->IsShooting() && gun->GetNextTime() == gun->Interval()) shots.push_back(engine::Time::time);
        }
    }

    engine::GameObject* Block(const std::string& name, const std::string& tag, float z) {
        engine::GameObject* block = engine::GameObject::Create(name);
        block->SetTag(tag);
        block->transform()->SetPosition({0, 1, z});
        // The box is half a unit deep around z, so a block at 6 reaches from 5.75 to 6.25.
        block->AddComponent<engine::BoxCollider>()->SetSize({6, 3, 0.5f});
        return block;
    }
};

}  // namespace

TEST_F(WeaponTest, AGunFiresAtOnceThenOnEveryIntervalAndKeepsItsRhythmAcrossARebuild) {
    // Level and shoot speed are stored before the soldier is made; the checks below expect an
    // interval of 0.5 s from them.
    PlayerData::Instance().FireRateLv.SetValue(1);
    PlayerData::Instance().SaveShootSpeed();
    RoleUnit* soldier = FirstSoldier(1);
    manager->OnStartGame();
    const float start = engine::Time::time;
    // Shots are due at about 0.12, 0.62 and 1.12 s, so 1.3 s holds three.
    Frames(soldier, 1.3f);
    ASSERT_GE(shots.size(), 3u);
    // A delayed start resumes after the frame's updates, so its first shot falls one frame late.
    constexpr float kDelayedStart = 2.5f / 60;
    EXPECT_NEAR(shots[0] - start, 0.12f, kDelayedStart) << "running soldiers start shooting 0.12 s in";
    EXPECT_NEAR(shots[1] - shots[0], 0.5f, 1.5f / 60);
    EXPECT_NEAR(shots[2] - shots[1], 0.5f, 1.5f / 60);

    // 0.2 s after a shot the soldier changes model and gun (as a merge does): the next shot is
    // due 0.3 s later, not a whole interval.
    shots.clear();
    // Continues from 1.3 to 1.8 s, which holds just the shot due at about 1.62 s.
    Frames(soldier, 0.5f);
    ASSERT_EQ(shots.size(), 1u);
    // Runs only what is left of the 0.2 s: if the shot was 0.18 s ago, that is one more frame.
    Frames(soldier, 0.2f - (engine::Time::time - shots[0]));
    WeaponUnit* oldGun = soldier->GetWeaponUnit();
    soldier->ForceUpNumber(2);
    ASSERT_NE(soldier->GetWeaponUnit(), oldGun);
    const float rebuild = engine::Time::time;
    // Drops the old gun's shot, so that shots[0] below is the first of the new gun.
    shots.clear();
    Frames(soldier, 0.6f);
    ASSERT_FALSE(shots.empty());
    EXPECT_NEAR(shots[0] - rebuild, 0.3f, 2.5f / 60);
}

TEST_F(WeaponTest, BulletsDamageByTheSoldiersNumberAndAlwaysReturnToThePool) {
    PlayerData::Instance().DamageLv.SetValue(3);
    std::vector<Hit> hits;
    // The hooks write into the local list by reference, so it has to outlive the frames run below.
    host->damageZombie = [&hits](engine::GameObject* enemy, int damage) { hits.push_back({enemy->name(), damage}); };
    host->damageRoleTarget = [&hits](engine::GameObject* target, int damage) {
        hits.push_back({target->name(), damage});
        return false;  // already shattered
    };
    host->damageCube = [&hits](engine::GameObject* cube, int damage) { hits.push_back({cube->name(), damage}); };

    RoleUnit* soldier = FirstSoldier(4);
    // 4 * 3 = 12, and the zombie must lose exactly that per hit.
    EXPECT_EQ(soldier->GetWeaponUnit()->mDamage, 12) << "number 4 at damage level 3";
    engine::GameObject* zombie = Block("Zombie", "Enemy", 6);
    manager->OnStartGame();
    Frames(soldier, 0.5f);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].target, "Zombie");
    EXPECT_EQ(hits[0].damage, 12);
    for (engine::Transform* bullet : bullets->children()) EXPECT_GT(bullet->position().z, -1.0f);

    // The zombie goes first, since the target takes its place at z 6 and the list should then hold
    // only hits on the target.
    engine::Destroy(zombie);
    hits.clear();
    Block("Target", "Obstacle", 6);
    Frames(soldier, 0.5f);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].target, "Target");
    // The target ends at about 6.25, so an active bullet beyond 6.5 would have flown on through
    // it.
    int flying = 0;
    for (engine::Transform* bullet : bullets->children())
        if (bullet->gameObject()->activeSelf() && bullet->position().z > 6.5f) ++flying;
    EXPECT_EQ(flying, 0) << "a bullet that meets a shattered target is still recycled";
}

TEST_F(WeaponTest, BulletsPushCubesAndDamageThemByTheRootOfTheNumber) {
    struct Case {
        int number, cubeDamage;
    };
    for (int damageLevel : {1, 3}) {
        PlayerData::Instance().DamageLv.SetValue(damageLevel);
        // The argument includes the damage level, yet the result must not depend on it: number 8
        // gives 2 both for 8 at level 1 and for 24 at level 3. Roots are cut to whole numbers, as
        // 32 gives 5.66 and so 5, while number 1 is the exception and gives 0.
        for (Case c : {Case{1, 0}, {2, 1}, {4, 2}, {8, 2}, {16, 4}, {32, 5}, {64, 8}, {2048, 45}})
            EXPECT_EQ(NormalBullet::CubeDamage(c.number * damageLevel), c.cubeDamage)
                << "number " << c.number << " at damage level " << damageLevel;
    }

    // The loop above leaves the level at 3; at level 1 the soldier's 16 gives a cube damage of 4.
    PlayerData::Instance().DamageLv.SetValue(1);
    std::vector<Hit> hits;
    host->damageCube = [&hits](engine::GameObject* cube, int damage) { hits.push_back({cube->name(), damage}); };
    RoleUnit* soldier = FirstSoldier(16);
    engine::GameObject* cube = Block("Cube", "Cube", 6);
    auto* body = cube->AddComponent<engine::Rigidbody>();
    // There is no floor in this test, so with gravity the cube would drop out of the bullets'
    // path.
    body->useGravity = false;
    manager->OnStartGame();
    Frames(soldier, 0.45f);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].damage, 4);
    EXPECT_GT(body->velocity().z, 0.5f) << "the hit pushes the cube down the road";
}
