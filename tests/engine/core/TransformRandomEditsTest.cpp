// Transforms remember their world pose between questions; random edits of a small forest check
// the remembered poses against a composition from the local poses alone.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace engine;

namespace {

// A world pose held as separate parts, with scale multiplied per axis up the chain.
struct Fresh {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// The world pose composed from the local poses alone, as if nothing were remembered.
Fresh Compose(const Transform* t) {
    Fresh f{t->localPosition(), t->localRotation(), t->localScale()};
    // Walks from the parent to the root, and each step takes the pose one space further out by
    // scaling, then turning, then shifting. A point at (0,0,1) under an unturned parent with scale
    // 2 at (10,0,0) becomes (10,0,2).
    for (const Transform* p = t->parent(); p; p = p->parent()) {
        f.position = p->localPosition() + p->localRotation() * (p->localScale() * f.position);
        f.rotation = p->localRotation() * f.rotation;
        f.scale = p->localScale() * f.scale;
    }
    return f;
}

// Compares by distance, leaving room for the rounding that builds up along a chain.
bool Differ(const Vector3& a, const Vector3& b) { return glm::length(a - b) > 1e-3f; }

struct TransformRandomEdits : ::testing::Test {
    Application app;
};

}  // namespace

// Random edits of a small forest; after each, every cached world pose must equal a fresh
// composition, and MovedSince must be true wherever the fresh pose changed.
TEST_F(TransformRandomEdits, CachedPosesAndMovedSinceMatchAFreshComposition) {
    // The fixed seed makes a failure repeatable, and the assertions print the step, operation and
    // node to look at.
    std::mt19937 rng(7);
    std::vector<Transform*> all;
    // Nodes 0, 3, 6 and 9 become roots and the others hang below the node before them, giving four
    // chains of three.
    for (int i = 0; i < 12; ++i)
        all.push_back(GameObject::Create("n" + std::to_string(i), i > 0 && i % 3 ? all[i - 1] : nullptr)->transform());
    auto pick = [&] { return all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(rng)]; };
    auto value = [&] { return std::uniform_real_distribution<float>(-2, 2)(rng); };
    for (int step = 0; step < 3000; ++step) {
        std::vector<Fresh> before;
        for (Transform* t : all) {
            (void)t->position();  // read (and so cache) everything first
            before.push_back(Compose(t));
        }
        // Read after the old poses are cached and before the edit, so MovedSince(stamp) answers
        // for this edit alone.
        const std::uint64_t stamp = Transform::ChangeClock();
        Transform* t = pick();
        const int op = std::uniform_int_distribution<int>(0, 11)(rng);
        switch (op) {
            case 0: t->SetLocalPosition({value(), value(), value()}); break;
            case 1: t->SetLocalEulerAngles({value() * 90, value() * 90, 0}); break;
            // Values run from -2 to 2, so about one time in eight the x scale becomes 0 and
            // flattens everything below. Otherwise it stays between 0.6 and 1.3.
            case 2: t->SetLocalScale({value() > 1.5f ? 0.0f : 1 + value() * 0.2f, 1, 1}); break;
            case 3: t->SetPosition({value(), value(), value()}); break;
            case 4: t->SetRotation(math::Euler(value() * 90, 0, value() * 90)); break;
            // The pick may be the node itself or one of its descendants. The checks below hold
            // whether or not the parent changes, as Compose follows the parent actually set.
            case 5: t->SetParent(pick(), value() > 0); break;
            case 6: t->SetParent(nullptr, value() > 0); break;
            case 7: t->SetSiblingIndex(0); break;
            case 8: t->Rotate({0, value() * 30, 0}); break;
            case 9: t->Translate({value(), 0, 0}); break;
            case 10: {
                Transform* child = GameObject::Create("new", t)->transform();
                if (value() > 0) child->SetLocalPosition({value(), 0, 0});
                // Composed after the child was made and placed, so no movement is demanded of it.
                // It goes to the end of both lists because they are matched by index.
                before.push_back(Compose(child));
                all.push_back(child);
                break;
            }
            case 11:
                // Only nodes without children are destroyed, so no pointer in the list is left to
                // an object that went with its parent. The size limit keeps nodes to pick from.
                if (t->childCount() == 0 && all.size() > 4) {
                    const auto at = std::find(all.begin(), all.end(), t);
                    // The matching entry has to go first, while the iterator into the node list is
                    // still valid.
                    before.erase(before.begin() + (at - all.begin()));
                    all.erase(at);
                    Destroy(t->gameObject());
                    // Destroy alone waits for the end of a frame, and this test advances none.
                    World::Current().FlushDestroyed();
                }
                break;
        }
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Fresh now = Compose(all[i]);
            ASSERT_FALSE(Differ(all[i]->position(), now.position)) << "step " << step << " op " << op << " node " << i;
            ASSERT_FALSE(Differ(all[i]->lossyScale(), now.scale)) << "step " << step << " op " << op << " node " << i;
            // Checked in one direction only: a visible change requires MovedSince, but MovedSince
            // may be true without one. The absolute dot product treats q and -q as the same
            // rotation.
            if (Differ(before[i].position, now.position) || Differ(before[i].scale, now.scale) ||
                std::abs(glm::dot(before[i].rotation, now.rotation)) < 1 - 1e-4f) {
                ASSERT_TRUE(all[i]->MovedSince(stamp)) << "step " << step << " op " << op << " node " << i;
            }
        }
    }
}
