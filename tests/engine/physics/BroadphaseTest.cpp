#include "PhysicsTestScene.h"

#include "engine/physics/Physics.h"

#include <algorithm>
#include <map>
#include <random>

using namespace physics_test;

namespace {

struct SceneCase {
    unsigned seed;
    bool roadAlongX;  // the sweep must then pick the x axis
};

// A road crowded with every kind of collider: static, kinematic and dynamic, solid and
// trigger, turned and scaled, nested under bodies, on layers some of which ignore each other.
class RandomRoad {
public:
    explicit RandomRoad(const SceneCase& c) : rng_(c.seed), alongX_(c.roadAlongX) {
        Physics::IgnoreLayerCollision(1, 2);
        Physics::IgnoreLayerCollision(3, 3);
        road_ = MakeBox("road", Place(100, -0.5f, 0), alongX_ ? Vector3{200, 1, 10} : Vector3{10, 1, 200}, Body::None);
        Number(road_);
        for (int i = 0; i < 300; ++i) Spawn();
    }

    /// Which collider this is in the order the road made them: the same in two runs of a seed.
    int NumberOf(const Collider* c) const { return numbers_.at(c); }

    /// Destroys the whole road, so that another can be made in the same world.
    void Clear(Application& app) {
        Destroy(road_);
        for (GameObject* go : objects_)
            if (go) Destroy(go);
        app.world().FlushDestroyed();
    }

    // Moves some things a little (all of them when `all`), teleports a few, switches some off
    // and on, changes the layer, the trigger flag, the body or the size of others, destroys
    // some and spawns more. The rest stands still, as most of a road does.
    void Shake(Application& app, bool all) {
        for (GameObject* go : objects_) {
            if (!go) continue;
            const float roll = Uniform(0, 1);
            Transform* t = go->transform();
            if (roll < (all ? 0.6f : 0.2f))
                t->Translate({Uniform(-0.3f, 0.3f), Uniform(-0.1f, 0.1f), Uniform(-0.3f, 0.6f)}, false);
            else if (roll < 0.65f) t->SetPosition(Place(Uniform(0, 200), Uniform(0, 2), Uniform(-5, 5)));
            else if (roll < 0.7f) go->SetActive(!go->activeSelf());
            else if (roll < 0.72f) t->Rotate({Uniform(0, 90), Uniform(0, 90), 0});
            else if (roll < 0.74f) go->SetLayer(static_cast<int>(Uniform(0, 3.99f)));
            else if (roll < 0.76f) go->GetComponent<Collider>()->SetTrigger(!go->GetComponent<Collider>()->isTrigger());
            else if (roll < 0.78f) {
                if (auto* rb = go->GetComponent<Rigidbody>()) rb->isKinematic = !rb->isKinematic;
            } else if (roll < 0.8f) {
                if (auto* box = go->GetComponent<BoxCollider>()) box->SetSize(box->size() * Uniform(0.5f, 2));
                else if (auto* ball = go->GetComponent<SphereCollider>())
                    ball->SetRadius(ball->radius() * Uniform(0.5f, 2));
            }
        }
        for (GameObject*& go : objects_)
            if (go && Uniform(0, 1) < 0.03f) {
                Destroy(go);
                go = nullptr;
            }
        app.world().FlushDestroyed();
        for (int i = 0; i < 10; ++i) Spawn();
    }

    /// Every enabled collider of the road whose bounds meet `bounds`, found the slow way.
    std::vector<Collider*> Touching(const Bounds& bounds) const {
        std::vector<Collider*> all, found;
        road_->GetComponentsInChildren(all, false);
        for (GameObject* go : objects_)
            if (go) go->GetComponentsInChildren(all, false);
        for (Collider* c : all)
            if (c->enabled() && bounds.Intersects(c->bounds())) found.push_back(c);
        std::sort(found.begin(), found.end());
        return found;
    }

    Bounds RandomBox() {
        const Vector3 at = Place(Uniform(0, 200), Uniform(0, 2), Uniform(-5, 5));
        const Vector3 half{Uniform(0.5f, 6), Uniform(0.5f, 2), Uniform(0.5f, 6)};
        return {at - half, at + half};
    }

private:
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

    Vector3 Place(float along, float y, float across) const {
        return alongX_ ? Vector3{along, y, across} : Vector3{across, y, along};
    }

    void Spawn() {
        const float kind = Uniform(0, 1), bodyRoll = Uniform(0, 1);
        const Body body = bodyRoll < 0.4f ? Body::None : bodyRoll < 0.7f ? Body::Kinematic : Body::Dynamic;
        const bool trigger = Uniform(0, 1) < 0.4f;
        const Vector3 at = Place(Uniform(0, 200), Uniform(0, 2), Uniform(-5, 5));
        GameObject* go = kind < 0.4f
                             ? MakeBox("box", at, {Uniform(0.2f, 3), Uniform(0.2f, 2), Uniform(0.2f, 3)}, body, trigger)
                         : kind < 0.8f ? MakeSphere("ball", at, Uniform(0.05f, 1), body, trigger)
                                       : MakeCapsule("capsule", at, Uniform(0.1f, 0.5f), Uniform(0.5f, 3),
                                                     static_cast<int>(Uniform(0, 2.99f)), body, trigger);
        go->transform()->SetEulerAngles({Uniform(0, 360), Uniform(0, 360), Uniform(0, 360)});
        go->transform()->SetLocalScale(Vector3{Uniform(0.5f, 2), Uniform(0.5f, 2), Uniform(0.5f, 2)});
        go->SetLayer(static_cast<int>(Uniform(0, 3.99f)));
        if (auto* rb = go->GetComponent<Rigidbody>()) rb->useGravity = false;
        // Some bodies carry a second collider on a child, which must never pair with the first.
        if (body != Body::None && Uniform(0, 1) < 0.2f)
            MakeSphere("part", at + Vector3{0.3f, 0, 0}, Uniform(0.1f, 0.6f), Body::None, Uniform(0, 1) < 0.5f,
                       go->transform());
        Number(go);
        objects_.push_back(go);
    }

