// The soldier, gun, bullet, gate, shop and effect content loads cleanly and has every part the
// game reaches for, under every name the tables use.
#include "CrowdFixture.h"

#include "game/config/ConfigManger.h"
#include "game/config/DefaultModelData.h"
#include "game/config/ShopData.h"
#include "game/crowd/BulletUnitBase.h"
#include "game/crowd/HumanoidObj.h"
#include "game/crowd/RogdollUnit.h"
#include "game/crowd/RoleAnimator.h"
#include "game/crowd/RoleCom.h"
#include "game/crowd/WeaponUnit.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

// Returns file names without their last extension. Directory order is unspecified, so the set
// gives the tests a fixed, sorted order. Subfolders are not entered, and a folder that doesn't
// exist makes the iterator throw.
std::set<std::string> Names(const char* folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(CROWDRUNNER_ASSET_DIR) / "Prefabs" / folder))
        names.insert(entry.path().stem().string());
    return names;
}

}  // namespace

TEST_F(CrowdTest, EveryPrefabLoadsAndInstantiatesWithoutAComplaint) {
    for (const char* folder : {"Role", "Gun", "Bullet", "Gate", "Shop"}) {
        for (const std::string& name : Names(folder)) {
            // One capture per prefab, opened before the load, so that a message from loading or
            // instantiating is reported against the path that caused it.
            engine::LogCapture log;
            const std::string path = std::string("Prefabs/") + folder + "/" + name;
            auto prefab = engine::Resources::Load<engine::Prefab>(path);
            ASSERT_NE(prefab, nullptr) << path;
            engine::GameObject* object = engine::Instantiate(prefab);
            ASSERT_NE(object, nullptr) << path;
            // Everything above or beside Info fails, so a mere warning is enough to reject a
            // prefab.
            for (const auto& line : log.Lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << path << ": " << line.text;
            engine::Destroy(object);
        }
    }
}

// An effect's pool never grows, so one that emits more than it holds loses particles and warns.
// Played for four of its loops at 60 frames a second, every effect keeps a quarter of its pool
// spare: lifetimes are random and a game's frames are uneven, so a peak just under the pool
// still overflows in play.
TEST_F(CrowdTest, EveryParticleEffectHoldsAllItEmits) {
    // Counts the effects actually played. Without the check at the end, folders with no effects in
    // them would let the test pass having simulated nothing.
    int effects = 0;
    for (const char* folder : {"Role", "Effect", "Skill"}) {
        for (const std::string& name : Names(folder)) {
            const std::string path = std::string("Prefabs/") + folder + "/" + name;
            engine::GameObject* object = engine::Instantiate(engine::Resources::Load<engine::Prefab>(path));
            ASSERT_NE(object, nullptr) << path;
            // The argument true includes effects on inactive children, which would otherwise go
            // unmeasured.
            for (engine::ParticleSystem* effect : object->GetComponentsInChildren<engine::ParticleSystem>(true)) {
                SCOPED_TRACE(path + " " + effect->name());
                if (!effect->isEmitting()) effect->Play();  // the inactive ones, switched on in play
                // Starts from the particles already alive, since the loop reads the count only
                // after its first step.
                int peak = effect->particleCount();
                // The longer of the two times counts as a loop. An effect of 1 s whose particles
                // live up to 2.5 s is still filling up after its first second, so it is played for
                // 10 s, which is 600 frames.
                const float seconds = 4 * std::max(effect->duration, effect->startLifetime.max);
                for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
                    effect->Simulate(1.0f / 60);
                    peak = std::max(peak, effect->particleCount());
                }
                // Three quarters of the pool, written in whole numbers to avoid rounding. With
                // maxParticles at 100, a peak of 75 passes (300 against 300) and 76 fails (304
                // against 300).
                EXPECT_LE(4 * peak, 3 * effect->maxParticles) << "peak " << peak << " of " << effect->maxParticles;
                ++effects;
            }
            engine::Destroy(object);
        }
    }
    EXPECT_GE(effects, 13);
}

TEST_F(CrowdTest, EveryModelAndGunTheTablesNameIsCompleteAndHasAShopPreview) {
    // Sets, because several rows may name the same model or gun and each needs checking only once.
    std::set<std::string> models, guns;
    for (const auto* row : *Config::ConfigManger::Instance().GetDataList<Config::DefaultModelData>())
        models.insert(row->Model_Player), guns.insert(row->Model_Gun);
    for (const auto* row : *Config::ConfigManger::Instance().GetDataList<Config::ShopData>()) {
        // A shop row holds "0" in the column it has no model or gun for, so that value must not be
        // looked up as a prefab name.
        if (row->Model_Player != "0") models.insert(row->Model_Player);
        if (row->Model_Gun != "0") guns.insert(row->Model_Gun);
    }
    // The ranks are the powers of two from 1 to 2048, twelve in all, and the shop adds thirteen.
    // The sum holds only while no skin shares a name with a rank's model, so a new shop row with a
    // new skin means raising this count.
    EXPECT_EQ(models.size(), 12u + 13u) << "a model for every rank 1 … 2048 and every shop skin";
    EXPECT_EQ(guns.size(), 12u + 13u);
    const std::set<std::string> shop = Names("Shop");

    for (const std::string& name : models) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(shop.contains(name));
        engine::GameObject* model = engine::Instantiate(engine::Resources::Load<engine::Prefab>("Prefabs/Role/" + name));
        ASSERT_NE(model, nullptr);
        auto* parts = model->GetComponent<RoleCom>();
        ASSERT_NE(parts, nullptr);
        EXPECT_TRUE(parts->mAnimator && parts->GunPoint && parts->FirePoint && parts->TxtBack_Number &&
                    parts->TxtFront_Number && parts->TxtBackTrn && parts->TxtFrontTrn && parts->rogdollUnit);
        // The ragdoll's body is reached through the model's RogdollUnit, so both links have to be
        // set in the prefab.
        HumanoidObj* ragdoll = parts->rogdollUnit->HumanoidObj.Get();
        ASSERT_NE(ragdoll, nullptr);
        EXPECT_TRUE(ragdoll->midSpine);
        EXPECT_GE(ragdoll->BodyParts.size(), 6u);
        for (const auto& part : ragdoll->BodyParts) {
            // This one asserts, because the lines below dereference the part.
            ASSERT_TRUE(part);
            EXPECT_TRUE(part->isKinematic) << "kinematic until death";
            EXPECT_NE(part->GetComponent<engine::Collider>(), nullptr);
        }
        engine::Destroy(model);
    }
    for (const std::string& name : guns) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(shop.contains(name));
        engine::GameObject* gun = engine::Instantiate(engine::Resources::Load<engine::Prefab>("Prefabs/Gun/" + name));
        ASSERT_NE(gun, nullptr);
        auto* weapon = gun->GetComponent<WeaponUnit>();
        ASSERT_NE(weapon, nullptr);
        EXPECT_TRUE(weapon->mSound);
        EXPECT_FALSE(weapon->mRunAniParameterName.empty());
        EXPECT_FALSE(weapon->mIdleFireAniParameterName.empty());
        ASSERT_TRUE(weapon->bulletobj);
        // Find goes by name, so renaming this child in a gun prefab is enough to fail here.
        EXPECT_NE(gun->transform()->Find("FirePoint"), nullptr);
        engine::Destroy(gun);
    }
}
