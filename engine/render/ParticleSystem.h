#pragma once
// A particle effect simulated on the CPU in game time and drawn as camera-facing quads.
// Particles leave along the object's up (+Y) within `coneAngle` of it, from a disc of
// `shapeRadius`, and live `startLifetime` seconds. A cycle lasts `duration` seconds: the
// continuous rate emits throughout it and each burst fires once when the cycle reaches its
// time; looping systems start the next cycle, others stop emitting and stop playing once the
// last particle dies.
//
// Randomness comes from the system's own seeded source: the seed is `randomSeed`, or one drawn
// from engine::Random at each Play when `useAutoRandomSeed` is set, so seeded runs repeat.
// Enabling the object (a pooled effect spawned again) clears it and, with `playOnAwake`,
// plays it from the start.
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/QuadDrawer.h"
#include "engine/render/Texture.h"

namespace engine {

struct ParticleBurst {
    /// Seconds after the start of the cycle.
    float time = 0.f;
    /// Particles emitted at once.
    int count = 10;
};

enum class ParticleSimulationSpace {
    Local,  ///< particles move with the object
    World,  ///< particles stay where they were emitted
};

struct Particle {
    Vec3 position{0.f};  // in the simulation space
    Vec3 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
    float startSize = 1.f;
};

class ParticleSystem : public QuadDrawer {
public:
    // -- Main ---------------------------------------------------------------------------
    /// Seconds of one emission cycle.
    float duration = 1.f;
    bool looping = true;
    /// Play when enabled.
    bool playOnAwake = true;
    /// Seconds of lifetime, picked uniformly in [x, y] for each particle.
    Vec2 startLifetime{1.f, 1.f};
    /// Units per second, picked uniformly in [x, y].
    Vec2 startSpeed{5.f, 5.f};
    /// World units, picked uniformly in [x, y].
    Vec2 startSize{0.3f, 0.3f};
    Color startColor = Color::White();
    /// Multiplies standard gravity (9.81 units/s^2 downwards); 0 = none.
    float gravityModifier = 0.f;
    /// Particles alive at once; emission beyond it is dropped.
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;

    // -- Emission and shape --------------------------------------------------------------
    /// Particles per second while emitting.
    float rateOverTime = 10.f;
    std::vector<ParticleBurst> bursts;
    /// Degrees between the object's up and the furthest emission direction (0 = straight up,
    /// 90 = a hemisphere).
    float coneAngle = 25.f;
    /// Radius in world units of the disc particles start from.
    float shapeRadius = 0.f;

    // -- Over lifetime -------------------------------------------------------------------
    /// Size multiplier at birth (x) and at death (y), linear in between.
    Vec2 sizeOverLifetime{1.f, 1.f};
    /// Colour multiplier at birth and at death, linear in between.
    Color colorOverLifetimeStart = Color::White();
    Color colorOverLifetimeEnd = Color::White();

    // -- Drawing and randomness ------------------------------------------------------------
    /// Particle image; nothing: the built-in soft dot.
    std::shared_ptr<Texture> texture;
    BlendMode blend = BlendMode::Alpha;
    std::uint32_t randomSeed = 1;
    bool useAutoRandomSeed = true;

    // -- Control -------------------------------------------------------------------------
    /// Starts emitting from the start of a cycle (no effect while already emitting). Live
    /// particles of an earlier play are kept.
    void Play();
    /// Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    /// Removes every live particle (keeps playing if it was).
    void Clear();
    /// Emits `count` particles now, playing or not.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Seconds into the current cycle.
    float cycleTime() const { return static_cast<float>(time_); }

    /// Advances the simulation by `dt` seconds (Update does this with the frame's game time).
    void Simulate(float dt);
    void Update();

    void OnEnable() override;
    void OnDisable() override;
    void AppendQuads(QuadSink& sink) override;

private:
    void EmitOne();
    Vec3 EmitterPointToSimulation(Vec3 local) const;

    std::vector<Particle> particles_;
    RandomSource rng_;
    double time_ = 0.0;
    double emitAccumulator_ = 0.0;
    std::vector<bool> burstFired_;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace engine
