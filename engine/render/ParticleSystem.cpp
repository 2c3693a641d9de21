/*
 * Simulates particles on the CPU and turns them into quads that face the camera. Update passes the
 * frame's game time to Simulate, which ages and moves the live particles, then emits new ones,
 * then checks whether a one-shot is done. Timed emission goes through Emit, which limits the
 * count, to EmitOne, which draws its values from the system's own random source. Emitting and
 * playing are separate states: a stopped system goes on playing until its last particle dies or it
 * is cleared by Stop.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/BuiltinTextures.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.28318530718f;
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::OnEnable() {
    QuadDrawer::OnEnable();
    // A pooled effect comes back fresh.
    Stop(true);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
    QuadDrawer::OnDisable();
}

void ParticleSystem::Play() {
    if (emitting_) return;
    time_ = 0.0;
    emitAccumulator_ = 0.0;
    burstFired_.assign(bursts.size(), false);
    // Seeds only when starting from a full stop. A Play while earlier particles are still alive
    // continues the running random sequence.
    if (!playing_) rng_.Seed(useAutoRandomSeed ? Random::Source().NextU32() : randomSeed);
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) {
        particles_.clear();
        playing_ = false;
    }
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // Never loop past the cap, however large a rate or burst the content asks for.
    count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
    // A full system, or a cap lowered below the live count, makes count zero or negative, and the
    // loop does not run.
    for (int i = 0; i < count; ++i) EmitOne();
}

Vec3 ParticleSystem::EmitterPointToSimulation(Vec3 local) const {
    if (simulationSpace == ParticleSimulationSpace::Local) return local;
    return transform()->TransformPoint(local);
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    // Direction: uniform over the cone's cap around +Y, in the emitter's frame.
    const float maxAngle = std::clamp(coneAngle, 0.f, 180.f) * kDeg2Rad;
    // Equal steps in the cosine cover equal areas of a sphere, whereas an evenly picked angle
    // would crowd particles around the axis. A coneAngle of 90 makes cosTheta run between 1 and 0,
    // a hemisphere.
    const float cosTheta = 1.f - rng_.Value() * (1.f - std::cos(maxAngle));
    const float sinTheta = std::sqrt(std::max(0.f, 1.f - cosTheta * cosTheta));
    const float phi = rng_.Value() * kTwoPi;
    const Vec3 dir(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    // Start point: uniform over the disc.
    const float r = shapeRadius * std::sqrt(rng_.Value());
    // The square root in r evens out the density over the disc: a quarter of the points fall
    // within half the radius, which is a quarter of the area.
    const float a = rng_.Value() * kTwoPi;
    const Vec3 start(r * std::cos(a), 0.f, r * std::sin(a));

    Particle p;
    // The floor keeps the division by lifetime in AppendQuads away from zero.
    p.lifetime = std::max(rng_.Range(startLifetime.x, startLifetime.y), 1e-4f);
    p.startSize = rng_.Range(startSize.x, startSize.y);
    const float speed = rng_.Range(startSpeed.x, startSpeed.y);
    if (simulationSpace == ParticleSimulationSpace::World && gameObject()) {
        p.position = transform()->TransformPoint(start);
        p.velocity = transform()->TransformDirection(dir) * speed;
    } else {
        p.position = start;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.f) return;

    // Step 1: age, retire and move the live particles.
    const Vec3 gravity(0.f, -kGravity * gravityModifier, 0.f);
    // In local space gravity still points down in the world.
    const Vec3 g = (simulationSpace == ParticleSimulationSpace::Local && gameObject())
                       ? transform()->InverseTransformDirection(gravity)
                       : gravity;
    // Expired particles go before they are moved. Velocity changes before position, so this step's
    // gravity already affects this step's movement.
    std::erase_if(particles_, [&](Particle& p) {
        p.age += dt;
        if (p.age >= p.lifetime) return true;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        return false;
    });

    // Step 2: emission over this step of the cycle.
    if (emitting_) {
        // The minimum keeps a zero duration from giving steps of no length, with which the loop
        // below would never finish.
        const double cycle = std::max(duration, 1e-3f);
        double remaining = dt;
        // Float frame times leave remainders of ~1e-7 s at cycle ends; they are not a new cycle.
        while (remaining > 1e-6 && emitting_) {
            // Splits a long frame at the cycle's end. With a 1 s cycle at 0.9 s and dt = 0.25, the
            // steps are 0.1 and, if looping, 0.15 in the next cycle.
            const double step = std::min(remaining, cycle - time_);
            const double from = time_, to = time_ + step;
            // Bursts added since the flags were last sized have no flag yet, so the second bound
            // leaves them until the next cycle or Play. The flag also stops a burst on a step
            // boundary from firing twice, as the tolerances make neighbouring steps overlap.
            for (size_t i = 0; i < bursts.size() && i < burstFired_.size(); ++i)
                if (!burstFired_[i] && bursts[i].time >= from - 1e-6f && bursts[i].time < to + 1e-6f &&
                    bursts[i].time <= cycle) {
                    burstFired_[i] = true;
                    Emit(bursts[i].count);
                }
            emitAccumulator_ += rateOverTime * step;
            // The epsilon keeps 6 steps of 10/60 from summing to 0.99999.
            const int whole = static_cast<int>(std::floor(emitAccumulator_ + 1e-6));
            // Carries the fraction to later steps: a rate of 10 over 0.25 s gives 2.5, so 2 are
            // emitted and 0.5 stays. The max removes the tiny negative rest that rounding up by
            // the epsilon can leave.
            emitAccumulator_ = std::max(0.0, emitAccumulator_ - whole);
            Emit(whole);
            time_ = to;
            remaining -= step;
            if (time_ >= cycle - 1e-9) {
                if (looping) {
                    time_ = 0.0;
                    burstFired_.assign(bursts.size(), false);
                } else {
                    emitting_ = false;
                }
            }
        }
    }

    // Step 3: a finished one-shot stops playing once its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::AppendQuads(QuadSink& sink) {
    if (particles_.empty()) return;
    const CameraView& cam = sink.camera();
    const Texture* tex = texture ? texture.get() : BuiltinTextures::SoftDot().get();
    sink.Begin(tex->id(), blend, transform()->position());
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    const Mat4& toWorld = transform()->localToWorldMatrix();
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        // Half the edge length, as corners are offset from the centre both ways. A startSize of
        // 0.4 shrinking from 1 to 0 gives 0.1 at half its life.
        const float half =
            0.5f * p.startSize * (sizeOverLifetime.x + (sizeOverLifetime.y - sizeOverLifetime.x) * t);
        const Color c = Multiply(startColor, Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t));
        // Local particles follow the object's current matrix, but only their centres do: the
        // object's scale does not change the quad's size.
        const Vec3 centre = local ? Vec3(toWorld * Vec4(p.position, 1.f)) : p.position;
        const Vec3 r = cam.right * half, u = cam.up * half;
        sink.AddQuad(centre - r - u, centre + r - u, centre + r + u, centre - r + u, {0, 0}, {1, 1}, c);
    }
    sink.End();
}

}  // namespace engine
