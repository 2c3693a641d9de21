/*
 * Steps a particle system by fixed amounts of time and checks emission, lifetimes, looping,
 * seeding, directions, the particle cap and restarting. Most tests take a system from Make, change
 * its public settings, call Play and advance it with Simulate or Run; a few call Emit directly,
 * and the last one runs game frames instead. Make fixes the seed and turns the steady rate off, so
 * a test sees only the emission it sets up and gets the same result on each run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

class ParticleSystemTest : public test::RenderSceneTest {
protected:
    ParticleSystem* Make(bool playOnAwake = false) {
        GameObject* go = GameObject::Create("Effect");
        // The object stays inactive while the component is added and set up. Were it active, the
        // system could start with its default settings before playOnAwake and the seed are in
        // place.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->useAutoRandomSeed = false;
        ps->randomSeed = 42;
        ps->rateOverTime = 0.f;
        go->SetActive(true);
        return ps;
    }
    static void Run(ParticleSystem* ps, float seconds, float dt = 1.f / 60.f) {
        // Rounds because the division may land just under a whole number: 59/60 s at 1/60 s has to
        // be 59 steps, and truncation could give 58.
        const int steps = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < steps; ++i) ps->Simulate(dt);
    }
};

TEST_F(ParticleSystemTest, BurstAndRateEmitExactCounts) {
    ParticleSystem* ps = Make();
    ps->bursts = {{0.f, 25}, {0.5f, 5}};
    ps->rateOverTime = 10.f;
    ps->startLifetime = {5.f, 5.f};
    ps->duration = 1.f;
    ps->looping = false;
    ps->Play();
    ps->Simulate(1.f / 60.f);
    EXPECT_EQ(ps->particleCount(), 25) << "the first burst, and 1/6 of a particle from the rate";
    // Together with the single step above this makes 60 steps, exactly the one-second duration.
    // Both bursts fall inside it, and the five-second lifetimes keep every particle countable.
    Run(ps, 59.f / 60.f);
    EXPECT_EQ(ps->particleCount(), 25 + 5 + 10) << "both bursts and a second of rate 10";
    EXPECT_FALSE(ps->isEmitting());
    Run(ps, 1.f);
    EXPECT_EQ(ps->particleCount(), 40) << "a one-shot emits nothing after its cycle";
    EXPECT_TRUE(ps->isPlaying()) << "still playing while particles live";
}

TEST_F(ParticleSystemTest, LifetimesEndParticlesAndAOneShotStopsPlaying) {
    ParticleSystem* ps = Make();
    ps->bursts = {{0.f, 50}};
    ps->startLifetime = {0.5f, 1.f};
    ps->looping = false;
    ps->Play();
    ps->Simulate(0.01f);
    ASSERT_EQ(ps->particleCount(), 50);
    for (const Particle& p : ps->particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.f);
    }
    // 0.01 s has passed already, so this ends at 0.46 s, just short of the shortest lifetime of
    // 0.5 s. The next run ends at 1.06 s, past the longest lifetime of 1 s.
    Run(ps, 0.45f, 0.01f);
    EXPECT_EQ(ps->particleCount(), 50) << "none dies before the shortest lifetime";
    Run(ps, 0.6f, 0.01f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, LoopingRefiresBurstsEachCycle) {
    ParticleSystem* ps = Make();
    ps->bursts = {{0.f, 3}};
    ps->duration = 0.5f;
    ps->startLifetime = {10.f, 10.f};
    // Looping is left at its default, which this test needs to be on. The run stops where the
    // fifth cycle would begin, so its burst must not have fired yet, and the long lifetimes keep
    // the earlier ones alive.
    ps->Play();
    Run(ps, 2.f);
    EXPECT_EQ(ps->particleCount(), 12) << "four cycles of half a second";
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesDifferentSeedOthers) {
    const auto positions = [&](std::uint32_t seed) {
        ParticleSystem* ps = Make();
        // Set after Make has already enabled the object, so the new seed has to take effect when
        // the system is played. Each call builds a fresh system, which keeps earlier random draws
        // out of the comparison.
        ps->randomSeed = seed;
        ps->bursts = {{0.f, 20}};
        ps->startSpeed = {1.f, 5.f};
        ps->coneAngle = 60.f;
        ps->Play();
        Run(ps, 0.25f);
        std::vector<Vec3> out;
        for (const Particle& p : ps->particles()) out.push_back(p.position);
        return out;
    };
    EXPECT_EQ(positions(7), positions(7));
    EXPECT_NE(positions(7), positions(8));
}

TEST_F(ParticleSystemTest, DirectionsStayInsideTheConeAndGravityPullsDown) {
    ParticleSystem* ps = Make();
    ps->bursts = {{0.f, 200}};
    ps->coneAngle = 30.f;
    ps->startSpeed = {2.f, 2.f};
    ps->Play();
    // A tiny step, so the velocities are still practically those given at emission.
    ps->Simulate(1e-4f);
    for (const Particle& p : ps->particles()) {
        EXPECT_NEAR(glm::length(p.velocity), 2.f, 1e-4f);
        // The cone angle is measured from the axis to the side: 30 allows 30 degrees away from +Y
        // in any direction.
        EXPECT_LE(AngleBetween(p.velocity, Vec3(0, 1, 0)), 30.f + 1e-3f);
    }
    ps->Clear();
    ps->gravityModifier = 1.f;
    ps->coneAngle = 0.f;
    // Clear has emptied the list, so this particle is at index 0. With a cone angle of 0 it starts
    // straight up at speed 2, and half a second of gravity brings that to 2 - 4.905 = -2.905.
    ps->Emit(1);
    Run(ps, 0.5f, 0.01f);
    EXPECT_NEAR(ps->particles()[0].velocity.y, 2.f - 9.81f * 0.5f, 1e-3f);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleSystem* ps = Make();
    ps->maxParticles = 10;
    ps->Emit(50);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Clear();
    ps->rateOverTime = 1e9f;  // content gone wrong: still one step, still capped
    ps->Play();
    ps->Simulate(1.f);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    ParticleSystem* world = Make();
    world->simulationSpace = ParticleSimulationSpace::World;
    world->startSpeed = {0.f, 0.f};
    world->transform()->SetPosition({5, 0, 0});
    world->Emit(1);
    world->transform()->SetPosition({9, 0, 0});
    // The particle was born at x = 5 and has no speed, so moving the emitter to 9 must leave its
    // stored position alone.
    EXPECT_EQ(world->particles()[0].position, Vec3(5, 0, 0));

    ParticleSystem* local = Make();
    local->startSpeed = {0.f, 0.f};
    local->Emit(1);
    EXPECT_EQ(local->particles()[0].position, Vec3(0, 0, 0)) << "kept relative to the emitter";
}

TEST_F(ParticleSystemTest, ReEnablingRestartsCleanlyAndStopClears) {
    ParticleSystem* ps = Make(true);
    ps->bursts = {{0.f, 4}};
    ps->startLifetime = {10.f, 10.f};
    ps->duration = 5.f;
    // Settings changed after the first enable: restart for them.
    ps->Stop(true);
    ps->Play();
    // One second of a five-second cycle, long enough for the burst at time 0 and too short for a
    // second one.
    Run(ps, 1.f);
    EXPECT_EQ(ps->particleCount(), 4);

    // A pooled effect: disabled with particles alive, enabled again later.
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->cycleTime(), 0.f);
    ps->Simulate(0.01f);
    EXPECT_EQ(ps->particleCount(), 4) << "the burst fires again, once";

    // Without the argument only emission ends, and the system counts as playing while particles
    // live. With true the particles go at once, and playing ends with them.
    ps->Stop();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 4) << "Stop lets live particles finish";
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, UpdateRunsOnGameTime) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 60.f;
    ps->startLifetime = {100.f, 100.f};
    ps->Play();
    // The rate of 60 per second gives one particle a frame, so 30 frames must stand for half a
    // second of game time.
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 30);
    Time::SetTimeScale(0.f);
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 30) << "paused with the game";
}

}  // namespace
}  // namespace engine
