/*
 * Checks navigation data and the agents that walk on it, using a running application and small
 * JSON fixtures. The first tests register, query and remove walkable areas and parse bad files;
 * the later ones give an agent a destination, advance the application frame by frame and read back
 * its transform. Registered areas are shared state behind static calls, so they outlive the test
 * body and the fixture removes them. With nothing registered the whole plane counts as walkable,
 * which lets several agent tests run without data. A frame lasts 1/60 s, so frame counts written
 * as 60 * n mean n seconds.
 */
#include "engine/resources/TestAssetRoot.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/resources/TypeRegistry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

struct Navigation : ::testing::Test {
    Application app;
    testing_support::TestAssetRoot root{TEST_FIXTURES};

    // Some tests end with the road still registered. It is removed here, while the application
    // still exists, so that the next test can start from HasData() being false.
    void TearDown() override { NavMesh::RemoveAllData(); }

    // Puts the object in place before adding the agent, so the agent starts its life at `at`. The
    // scene keeps the object; the returned pointer does not own it.
    static NavMeshAgent* Agent(const Vector3& at, float speed = 4) {
        GameObject* object = GameObject::Create("Zombie");
        object->transform()->SetPosition(at);
        auto* agent = object->AddComponent<NavMeshAgent>();
        agent->speed = speed;
        return agent;
    }
    // Distance over the ground only: heights are left out, as agents keep their own.
    static float Ground(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

}  // namespace

TEST_F(Navigation, RegisteredDataMakesItsAreasWalkableUntilRemoved) {
    auto road = Resources::Load<NavMeshData>("Navigation/Road");
    ASSERT_NE(road, nullptr);
    ASSERT_EQ(road->areas.size(), 2u);
    EXPECT_FALSE(NavMesh::HasData());
    EXPECT_EQ(NavMesh::ClosestWalkable({50, 1, -7}), Vector3(50, 1, -7)) << "with no data every point is walkable";

    // Placed 10 m ahead and turned a quarter to the right: the road then runs along +x.
    const NavMeshDataInstance turned = NavMesh::AddData(road, {0, 0, 10}, math::Euler(0, 90, 0));
    // The same asset may be registered more than once; each registration is a separate instance
    // with its own placing.
    const NavMeshDataInstance plain = NavMesh::AddData(road);
    ASSERT_TRUE(turned.valid() && plain.valid());
    EXPECT_NE(turned, plain);
    EXPECT_TRUE(NavMesh::Contains(turned));

    NavMeshHit hit;
    // A quarter turn takes local (x, z) to (z, -x), then 10 is added to z. World (50, 12) is
    // therefore local (-2, 50), inside the road's 4 m half width.
    ASSERT_TRUE(NavMesh::SamplePosition({50, 2, 12}, hit, 0.1f));  // on the turned road
    // The hit keeps the height asked for, 2, rather than dropping to the ground's.
    EXPECT_EQ(hit.position, Vector3(50, 2, 12));
    EXPECT_FLOAT_EQ(hit.distance, 0);
    // The road's edge is at x = -4, 6 m from x = -10: a reach of 10 finds it and a reach of 5 does
    // not. The turned road is over 30 m away and cannot interfere.
    ASSERT_TRUE(NavMesh::SamplePosition({-10, 0, 50}, hit, 10));   // beside the plain road
    EXPECT_NEAR(hit.position.x, -4, 1e-4f);
    EXPECT_NEAR(hit.position.z, 50, 1e-4f);
    EXPECT_NEAR(hit.distance, 6, 1e-4f);
    EXPECT_FALSE(NavMesh::SamplePosition({-10, 0, 50}, hit, 5));
    EXPECT_EQ(NavMesh::ClosestWalkable({12, 0, 95}), Vector3(12, 0, 95)) << "the second area of the plain road";

    NavMesh::RemoveData(plain);
    // Removing an instance twice, or removing an empty one, must leave the other registration
    // alone.
    NavMesh::RemoveData(plain);
    NavMesh::RemoveData({});
    EXPECT_FALSE(NavMesh::Contains(plain));
    EXPECT_TRUE(NavMesh::Contains(turned));
    // The turned road is still registered, so the rule that everything is walkable without data
    // does not apply and the point has to move.
    EXPECT_NE(NavMesh::ClosestWalkable({12, 0, 95}), Vector3(12, 0, 95));
    NavMesh::RemoveData(turned);
    EXPECT_FALSE(NavMesh::HasData());

    LogCapture log;
    EXPECT_FALSE(NavMesh::AddData(nullptr).valid());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NavMesh::AddData was given no navigation data"));
}

TEST_F(Navigation, BadDataIsReportedWithTheFileAndEntry) {
    LogCapture log;
    // One bad entry does not end the parse: a single load reports all three areas, then that
    // nothing walkable is left, and only then gives null.
    EXPECT_EQ(Resources::Load<NavMeshData>("Navigation/Broken"), nullptr);
    for (const char* line : {"Navigation/Broken.json: areas[0] needs \"points\", a list of at least three [x, z] corners",
                             "Navigation/Broken.json: areas[1].points[1] must be [x, z]",
                             "Navigation/Broken.json: areas[2] needs \"points\"", "Navigation/Broken.json: no walkable area"})
        EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << line;

    // Parse takes the text directly; its second argument is just the name that messages begin
    // with.
    NavMeshData data;
    EXPECT_TRUE(data.Parse(R"({"areas": [{"points": [[0, 0], [1, 0], [1, 1]]}, {"points": 3}]})", "Mixed.json"));
    EXPECT_EQ(data.areas.size(), 1u) << "a bad area is dropped, the good one kept";
    EXPECT_FALSE(data.Parse("[1, 2]", "List.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "List.json: expected an object with a list of \"areas\""));
}

TEST_F(Navigation, AgentWalksToItsDestinationFacingItAndStopsShort) {
    NavMeshAgent* agent = Agent({0, 0.5f, 0}, 4);
    agent->stoppingDistance = 1;
    // The goal lies half a metre below the agent. A remaining distance of exactly 20, not 20.006,
    // shows that height is not counted.
    ASSERT_TRUE(agent->SetDestination({0, 0, 20}));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 20);

