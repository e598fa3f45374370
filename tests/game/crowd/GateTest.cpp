// Gates show their operation and sink once, whichever of their gates the crowd enters.
#include "game/crowd/Gate.h"
#include "game/crowd/GateGroup.h"
#include "game/crowd/GateRole.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ProjectSettings.h"

#include <gtest/gtest.h>

namespace {

struct GateTest : ::testing::Test {
    std::unique_ptr<engine::Application> app;

    void SetUp() override {
        engine::Resources::SetRoot(CROWDRUNNER_ASSET_DIR);
        // Preferences are kept in memory, so a test neither reads nor changes a stored save. The
        // backend is set before the application is made.
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
        app = std::make_unique<engine::Application>();
        ASSERT_TRUE(engine::LoadProjectSettings());
        engine::GameObject::Create("Main");
    }
    void TearDown() override { app.reset(); }

    // A collider that sweeps through the gates' line at `x`, in one physics step.
    engine::GameObject* Runner(const std::string& tag, float x, float width) {
        engine::GameObject* runner = engine::GameObject::Create(tag);
        runner->SetTag(tag);
        // Starts three units short of z 0. The box is one unit deep and ends at about -2.5, so it
        // touches nothing at that line until a test moves it there.
        runner->transform()->SetPosition({x, 1, -3});
        runner->AddComponent<engine::BoxCollider>()->SetSize({width, 1, 1});
        runner->GetComponent<engine::BoxCollider>()->SetTrigger(true);
        // Kinematic, so only the test moves the runner; gravity and contacts leave it where it was
        // put.
        runner->AddComponent<engine::Rigidbody>()->isKinematic = true;
        return runner;
    }
};

}  // namespace

TEST(GateLabel, ShowsTheSignThenTheNumber) {
    struct Case {
        ECalculateType type;
        int number;
        const char* label;
    };
    // Only the first entry has to name Case: the list takes its element type from it, and the
    // other braces follow.
    for (Case c : {Case{ECalculateType::Addition, 5, "+5"}, {ECalculateType::Subtraction, 3, "-3"},
                   {ECalculateType::Multiplication, 3, "x3"}, {ECalculateType::Division, 2, "÷2"},
                   {ECalculateType::Sum, 4, "4"}})
        EXPECT_EQ(Gate::LabelOf({c.type, c.number}), c.label);
    // The log text is separate from the label: it spells out the operation's name and shows no
    // sign.
    EXPECT_EQ((GateInfo{ECalculateType::Division, 2}).ToString(), "CalculateType:Division Number:2");
}

TEST_F(GateTest, EnteringBothGatesOfAGroupAtOnceSinksItOnceAndSoldiersAloneDoNothing) {
    engine::GameObject* group = engine::Instantiate(engine::Resources::Load<engine::Prefab>("Prefabs/Gate/GateGroup_AddMul"));
    ASSERT_NE(group, nullptr);
    auto* gates = group->GetComponent<GateGroup>();
    ASSERT_EQ(gates->Gates.size(), 2u);
    EXPECT_EQ(gates->Gates[0]->mTextMesh->text(), "+3");
    EXPECT_EQ(gates->Gates[1]->mTextMesh->text(), "x2");
    int raised = 0;
    for (auto& gate : gates->Gates) {
        // The handler already in place is copied and called after counting. Replacing it outright
        // would cut the gate off from whatever listens, and the group would never complete.
        auto forward = gate->OnGateTrigger;
        gate->OnGateTrigger = [&raised, forward](Gate* g) { ++raised, forward(g); };
    }

    // Nine units wide around x 0, the box reaches from -4.5 to 4.5 and so meets both gates in the
    // same move.
    engine::GameObject* soldier = Runner("Role", 0, 9);
    app->Advance(2);
    // Two frames have passed with the runner still short of the gates, so the contact begins with
    // this move and not with its creation.
    soldier->transform()->SetPosition({0, 1, 0});
    app->Advance(2);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(gates->TriggerComplete());

    // Same size and path as the soldier, so the tag alone makes the difference.
    engine::GameObject* crowd = Runner("CollectableCharacter", 0, 9);
    app->Advance(2);
    crowd->transform()->SetPosition({0, 1, 0});
    app->Advance(2);
    EXPECT_EQ(raised, 2) << "each gate raises its own event once";
    EXPECT_TRUE(gates->TriggerComplete());
    // Gives the sinking time to finish. Both gates have raised their event, and a second sink of
    // one unit would leave the group at -2.
    app->AdvanceSeconds(2.1f);
    EXPECT_NEAR(group->transform()->localPosition().y, -1, 1e-4f) << "sunk by one unit, once";
}

TEST_F(GateTest, AGateRoleHidesItselfForTheCrowdOrThePlayer) {
    for (const std::string tag : {"CollectableCharacter", "Player"}) {
        engine::GameObject* piece = engine::Instantiate(engine::Resources::Load<engine::Prefab>("Prefabs/Gate/GateRole"));
        engine::GameObject* runner = Runner(tag, 0, 1);
        app->Advance(2);
        runner->transform()->SetPosition({0, 1, 0});
        app->Advance(2);
        EXPECT_FALSE(piece->activeSelf()) << tag;
        // The runner has to go before the next pass, or it would still stand at z 0 where the next
        // piece appears and could hide it under the wrong tag.
        engine::Destroy(runner);
    }
    // The pieces from the loop are already hidden, so this case needs a new one.
    engine::GameObject* piece = engine::Instantiate(engine::Resources::Load<engine::Prefab>("Prefabs/Gate/GateRole"));
    engine::GameObject* soldier = Runner("Role", 0, 1);
    app->Advance(2);
    soldier->transform()->SetPosition({0, 1, 0});
    app->Advance(2);
    EXPECT_TRUE(piece->activeSelf());
}
