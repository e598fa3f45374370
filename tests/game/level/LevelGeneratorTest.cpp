/*
 * Checks where LevelGenerator puts its segments and how it picks their difficulty. The difficulty
 * is settled within the GeneratorScene call, while the segments are laid by a routine over later
 * frames. Tests of the layout therefore run frames, and tests of the draw stop the routine at
 * once.
 */
#include "LevelFixture.h"

#include "game/level/LevelGenerator.h"

#include <algorithm>
#include <vector>

namespace {

// Keeps the order of the children, so comparing the result also checks the order in which the
// segments were laid.
std::vector<float> SegmentZ(const engine::Transform* parent) {
    std::vector<float> z;
    for (const engine::Transform* child : parent->children()) z.push_back(child->localPosition().z);
    return z;
}

}  // namespace

TEST_F(LevelTest, SegmentsAreLaidFiftyApartWithTheFinishAfterTheLast) {
    // Levels 1-2 have 3 segments and 3-5 have 4 in the game's level table.
    // The first level opens with its own quiet segment, which teaches steering.
    struct Case {
        int level;
        std::vector<float> segments;
        float finishZ;
        const char* opening;
    };
    // The finish lies one segment length past the last start: 100 + 50 = 150 for level 1 and 150 +
    // 50 = 200 for level 3.
    for (const Case& c : {Case{1, {0, 50, 100}, 150, "First"}, Case{3, {0, 50, 100, 150}, 200, "Empty"}}) {
        SCOPED_TRACE(c.level);
        // Loops over a copy, since destroying objects may change the child list. The frame after
        // it lets the destruction complete, so level 1's segments are not counted with level 3's.
        for (engine::Transform* old : std::vector<engine::Transform*>(generator->mParentTran->children()))
            engine::Destroy(old->gameObject());
        Frame();
        int called = 0;
        generator->GeneratorScene(c.level, [&called] { ++called; });
        Run(2);
        EXPECT_EQ(called, 1);
        EXPECT_TRUE(generator->IsGenerated());
        EXPECT_EQ(SegmentZ(generator->mParentTran.Get()), c.segments);
        EXPECT_EQ(generator->mParentTran->GetChild(0)->gameObject()->name(), c.opening);
        EXPECT_FLOAT_EQ(finish->localPosition().z, c.finishZ);
    }
}

TEST_F(LevelTest, ReplayingTheLevelGeneratedLastDrawsFromTheEasyPool) {
    EXPECT_EQ(generator->CurrentID(), -1);
    // Past level 100 the table picks the easy pool only one time in twenty.
    int freshEasy = 0;
    for (int id = 101; id <= 120; ++id) {
        generator->GeneratorScene(id, nullptr);
        generator->StopAllRoutines();
        freshEasy += generator->Difficulty() == LevelDifficulty::Normal;
        EXPECT_EQ(generator->CurrentID(), id);
        generator->GeneratorScene(id, nullptr);
        generator->StopAllRoutines();
        EXPECT_EQ(generator->Difficulty(), LevelDifficulty::Normal) << "replay of level " << id;
    }
    // Twenty fresh draws at one in twenty give about one easy level; the limit of 10 leaves ample
    // room for luck.
    EXPECT_LT(freshEasy, 10);
}

TEST_F(LevelTest, TheLevelGeneratedLastOutlivesTheScene) {
    generator->GeneratorScene(150, nullptr);
    generator->StopAllRoutines();
    engine::GameObject* again = engine::GameObject::Create("NextScene");
    auto* next = again->AddComponent<LevelGenerator>();
    // This generator has built nothing yet, so the 150 can only come from state shared between
    // generators.
    EXPECT_EQ(next->CurrentID(), 150);
    next->GeneratorScene(150, nullptr);
    next->StopAllRoutines();
    EXPECT_EQ(next->Difficulty(), LevelDifficulty::Normal);
}
