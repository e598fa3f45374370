// Short bursts of small, fading things: hit sparks, merge flashes, victory confetti. Particles
// are simulated on the CPU in a pool sized once (`maxParticles`), so a running effect allocates
// nothing. Each particle flies from the emitter's shape with a random speed, falls with gravity,
// changes from the start to the end colour and size over its life, and is drawn as a
// camera-facing disc or as a small tumbling cube.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ActiveList.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class ParticleShape { Sphere, Hemisphere, Cone };
enum class ParticleRenderMode { Billboard, Cube };

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Vector3 rotation;      // degrees, cubes only
    Vector3 angularSpeed;  // degrees per second
    Color startColor;
    float startSize;
    float age;
    float lifetime;
};

struct FloatRange {
    float min = 1, max = 1;
};

class ParticleSystem final : public Component {
public:
    // Main module.
    float duration = 1;
    bool looping = false;
    bool playOnAwake = true;
    FloatRange startLifetime{0.6f, 1.0f};
    FloatRange startSpeed{2, 4};
    FloatRange startSize{0.1f, 0.2f};
    /// Size at the end of life as a multiple of the start size.
    float endSizeScale = 0.2f;
    Color startColor = Color::White();
    /// Colour at the end of life as a tint of the start colour: white keeps it, alpha 0 fades it.
    Color endColor{1, 1, 1, 0};
    /// When not empty each particle starts with one of these instead of `startColor` (confetti).
    std::vector<Color> randomColors;
    /// Multiples of the standard downward gravity (9.81 m/s²).
    float gravityModifier = 1;
    /// Particles stay where they were emitted when the emitter moves.
    bool simulateInWorldSpace = true;
    int maxParticles = 200;

    // Emission and shape.
    int burstCount = 30;
    float rateOverTime = 0;
    ParticleShape shape = ParticleShape::Sphere;
    float shapeRadius = 0.1f;
    /// Cone: spread half-angle around the emitter's up axis.
    float coneAngle = 25;

    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    /// Random spin of cubes, degrees per second.
    float maxAngularSpeed = 360;
    std::uint32_t seed = 1;

    void Play();
    /// Stops emitting; with `clear` the living particles vanish too.
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    /// Emitting, or particles still alive.
    [[nodiscard]] bool isPlaying() const { return playing_ || !particles_.empty(); }
    [[nodiscard]] bool isEmitting() const { return playing_; }
    [[nodiscard]] int particleCount() const { return static_cast<int>(particles_.size()); }
    [[nodiscard]] std::span<const Particle> particles() const { return particles_; }
    /// Colour and size of a particle now, as drawn.
    [[nodiscard]] Color ColorOf(const Particle& p) const;
    [[nodiscard]] float SizeOf(const Particle& p) const;
    /// World position of a particle (local particles follow the emitter).
    [[nodiscard]] Vector3 WorldPosition(const Particle& p) const;

    /// Advances the effect; Update calls it with the frame's scaled time.
    void Simulate(float deltaTime);
    /// Whether particles move as they age (on by default). Only drawing reads where they are,
    /// so a run that draws nothing (the null renderer told not to paint) switches it off:
    /// effects still emit, age and end exactly as they would, and draw the same random numbers.
    static void SetMotion(bool moving);

    [[nodiscard]] static const ActiveList<ParticleSystem>& All() { return Registry(); }
    /// Room for `count` effects enabled at once, so that enabling them allocates nothing.
    static void ReserveActive(std::size_t count) { Registry().Reserve(count); }
    /// Makes the particle pool now rather than when the effect is first switched on (Awake),
    /// so that a first play in the middle of a level allocates nothing.
    void ReserveParticles();

    static void Reflect(TypeBuilder<ParticleSystem>& type);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static ActiveList<ParticleSystem>& Registry();
    float Random01();
    float Random(const FloatRange& range) { return range.min + (range.max - range.min) * Random01(); }
    Vector3 RandomDirection();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    std::uint32_t state_ = 1;
    int slot_ = -1;
};

}  // namespace engine