    void Number(GameObject* go) {
        std::vector<Collider*> colliders;
        go->GetComponentsInChildren(colliders, false);
        for (const Collider* c : colliders) numbers_[c] = next_++;
    }

    std::mt19937 rng_;
    bool alongX_;
    GameObject* road_;
    std::vector<GameObject*> objects_;
    std::map<const Collider*, int> numbers_;
    int next_ = 0;
};

class Broadphase : public PhysicsTest, public ::testing::WithParamInterface<SceneCase> {};

// AllPairs serves as the reference. The vectors are compared element by element, so order and
// repeated pairs count too, and the minimum of 50 keeps two nearly empty lists from passing as
// agreement.
void ExpectSamePairs(const char* when) {
    std::vector<PhysicsWorld::ColliderPair> sweep, all;
    PhysicsWorld::Current().FindCandidatePairs(PhysicsWorld::PairFinder::SweepAndPrune, sweep);
    PhysicsWorld::Current().FindCandidatePairs(PhysicsWorld::PairFinder::AllPairs, all);
    EXPECT_GT(all.size(), 50u) << when << ": the scene should be crowded enough to mean something";
    EXPECT_TRUE(sweep == all) << when << ": sweep found " << sweep.size() << " pairs, all-pairs " << all.size();
}

using StepPairs = std::vector<std::vector<std::pair<int, int>>>;

// Plays the seed's road, busy rounds and quiet ones, and returns the pairs every step worked on.
// A step with the sweep searches only around the colliders that are not as the last step saw
// them and keeps the others' pairs; the all-pairs check keeps nothing. The two runs must agree
// step by step (and so play alike: the pairs decide the contacts that move the bodies).
StepPairs PlayRounds(Application& app, const SceneCase& c, PhysicsWorld::PairFinder finder) {
    PhysicsWorld::Current().SetPairFinder(finder);
    RandomRoad road(c);
    StepPairs steps;
    std::vector<PhysicsWorld::ColliderPair> stepped;
    for (int round = 0; round < 12; ++round) {
        road.Shake(app, round % 3 == 0);
        for (int k = 0; k < (round % 4 == 3 ? 4 : 1); ++k) {
            Step();
            PhysicsWorld::Current().SteppedPairs(stepped);
            auto& pairs = steps.emplace_back();
            for (const auto& [a, b] : stepped) pairs.emplace_back(road.NumberOf(a), road.NumberOf(b));
        }
    }
    road.Clear(app);
    return steps;
}

}  // namespace

TEST_P(Broadphase, EachStepWorksOnTheSamePairsAsTheAllPairsCheck) {
    const StepPairs sweep = PlayRounds(app, GetParam(), PhysicsWorld::PairFinder::SweepAndPrune);
    const StepPairs all = PlayRounds(app, GetParam(), PhysicsWorld::PairFinder::AllPairs);
    ASSERT_EQ(sweep.size(), all.size());
    for (std::size_t k = 0; k < sweep.size(); ++k) {
        EXPECT_GT(all[k].size(), 50u) << "step " << k << ": the scene should be crowded enough to mean something";
        EXPECT_TRUE(sweep[k] == all[k]) << "step " << k << ": the sweep's step worked on " << sweep[k].size()
                                        << " pairs, the all-pairs one on " << all[k].size();
    }
}

TEST_P(Broadphase, SweepAndPruneFindsExactlyTheAllPairsSet) {
    RandomRoad road(GetParam());
    ExpectSamePairs("at creation");
    for (int round = 0; round < 12; ++round) {
        // Busy rounds, and quiet ones in which most colliders keep what the last step read.
        road.Shake(app, round % 3 == 0);
        Step();
        ExpectSamePairs(("after round " + std::to_string(round)).c_str());
        if (round % 4 == 3) {
            Step(3);
            ExpectSamePairs(("standing still after round " + std::to_string(round)).c_str());
        }
    }
}

TEST_P(Broadphase, QueriesFindWhatTheCollidersBoundsMeet) {
    RandomRoad road(GetParam());
    for (int round = 0; round < 6; ++round) {
        road.Shake(app, round % 2 == 0);
        if (round % 2 == 0) Step();  // queried right after a step, and after moves since it
        for (int q = 0; q < 20; ++q) {
            const Bounds box = road.RandomBox();
            std::vector<Collider*> found;
            Physics::OverlapBounds(box, found);
            std::sort(found.begin(), found.end());
            EXPECT_TRUE(found == road.Touching(box)) << "round " << round << ", query " << q << ": " << found.size();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Broadphase,
                         ::testing::Values(SceneCase{1, false}, SceneCase{2, false}, SceneCase{3, false},
                                           SceneCase{4, false}, SceneCase{5, true}, SceneCase{6, true}),
                         [](const auto& info) {
                             return "Seed" + std::to_string(info.param.seed) +
                                    (info.param.roadAlongX ? "AlongX" : "AlongZ");
                         });
