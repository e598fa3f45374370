// Random game actions between steps; the trigger enters each step must be exactly those a
// fresh computation of every trigger pair gives.
#include "PhysicsTestScene.h"

#include "engine/physics/Physics.h"

#include <algorithm>
#include <random>
#include <set>

namespace physics_test {

namespace {

// One ball of the random scene, with the parts the actions change. Copies share the same objects;
// only the incarnation is a value of the copy.
struct Piece {
    GameObject* object;
    SphereCollider* collider;
    Rigidbody* body;  // only on leaves, which never get children
    // Goes up each time the collider is switched back on. A pair switched off and on between two
    // steps then looks new to the comparison, as it must, although its names are the same.
    int incarnation = 0;
};

using PairSet = std::set<std::tuple<std::string, int, std::string, int>>;

// Works out from scratch which pairs should overlap now, testing each pair against every condition
// and keeping nothing between calls. No test for a shared body is needed, because bodies sit only
// on leaves and leaves have no children.
PairSet ExpectedOverlaps(const std::vector<Piece>& pieces) {
    PairSet out;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            const Piece& a = pieces[i];
            const Piece& b = pieces[j];
            if (!a.collider->enabled() || !b.collider->enabled()) continue;
            if (!a.body && !b.body) continue;
            if (!a.collider->isTrigger() && !b.collider->isTrigger()) continue;
            const int la = a.object->layer(), lb = b.object->layer();
            if (Physics::GetIgnoreLayerCollision(la, lb)) continue;
            // A sphere under uneven scale takes its largest axis, sign ignored: radius 2.5 with
            // scale (1, -2, 1) gives 5.
            auto radius = [](const Piece& p) {
                const Vector3 s = glm::abs(p.object->transform()->lossyScale());
                return p.collider->radius() * std::max(s.x, std::max(s.y, s.z));
            };
            const float ra = radius(a), rb = radius(b);
            // A ball scaled to nothing touches nothing, even when its centre lies inside another
            // ball.
            if (ra == 0 || rb == 0) continue;
            const float d = glm::length(a.object->transform()->position() - b.object->transform()->position());
            if (d > ra + rb) continue;
            // The smaller name goes first, so a pair has the same key in whatever order it is met.
            const auto [first, second] = a.object->name() < b.object->name() ? std::pair{&a, &b} : std::pair{&b, &a};
            out.emplace(first->object->name(), first->incarnation, second->object->name(), second->incarnation);
        }
    return out;
}

// Drops the incarnations, because a recorded touch knows only names.
std::set<std::pair<std::string, std::string>> Names(const PairSet& pairs) {
    std::set<std::pair<std::string, std::string>> out;
    for (const auto& [a, ia, b, ib] : pairs) out.emplace(a, b);
    return out;
}

}  // namespace

