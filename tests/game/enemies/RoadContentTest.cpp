/*
 * Loads the road's prefabs one after another and checks what the game relies on in them: tags,
 * colliders, linked components and places on the road. A log capture is opened before each load,
 * so a warning from loading or instantiating fails the test with its text. The segment list comes
 * from the level tables, which the fixture's SetUp has to start first, while the other prefabs are
 * named here.
 */
#include "EnemiesFixture.h"

#include "game/config/ScriptConfigManager.h"
#include "game/enemies/CubeUnit.h"
#include "game/enemies/EnemyColor.h"
#include "game/enemies/RoleTarget.h"
#include "game/enemies/Zombie.h"
#include "game/enemies/ZombieAnimator.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using RoadContentTest = EnemiesTest;

// Measured from the middle of the road to one side, so x may run from -5 to 5.
constexpr float kRoadHalfWidth = 5.0f;
constexpr float kSegmentLength = 50.0f;

/// Every segment a level can ask for: the empty first one and each id of the three pools.
std::vector<std::string> SegmentPaths() {
    const LevelDiffIDsConfig& pools = ScriptConfigManager::Instance().LevelDiffIDsConfig;
    std::vector<std::string> paths{"Prefabs/Level/Empty"};
    // Joins folder and id, so id 3 in mNormal becomes Prefabs/Level/Easy3. The pairs hold pointers
    // to the id lists, which avoids copying them.
    for (const auto& [folder, ids] : {std::pair{"Easy", &pools.mNormal}, {"Medium", &pools.mMedium}, {"Hard", &pools.mHigher}})
        for (int id : *ids) paths.push_back(fmt::format("Prefabs/Level/{}{}", folder, id));
    return paths;
}

// Returns an empty string when nothing at warning level or above was logged. Comparing that with
// "" makes a failing test print the messages themselves.
std::string Problems(const engine::LogCapture& log) {
    std::string text;
    for (const auto& line : log.Lines())
        if (line.level >= engine::LogLevel::Warning) text += line.text + "\n";
    return text;
}

TEST_F(RoadContentTest, EverySegmentLoadsCleanlyWithItsTargetsOnTheRoad) {
    const std::vector<std::string> paths = SegmentPaths();
    // Guards against pools that came out empty or short, with which the loop below would pass
    // while checking next to nothing.
    ASSERT_GE(paths.size(), 25u);
    int targetsSeen = 0;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // A new capture for each segment keeps one segment's messages from being blamed on the
        // next.
        engine::LogCapture log;
        auto prefab = engine::Resources::Load<engine::Prefab>(path);
        ASSERT_NE(prefab, nullptr);
        engine::GameObject* piece = engine::Instantiate(prefab);
        ASSERT_NE(piece, nullptr);
        // Placed well away from the origin, as a segment down the road is, so the checks below
        // have to convert positions back into the segment's own space.
        piece->transform()->SetPosition({0, 0, 500});
        EXPECT_EQ(Problems(log), "");

        for (RoleTarget* target : piece->GetComponentsInChildren<RoleTarget>()) {
            ++targetsSeen;
            const engine::Vector3 at = piece->transform()->InverseTransformPoint(target->transform()->position());
            auto* box = target->GetComponent<engine::BoxCollider>();
            // An assert rather than an expect, because the box is read below; a target without one
            // ends the whole test.
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(target->gameObject()->CompareTag("Obstacle"));
            // The outer edge counts, not the centre: a box 3 wide may sit at x 3.5 at most, since
            // 3.5 + 1.5 = 5.
            EXPECT_LE(std::abs(at.x) + box->size().x / 2, kRoadHalfWidth) << target->name();
            EXPECT_GT(at.z, 0);
            // Together with the check above, this keeps a target's origin strictly between the
            // segment's two ends.
            EXPECT_LT(at.z, kSegmentLength);
            EXPECT_NEAR(at.y, 0, 1e-4f);
            EXPECT_NE(target->TextMesh.Get(), nullptr);
            EXPECT_NE(target->PlayerPoint.Get(), nullptr);
            EXPECT_FALSE(target->rigidbodys.empty());
        }
        for (CubeUnit* cube : piece->GetComponentsInChildren<CubeUnit>()) {
            const engine::Vector3 at = piece->transform()->InverseTransformPoint(cube->transform()->position());
            EXPECT_TRUE(cube->gameObject()->CompareTag("Cube"));
            // Takes half a unit as the cube's half width, so its centre may lie at most 4.5 from
            // the middle.
            EXPECT_LE(std::abs(at.x) + 0.5f, kRoadHalfWidth);
        }
        engine::Destroy(piece);
    }
    // A total over all segments; a single segment, such as the empty one, may have no targets.
    EXPECT_GT(targetsSeen, 40);
}

