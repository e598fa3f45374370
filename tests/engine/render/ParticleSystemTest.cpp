/*
 * Runs small particle effects frame by frame and checks fading, falling, the pool limit and
 * repeatability. MakeEffect builds a configured effect that is already playing, and the tests then
 * advance the application or call the system directly.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// The fields are set while the object is inactive, because activation starts the burst with
// whatever they hold; the tests read the particles without advancing a frame first.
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
    app.Advance(15);  // 0.25 s
    // A quarter second at twice 9.81 takes about 4.9 off the vertical speed. It is also half of
    // the 0.5 s lifetime, so alpha has gone halfway from 1 to 0.
    EXPECT_NEAR(ps->particles()[0].velocity.y, startVy - 2 * 9.81f * 0.25f, 0.3f);
    const Color half = ps->ColorOf(ps->particles()[0]);
    EXPECT_NEAR(half.a, 0.5f, 0.05f);
    EXPECT_NEAR(half.g, 0.0f, 1e-5f) << "the end colour tints the start colour";
    // 35 frames are about 0.58 s, past the particles' lifetime.
    app.Advance(20);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying()) << "the emitter runs for its whole duration";
    app.Advance(30);
    EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystem, PoolNeverGrowsAndStopClears) {
    Application app;
    ParticleSystem* ps = MakeEffect(app, 30, 50);
    // 30 particles are alive, so only 20 of these 100 fit under the limit of 50.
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
