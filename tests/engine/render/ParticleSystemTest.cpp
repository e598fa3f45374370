/*
 * Runs small particle effects inside an Application and checks their count, colour, motion and
 * playing state as frames pass. MakeEffect builds each effect, and its burst is already out when
 * the function returns, so tests read particles before the first Advance. Gravity and rate are set
 * after that burst and act from the next frame on.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace engine;

namespace {
// The object stays inactive while the fields are filled in, because activation starts the effect.
// Activated earlier, it would burst with default values instead of these.
ParticleSystem* MakeEffect(Application&, int burst, int capacity) {
    auto* object = GameObject::Create("effect");
    object->SetActive(false);
    auto* ps = object->AddComponent<ParticleSystem>();
    ps->burstCount = burst;
    ps->maxParticles = capacity;
    ps->startLifetime = {0.5f, 0.5f};
    ps->startColor = {1, 0, 0, 1};
    ps->endColor = {1, 1, 1, 0};
    object->SetActive(true);
    return ps;
}
}  // namespace

TEST(ParticleSystem, BurstFallsFadesAndEndsAfterItsLifetime) {
    Application app;
    ParticleSystem* ps = MakeEffect(app, 40, 100);
    ps->gravityModifier = 2;
    ASSERT_EQ(ps->particleCount(), 40);
    EXPECT_TRUE(ps->isPlaying());
    const float startVy = ps->particles()[0].velocity.y;
    // Gravity at twice 9.81 takes about 4.9 off the vertical speed in these 15 frames. It is also
    // half of the 0.5 s lifetime, so alpha, going from 1 to 0, stands near 0.5.
    app.Advance(15);  // 0.25 s
    EXPECT_NEAR(ps->particles()[0].velocity.y, startVy - 2 * 9.81f * 0.25f, 0.3f);
    const Color half = ps->ColorOf(ps->particles()[0]);
    EXPECT_NEAR(half.a, 0.5f, 0.05f);
    EXPECT_NEAR(half.g, 0.0f, 1e-5f) << "the end colour tints the start colour";
    // 35 frames in all, about 0.58 s, which is past the 0.5 s lifetime.
    app.Advance(20);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying()) << "the emitter runs for its whole duration";
    app.Advance(30);
    EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystem, PoolNeverGrowsAndStopClears) {
    Application app;
    ParticleSystem* ps = MakeEffect(app, 30, 50);
    // The burst of 30 leaves room for 20 more, so the other 80 are dropped.
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 50);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    EXPECT_EQ(ps->particleCount(), 30) << "plays again when re-enabled";
}

TEST(ParticleSystem, SameSeedSameEffect) {
    Application app;
    ParticleSystem* a = MakeEffect(app, 10, 10);
    ParticleSystem* b = MakeEffect(app, 10, 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a->particles()[static_cast<std::size_t>(i)].velocity, b->particles()[static_cast<std::size_t>(i)].velocity);
}

// A run that draws nothing leaves particles where they were emitted, and nothing else: the same
// effect ages, ends and draws its random numbers exactly as a drawn one. Motion comes back with
// the last such renderer.
TEST(ParticleSystem, AnUndrawnRunSkipsOnlyTheMotion) {
    struct Seen {
        int count;
        bool playing;
    };
    // Each call owns its Application and renderer and destroys both on return, so the two runs
    // never overlap.
    const auto play = [](bool drawn) {
        Application app(nullptr, std::make_unique<NullRenderer>(drawn));
        ParticleSystem* ps = MakeEffect(app, 20, 40);
        ps->rateOverTime = 30;
        ps->gravityModifier = 1;
        const Vector3 start = ps->particles()[0].position;
        // 20 frames are about 0.33 s, so particle 0 is still one from the burst. The 40 recorded
        // frames then cover the burst's end at about frame 30.
        app.Advance(20);
        const bool moved = ps->particles()[0].position != start;
        EXPECT_EQ(moved, drawn);
        std::vector<Seen> seen;
        for (int frame = 0; frame < 40; ++frame) {
            app.Advance(1);
            seen.push_back({ps->particleCount(), ps->isPlaying()});
        }
        return seen;
    };
    const std::vector<Seen> drawn = play(true);
    const std::vector<Seen> undrawn = play(false);
    ASSERT_EQ(drawn.size(), undrawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].count, undrawn[i].count);
        EXPECT_EQ(drawn[i].playing, undrawn[i].playing);
    }
    Application after;
    ParticleSystem* ps = MakeEffect(after, 5, 5);
    ps->gravityModifier = 1;
    const Vector3 start = ps->particles()[0].position;
    after.Advance(5);
    EXPECT_NE(ps->particles()[0].position, start) << "particles move again once that renderer is gone";
}