TEST_F(RoadContentTest, ZombieTemplatesAreTintedTaggedAndLabelled) {
    for (const char* path : {"Prefabs/Enemy/Zombie1", "Prefabs/Enemy/Zombie2", "Prefabs/Enemy/Zombie3"}) {
        SCOPED_TRACE(path);
        engine::LogCapture log;
        engine::GameObject* object = Make(path);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(Problems(log), "");
        EXPECT_TRUE(object->CompareTag("Enemy"));
        auto* zombie = object->GetComponent<Zombie>();
        ASSERT_NE(zombie, nullptr);
        ASSERT_NE(zombie->textMeshProUGUI.Get(), nullptr);
        // A template's label has to start hidden, because it is shown only once the zombie wakes
        // for the fight.
        EXPECT_FALSE(zombie->textMeshProUGUI.Get()->gameObject()->activeSelf());
        EXPECT_NE(zombie->mAnimator.Get(), nullptr);
        EXPECT_NE(object->GetComponent<engine::Collider>(), nullptr);
        auto* tint = object->GetComponentInChildren<EnemyColor>();
        ASSERT_NE(tint, nullptr);
        EXPECT_FALSE(tint->RandomColors.empty());
        // An entry in the list whose link does not resolve would come out as null here.
        for (const auto& renderer : tint->Renderers) EXPECT_NE(renderer.Get(), nullptr);
    }
}

TEST_F(RoadContentTest, PickUpsObstaclesAndEffectsLoadCleanly) {
    struct Piece {
        const char* path;
        const char* tag;
    };
    // An empty tag marks a piece whose tag is not checked, as with the effects.
    for (const Piece& p : {Piece{"Prefabs/Money/Coin", "Money"}, {"Prefabs/Cube/Cube", "Cube"},
                           {"Prefabs/Obstacle/Barrier2", "Obstacle"}, {"Prefabs/Obstacle/Barrier4", "Obstacle"},
                           {"Prefabs/Obstacle/Spikes", "Obstacle"}, {"Prefabs/Obstacle/SawBlade", "Obstacle"},
                           {"Prefabs/Obstacle/Wall", "Obstacle"}, {"Prefabs/Target/RoleTargetSmall", "Obstacle"},
                           {"Prefabs/Effect/Hit", ""}, {"Prefabs/Effect/TargetHit", ""}, {"Prefabs/Effect/CubeHit", ""},
                           {"Prefabs/Effect/Shatter", ""}, {"Prefabs/Effect/Victory", ""}, {"Prefabs/Effect/Confetti", ""},
                           {"Prefabs/Effect/HPItem", ""}}) {
        SCOPED_TRACE(p.path);
        engine::LogCapture log;
        engine::GameObject* object = Make(p.path);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(Problems(log), "");
        // Tests the first character, which is the terminating zero for an empty tag.
        if (*p.tag) {
            EXPECT_TRUE(object->CompareTag(p.tag));
        }
        // Removed before the next piece is made, so the pieces do not pile up at the scene root.
        engine::Destroy(object);
    }
}

}  // namespace