    float previous = agent->remainingDistance();
    // Eight seconds is ample for 19 m at 4 m/s. The distance may never grow on the way, which
    // rules out overshooting the stop and coming back.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        app.Advance(1);
        ASSERT_LE(glm::length(agent->velocity()), agent->speed + 1e-3f);
        ASSERT_LE(agent->remainingDistance(), previous + 1e-4f) << "frame " << frame;
        previous = agent->remainingDistance();
    }
    const Vector3 at = agent->transform()->position();
    EXPECT_NEAR(agent->remainingDistance(), 1, 0.05f);
    EXPECT_FLOAT_EQ(at.y, 0.5f) << "agents keep their height";
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
    // Turning the forward axis by the rotation gives the facing; z near 1 means it looks along +z,
    // the way it walked.
    const Vector3 facing = agent->transform()->rotation() * math::forward;
    EXPECT_NEAR(facing.z, 1, 1e-3f);

    // A new destination behind it: it turns round at its angular speed, not at once.
    agent->angularSpeed = 90;
    ASSERT_TRUE(agent->SetDestination({0, 0, -20}));
    // One second at 90 degrees a second turns it 90 of the 180 degrees, so z should be near 0. The
    // bound of -0.9 would need about 154 degrees.
    for (int frame = 0; frame < 60; ++frame) app.Advance(1);
    const Vector3 turning = agent->transform()->rotation() * math::forward;
    EXPECT_GT(turning.z, -0.9f) << "a half turn at 90 degrees a second takes two seconds";
}

TEST_F(Navigation, StoppedAgentsHoldTheirDestinationAndDisabledOnesRefuseOrders) {
    NavMeshAgent* agent = Agent({0, 0, 0}, 5);
    agent->acceleration = 0;  // full speed at once
    ASSERT_TRUE(agent->SetDestination({0, 0, 30}));
    // Half a second at 5 m/s is 2.5 m; any ramp up to speed would fall short of that.
    app.Advance(30);
    const Vector3 halted = agent->transform()->position();
    EXPECT_NEAR(halted.z, 2.5f, 0.1f);
    agent->isStopped = true;
    app.Advance(30);
    EXPECT_EQ(agent->transform()->position(), halted);
    EXPECT_EQ(agent->velocity(), Vector3(0, 0, 0));
    EXPECT_TRUE(agent->hasPath());
    // No new order is given: the kept destination alone carries it another 2.5 m, to z = 5.
    agent->isStopped = false;
    app.Advance(30);
    EXPECT_NEAR(agent->transform()->position().z, 5, 0.1f);

    // Disabling drops the path as well as refusing orders, unlike isStopped, which keeps it.
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->SetDestination({10, 0, 0}));
    EXPECT_FALSE(agent->Warp({10, 0, 0}));
    EXPECT_FALSE(agent->hasPath());
    const Vector3 parked = agent->transform()->position();
    app.Advance(30);
    EXPECT_EQ(agent->transform()->position(), parked);

    agent->SetEnabled(true);
    ASSERT_TRUE(agent->Warp({3, 0, 7}));
    EXPECT_EQ(agent->transform()->position(), Vector3(3, 0, 7));
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(Navigation, AgentsStayOnTheWalkableGround) {
    NavMesh::AddData(Resources::Load<NavMeshData>("Navigation/Road"));
    NavMeshAgent* agent = Agent({0, 0, 10}, 6);
    ASSERT_TRUE(agent->Warp({-30, 0, 10}));
    EXPECT_NEAR(agent->transform()->position().x, -4, 1e-4f) << "a warp lands on the nearest walkable point";
    // The goal is moved to the nearest walkable point, (-4, 60), so the whole walk runs along the
    // road's edge, where a small sideways drift would show.
    ASSERT_TRUE(agent->SetDestination({-40, 0, 60}));
    EXPECT_NEAR(agent->destination().x, -4, 1e-4f);
    // 50 m at 6 m/s takes a little over 8 s of these 12.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        app.Advance(1);
        const Vector3 p = agent->transform()->position();
        ASSERT_GE(p.x, -4 - 1e-3f) << "frame " << frame;
        ASSERT_LE(p.x, 4 + 1e-3f) << "frame " << frame;
    }
    EXPECT_NEAR(agent->transform()->position().z, 60, 0.05f);
}

