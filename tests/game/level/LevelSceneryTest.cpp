/*
 * Checks which colour set LevelScenery picks for a level and that applying it reaches the road,
 * the fog and the objects inside each segment. The fixture needs no level scene: it owns a bare
 * application and gives the component two sets that differ in every list. Tests then compare the
 * painted objects with the entries of the expected set.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/level/LevelScenery.h"

#include <gtest/gtest.h>

namespace {

// With a null parent the object stays at the root of the scene. Otherwise it keeps its local
// position, so it sits at the parent's origin until the scenery moves it.
engine::MeshRenderer* Painted(const char* name, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(name);
    if (parent) object->transform()->SetParent(parent, false);
    return object->AddComponent<engine::MeshRenderer>();
}

struct LevelSceneryTest : ::testing::Test {
    void SetUp() override {
        engine::GameObject* holder = engine::GameObject::Create("Level");
        scenery = holder->AddComponent<LevelScenery>();
        const engine::Color a{0.1f, 0.2f, 0.3f, 1}, b{0.7f, 0.6f, 0.5f, 1};
        // Every list gets two entries, because the lists together form the sets and have to be
        // equally long.
        scenery->RoadColors = {a, b};
        scenery->EdgeColors = {a, b};
        scenery->GroundColors = {a, b};
        scenery->SkyColors = {a, b};
        scenery->LeafColors = {a, b};
        scenery->TrunkColors = {a, b};
        scenery->PostColors = {a, b};
        scenery->LeafScales = {{1.5f, 1.5f, 1.5f}, {0.6f, 2.2f, 0.6f}};
        road = engine::GameObject::Create("Road")->transform();
        // mRoad is the surface that gets painted; the separate road transform above is only the
        // parent of the segments.
        scenery->mRoad = Painted("RoadSurface", nullptr);
    }
    engine::Application app;
    LevelScenery* scenery = nullptr;
    engine::Transform* road = nullptr;
};

}  // namespace

TEST_F(LevelSceneryTest, EachBandOfTenLevelsWearsItsOwnSetAndTheSetsComeRound) {
    struct Case {
        int level, theme;
    };
    // With two sets the expected index is (level - 1) / 10 modulo 2: level 20 gives 1, level 21
    // gives 2 and wraps to 0, level 35 gives 3 and wraps to 1. Level 0 falls into the first set.
    for (const Case c : {Case{1, 0}, Case{10, 0}, Case{11, 1}, Case{20, 1}, Case{21, 0}, Case{35, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(scenery->ThemeOf(c.level), c.theme);
    }
    // LeafScales now holds one entry against two in the colour lists, so level 11, which had set 1
    // above, has none.
    scenery->LeafScales.pop_back();
    EXPECT_EQ(scenery->ThemeOf(11), -1) << "lists of different lengths are no set";
}

TEST_F(LevelSceneryTest, TheSetPaintsTheRoadTheSkyAndEverySegmentsTrees) {
    // The painted objects lie deep under the road: the post two levels below the segment, the
    // leaves and trunk three. Looking at direct children alone would miss them.
    engine::Transform* segment = engine::GameObject::Create("Easy1")->transform();
    segment->SetParent(road, false);
    engine::Transform* detail = engine::GameObject::Create("Detail")->transform();
    detail->SetParent(segment, false);
    engine::Transform* tree = engine::GameObject::Create("Tree0L")->transform();
    tree->SetParent(detail, false);
    engine::MeshRenderer* leaves = Painted("Leaves", tree);
    engine::MeshRenderer* trunk = Painted("Trunk", tree);
    engine::MeshRenderer* post = Painted("PostTop0L", detail);

    // Level 14 gives (14 - 1) / 10 = 1, the second set, so a painter stuck on the first entry
    // would fail below.
    scenery->Apply(14, road);
    EXPECT_EQ(scenery->AppliedTheme(), 1);
    EXPECT_EQ(scenery->mRoad->color(), scenery->RoadColors[1]);
    EXPECT_EQ(engine::RenderSettings::fogColor, scenery->SkyColors[1]);
    EXPECT_EQ(leaves->color(), scenery->LeafColors[1]);
    EXPECT_EQ(trunk->color(), scenery->TrunkColors[1]);
    EXPECT_EQ(post->color(), scenery->PostColors[1]);
    EXPECT_EQ(leaves->transform()->localScale(), scenery->LeafScales[1]);
    EXPECT_GT(leaves->transform()->localPosition().y, 1.4f) << "the crown sits on its trunk";
}