TEST_F(PhysicsTest, TriggerEntersMatchAFreshComputationUnderRandomActions) {
    Physics::IgnoreLayerCollision(8, 9, true);
    // The fixed seed repeats the same sequence on each run, so a failing step can be reproduced.
    std::mt19937 rng(11);
    auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    std::vector<Piece> parents, leaves;
    for (int i = 0; i < 4; ++i) {
        GameObject* go = MakeSphere("P" + std::to_string(i), {3.0f * i, 0, 0}, 1, Body::None, i % 2 == 0);
        parents.push_back({go, go->GetComponent<SphereCollider>(), nullptr});
    }
    for (int i = 0; i < 6; ++i) {
        GameObject* go = MakeSphere("L" + std::to_string(i), {3.0f * (i % 3), 0, 0}, 1,
                                    i % 3 == 0 ? Body::None : Body::Kinematic, i % 2 == 1);
        auto* rb = go->GetComponent<Rigidbody>();
        if (rb) {
            // An action below can make a body dynamic. With no gravity and all axes frozen, the
            // pieces still move only when an action moves them.
            rb->useGravity = false;
            rb->constraints = RigidbodyConstraints::FreezeAll;
        }
        leaves.push_back({go, go->GetComponent<SphereCollider>(), rb});
    }
    // The pointers are taken only after both vectors are full, since a later push_back could move
    // the pieces and leave them dangling.
    std::vector<Piece*> all;
    for (Piece& p : parents) all.push_back(&p);
    for (Piece& p : leaves) all.push_back(&p);
    auto snapshot = [&] {
        std::vector<Piece> copy;
        for (Piece* p : all) copy.push_back(*p);
        return ExpectedOverlaps(copy);
    };

    // The overlaps of the starting layout are sent here, so the loop begins with a known set to
    // compare against.
    Step();
    PairSet before = snapshot();
    std::vector<Collider*> found;
    std::size_t enters = 0;
    for (int step = 0; step < 20000; ++step) {
        std::string log;
        // Zero to two actions: a step without any must tell nothing, and two can undo each other
        // before the physics looks.
        const int actions = roll(3);
        for (int k = 0; k < actions; ++k) {
            Piece& p = *all[static_cast<std::size_t>(roll(static_cast<int>(all.size())))];
            Transform* t = p.object->transform();
            const int op = roll(11);
            log += p.object->name() + ":" + std::to_string(op) + " ";
            switch (op) {
                case 0: t->SetLocalPosition({3.0f * (roll(3) - 1), 0, 0}); break;
                case 1: t->SetLocalScale(roll(3) == 0 ? Vector3{0, 0, 0} : Vector3{1, 1, 1}); break;
                case 2:
                    if (p.collider->enabled()) {
                        p.collider->SetEnabled(false);
                    } else {
                        p.collider->SetEnabled(true);
                        ++p.incarnation;
                    }
                    break;
                // Unlike switching off and on, two flips between steps leave the pair as it was,
                // so no new enter is expected.
                case 3: p.collider->SetTrigger(!p.collider->isTrigger()); break;
                case 4: p.object->SetLayer(std::array{0, 8, 9}[static_cast<std::size_t>(roll(3))]); break;
                // At scale 1 two radii add up to 2, 3.5 or 5, while the places are 3 apart, so
                // rounding at an exact touch doesn't decide the result.
                case 5: p.collider->SetRadius(roll(2) ? 1.0f : 2.5f); break;
                case 6: {
                    const int to = roll(5);
                    // Only parents are offered as the new parent, and 4 detaches the piece, so
                    // leaves stay without children.
                    t->SetParent(to == 4 ? nullptr : parents[static_cast<std::size_t>(to)].object->transform(), roll(2));
                    break;
                }
                // The result isn't used. The query runs between changes to show that asking the
                // world mid-way doesn't lose or add an enter.
                case 7: Physics::OverlapSphere({3.0f * roll(3), 0, 0}, 1, found); break;
                case 8: p.collider->SetCenter({0, 0, 0}); break;
                case 9:
                    if (p.body) p.body->isKinematic = !p.body->isKinematic;
                    break;
                case 10: {
                    RaycastHit hit;
                    Physics::Raycast({-10, 0, 0}, {1, 0, 0}, 30, hit);
                    Physics::OverlapBounds(Bounds{{-1, -1, -1}, {7, 1, 1}}, found);
                    break;
                }
            }
        }
        Touches().clear();
        Step();
        const PairSet now = snapshot();
        PairSet entered;
        // Only pairs that are new since the last step should be told; lasting and ended ones are
        // silent.
        std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::inserter(entered, entered.end()));
        std::set<std::pair<std::string, std::string>> told;
        // Both sides report the same touch. Sorting the two names folds them into one entry in the
        // same order as the expected keys.
        for (const Touch& touch : Touches())
            if (!touch.collision) told.emplace(std::min(touch.receiver, touch.other), std::max(touch.receiver, touch.other));
        // Stops at the first difference and prints the step with its actions, as name and
        // operation number.
        ASSERT_EQ(told, Names(entered)) << "step " << step << " after " << log;
        enters += entered.size();
        before = now;
    }
    // Guards against a run in which hardly anything happens and the comparison passes on empty
    // sets.
    EXPECT_GT(enters, 300u) << "the actions must make and break pairs";
}

}  // namespace physics_test
