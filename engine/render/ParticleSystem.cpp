/*
 * Runs a particle effect from emission to expiry. Play resets the clock of a stopped effect and
 * fires the burst; Simulate then emits by rate, loops or ends the cycle, and ages the living
 * particles, whose colour and size are worked out from their age when asked for. Every random
 * value comes from one state per effect, so adding or reordering draws changes how a given seed
 * looks. The motion switch is shared by all effects.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool gMotion = true;

}  // namespace

ActiveList<ParticleSystem>& ParticleSystem::Registry() {
    static ActiveList<ParticleSystem> list;
    return list;
}

void ParticleSystem::Awake() {
    // Zero would stay zero through every xorshift step, so seed 0 is replaced by 1.
    state_ = seed ? seed : 1;
    ReserveParticles();
}

void ParticleSystem::ReserveParticles() { particles_.reserve(static_cast<std::size_t>(std::max(maxParticles, 0))); }

void ParticleSystem::OnEnable() {
    Registry().Add(this, slot_);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Registry().Remove(slot_);
    Stop(true);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

float ParticleSystem::Random01() {
    // xorshift32: cheap, and each effect's sequence depends only on its seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

Vector3 ParticleSystem::RandomDirection() {
    const float azimuth = Random01() * glm::two_pi<float>();
    // An even spread of the cosine, not of the angle, covers the sphere evenly.
    float cosPolar = 1 - 2 * Random01();
    if (shape == ParticleShape::Hemisphere) cosPolar = std::abs(cosPolar);
    // Draws a second number in place of the first. At 25 degrees the cosine lies between about
    // 0.906 and 1.
    if (shape == ParticleShape::Cone) cosPolar = 1 - Random01() * (1 - std::cos(glm::radians(coneAngle)));
    const float sinPolar = std::sqrt(std::max(0.0f, 1 - cosPolar * cosPolar));
    // Polar axis is the emitter's up.
    return {sinPolar * std::cos(azimuth), cosPolar, sinPolar * std::sin(azimuth)};
}

void ParticleSystem::Play() {
    // Playing again while still emitting keeps the clock and the debt but fires another burst.
    if (!playing_) {
        time_ = 0;
        emitDebt_ = 0;
    }
    playing_ = true;
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    const Transform* t = transform();
    const Quaternion rotation = t->rotation();
    // Local particles start around zero; WorldPosition applies the emitter's transform later.
    const Vector3 origin = simulateInWorldSpace ? t->position() : Vector3{0, 0, 0};
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(particles_.size()) >= maxParticles) {
            // The pool never grows: an effect asking for more than it holds is a content mistake.
            static bool warned = false;
            // The flag is static, so one warning is logged per run, whichever effect hits its
            // limit first.
            if (!warned) Log::Warning("ParticleSystem '{}': more than {} particles asked for", name(), maxParticles);
            warned = true;
            return;
        }
        Vector3 direction = RandomDirection();
        if (simulateInWorldSpace) direction = rotation * direction;
        Particle p{};
        p.position = origin + direction * (shapeRadius * Random01());
        p.velocity = direction * Random(startSpeed);
        p.rotation = {Random01() * 360, Random01() * 360, Random01() * 360};
        p.angularSpeed = Vector3{Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1} * maxAngularSpeed;
        // With four colours, a draw of 0.6 gives 2.4 and picks index 2.
        p.startColor = randomColors.empty() ? startColor : randomColors[std::min(randomColors.size() - 1,
                                                                                static_cast<std::size_t>(Random01() * static_cast<float>(randomColors.size())))];
        p.startSize = Random(startSize);
        // The lower limit keeps the divisions by lifetime in ColorOf and SizeOf away from zero.
        p.lifetime = std::max(Random(startLifetime), 1e-3f);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    if (playing_) {
        time_ += dt;
        if (rateOverTime > 0) {
            // Fractions carry over between frames: 50 per second at 0.016 s adds 0.8, so the first
            // frame emits none and the second, at 1.6, emits one and keeps 0.6.
            emitDebt_ += rateOverTime * dt;
            const int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            Emit(n);
        }
        if (time_ >= duration) {
            if (looping) {
                // Subtracting keeps the overshoot, so loops do not drift: 1.02 of a 1 s cycle
                // continues at 0.02.
                time_ -= duration;
                if (burstCount > 0) Emit(burstCount);
            } else {
                playing_ = false;
            }
        }
    }
    const Vector3 gravity{0, -9.81f * gravityModifier, 0};
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and `i` stays put, so the moved one is aged next.
            // Order in the pool is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (gMotion) {
            p.velocity += gravity * dt;
            p.position += p.velocity * dt;
            p.rotation += p.angularSpeed * dt;
        }
        ++i;
    }
}

void ParticleSystem::SetMotion(bool moving) { gMotion = moving; }

Color ParticleSystem::ColorOf(const Particle& p) const {
    const Color end{endColor.r * p.startColor.r, endColor.g * p.startColor.g, endColor.b * p.startColor.b, endColor.a * p.startColor.a};
    const Color start = p.startColor;
    return Lerp(start, end, p.age / p.lifetime);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = p.age / p.lifetime;
    // A start size of 0.2 with an end scale of 0.2 is 0.12 at half its life.
    return p.startSize * (1 + (endSizeScale - 1) * t);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulateInWorldSpace ? p.position : transform()->TransformPoint(p.position);
}

}  // namespace engine