// A standing agent is not placed again while nothing moved it, but whatever moves it off the
// ground (its parent carried away, its own position set) is caught on the next frame.
TEST_F(Navigation, AStandingAgentIsBroughtBackWhenMovedOffTheGround) {
    NavMesh::AddData(Resources::Load<NavMeshData>("Navigation/Road"));
    GameObject* carrier = GameObject::Create("Carrier");
    NavMeshAgent* agent = Agent({0, 0, 10});
    agent->transform()->SetParent(carrier->transform(), true);
    // A few frames let it settle as a standing agent before anything moves it.
    app.Advance(5);
    ASSERT_NEAR(agent->transform()->position().x, 0, 1e-4f) << "it stands where it was made";
    struct Case {
        const char* move;
        void (*apply)(Transform& carrier, Transform& agent);
    };
    // The cases build on each other, since the carrier stays where the last one left it. With it
    // at x = -20, local x = 30 is world x = 10, off the road; brought back to 4, the agent has
    // local (24, 10), which the quarter turn takes to x = -10.
    const Case cases[] = {
        {"the parent carries it off the road", [](Transform& c, Transform&) { c.SetPosition({-20, 0, 0}); }},
        {"its own position is set off the road", [](Transform&, Transform& a) { a.SetLocalPosition({30, 0, 10}); }},
        {"the parent turns it off the road", [](Transform& c, Transform&) { c.SetLocalEulerAngles({0, 90, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        c.apply(*carrier->transform(), *agent->transform());
        app.Advance(1);
        const float x = agent->transform()->position().x;
        EXPECT_GE(x, -4 - 1e-3f);
        EXPECT_LE(x, 4 + 1e-3f);
        // The correction must be finished after one frame, not creep on over the next ones.
        app.Advance(3);
        EXPECT_NEAR(agent->transform()->position().x, x, 1e-4f) << "and stays put after";
    }
}

TEST_F(Navigation, AgentsKeepApartEvenWhenMadeOnOnePoint) {
    std::vector<NavMeshAgent*> horde;
    // Agents on one point have no direction between them to part along, so separation has to find
    // one itself.
    for (int i = 0; i < 6; ++i) horde.push_back(Agent({0, 0, 0}, 3));
    for (NavMeshAgent* zombie : horde) zombie->SetDestination({0, 0, 10});
    app.Advance(60 * 8);
    for (std::size_t i = 0; i < horde.size(); ++i)
        for (std::size_t j = i + 1; j < horde.size(); ++j)
            EXPECT_GT(Ground(horde[i]->transform()->position(), horde[j]->transform()->position()), 0.8f)
                << i << " and " << j << " overlap";
    // They cannot all stand on the goal while keeping apart, hence the loose bound.
    for (NavMeshAgent* zombie : horde) EXPECT_LT(zombie->remainingDistance(), 3.0f) << "the horde gathers at the goal";
}

TEST_F(Navigation, PrefabsSetTheAgentsSettings) {
    // Only the lookup of each setting by name is checked here, not its type or value.
    const TypeInfo* type = TypeRegistry::Find("NavMeshAgent");
    ASSERT_NE(type, nullptr);
    for (const char* field : {"speed", "angularSpeed", "acceleration", "stoppingDistance", "radius", "updateRotation", "isStopped"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
}
