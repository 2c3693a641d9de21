// The collide-and-slide solver on its own, against infinite planes whose sweeps are exact.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/CharacterSolver.h"

namespace engine {
namespace {

/// A half-space: points with dot(normal, p) < offset are solid.
struct Plane {
    Vec3 normal;
    float offset;
};

/// Capsule sweeps and overlaps against a union of half-spaces.
class PlaneWorld {
public:
    std::vector<Plane> planes;

    CharacterQueries Queries() {
        CharacterQueries q;
        q.sweep = [this](const CharacterCapsule& c, Vec3 from, Vec3 to, CharacterSweepHit& out) {
            return Sweep(c, from, to, out);
        };
        q.penetrations = [this](const CharacterCapsule& c, Vec3 center,
                                std::vector<CharacterPenetration>& out) {
            for (const Plane& p : planes)
                if (const float s = Gap(c, p, center); s < 0.f) out.push_back({p.normal, -s, &p});
        };
        return q;
    }

private:
    static float HalfSegment(const CharacterCapsule& c) { return std::max(0.f, 0.5f * c.height - c.radius); }
    /// Signed distance from the capsule's surface to the plane.
    static float Gap(const CharacterCapsule& c, const Plane& p, Vec3 center) {
        return glm::dot(p.normal, center) - p.offset - c.radius - HalfSegment(c) * std::abs(p.normal.y);
    }
    bool Sweep(const CharacterCapsule& c, Vec3 from, Vec3 to, CharacterSweepHit& out) const {
        bool hit = false;
        for (const Plane& p : planes) {
            const float into = glm::dot(p.normal, to - from);
            if (into >= -1e-7f) continue;  // moving away from or along it
            const float gap = Gap(c, p, from);
            const float t = gap <= 0.f ? 0.f : gap / -into;
            if (t > 1.f || (hit && t >= out.fraction)) continue;
            const Vec3 center = from + (to - from) * t;
            const float side = p.normal.y > 0.f ? -1.f : (p.normal.y < 0.f ? 1.f : 0.f);
            out = {t, p.normal, center - p.normal * c.radius + Vec3(0, side * HalfSegment(c), 0), &p};
            hit = true;
        }
        return hit;
    }
};

Plane Floor(float y = 0.f) {
    return {{0, 1, 0}, y};
}
/// A wall facing -x at x = `x` (solid beyond it).
Plane WallAtX(float x) {
    return {{-1, 0, 0}, -x};
}
Plane WallAtZ(float z) {
    return {{0, 0, -1}, -z};
}
/// A slope rising toward +x at `degrees`, through the origin.
Plane Slope(float degrees) {
    const float a = degrees * kDeg2Rad;
    return {{-std::sin(a), std::cos(a), 0}, 0.f};
}

class PhysicsSolver : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;
    // The resting height of the centre over a floor at y = 0: half the height plus the skin.
    static constexpr float kRestY = 1.08f;

    /// Runs `frames` moves like a game character: horizontal `velocity`, gravity 20, pressed onto
    /// the ground at -1 while grounded.
    void Walk(Vec3 velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            verticalSpeed = grounded ? -1.f : verticalSpeed - 20.f * kDt;
            const Vec3 d(velocity.x * kDt, verticalSpeed * kDt, velocity.z * kDt);
            Step(d);
        }
    }
    CollisionFlags Step(Vec3 d) {
        const CharacterSolver::Result r = solver.Move(settings, queries, center, d, grounded);
        center = r.center;
        grounded = HasFlags(r.flags, CollisionFlags::Below);
        maxQueries = std::max(maxQueries, solver.queryCount());
        return r.flags;
    }

    PlaneWorld world;
    CharacterQueries queries = world.Queries();
    CharacterMoveSettings settings;  // radius 0.5, height 2, skin 0.08, slope 45, step 0.3
    CharacterSolver solver;
    Vec3 center{0, kRestY, 0};
    bool grounded = true;
    float verticalSpeed = 0.f;
    int maxQueries = 0;
};

TEST_F(PhysicsSolver, WalksAlongAFloorAtAConstantHeight) {
    world.planes = {Floor()};
    Walk({5, 0, 0}, 60);
    EXPECT_NEAR(center.x, 5.f, 1e-3f);
    EXPECT_NEAR(center.y, kRestY, 0.005f);
    EXPECT_TRUE(grounded);
}

TEST_F(PhysicsSolver, StandingStillStaysGrounded) {
    world.planes = {Floor()};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Step({0, 0, 0}), CollisionFlags::Below);
    EXPECT_NEAR(center.y, kRestY, 0.005f);
}

TEST_F(PhysicsSolver, SlidesAlongAWallKeepingTheMotionAlongIt) {
    world.planes = {Floor(), WallAtX(2)};
    Walk({4, 0, 3}, 60);
    EXPECT_NEAR(center.x, 2.f - 0.5f - 0.08f, 0.005f);
    EXPECT_NEAR(center.z, 3.f, 1e-3f);
    ASSERT_FALSE(solver.contacts().empty());
    EXPECT_EQ(solver.contacts().front().surface, &world.planes[1]);
    EXPECT_NEAR(center.y, kRestY, 0.005f);
}

TEST_F(PhysicsSolver, StopsInACornerWithoutJitter) {
    world.planes = {Floor(), WallAtX(2), WallAtZ(2)};
    Walk({3, 0, 3}, 60);
    const Vec3 settled = center;
    EXPECT_NEAR(settled.x, 1.42f, 0.005f);
    EXPECT_NEAR(settled.z, 1.42f, 0.005f);
    for (int i = 0; i < 30; ++i) {
        const CollisionFlags flags = Step({3 * kDt, -kDt, 3 * kDt});
        EXPECT_TRUE(HasFlags(flags, CollisionFlags::Sides | CollisionFlags::Below));
        EXPECT_LT(glm::length(center - settled), 1e-4f);
    }
    EXPECT_LE(maxQueries, 2 * (1 + 4 + 4) + 4);  // bounded: depenetration + two attempts of up/side/down
}

TEST_F(PhysicsSolver, StopsInAnAcuteCreaseWithoutJitter) {
    // Two walls meeting at (2, 0) in a V that opens toward -x.
    world.planes = {Floor(), {glm::normalize(Vec3(-1, 0, -0.5f)), 0}, {glm::normalize(Vec3(-1, 0, 0.5f)), 0}};
    world.planes[1].offset = glm::dot(world.planes[1].normal, Vec3(2, 0, 0));
    world.planes[2].offset = glm::dot(world.planes[2].normal, Vec3(2, 0, 0));
    Walk({4, 0, 0.5f}, 90);
    const Vec3 settled = center;
    EXPECT_LT(settled.x, 2.f);
    EXPECT_NEAR(settled.z, 0.f, 0.01f);  // slid into the crease
    for (int i = 0; i < 30; ++i) {
        Step({4 * kDt, -kDt, 0.5f * kDt});
        EXPECT_LT(glm::length(center - settled), 1e-3f);
    }
}

TEST_F(PhysicsSolver, WalksUpSlopesUpToTheLimitAndNoSteeper) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case c : {Case{20.f, true}, Case{40.f, true}, Case{50.f, false}, Case{70.f, false}}) {
        SCOPED_TRACE(c.degrees);
        world.planes = {Floor(), Slope(c.degrees)};
        center = {-1.f, kRestY, 0};
        grounded = true;
        Walk({4, 0, 0}, 120);
        if (c.climbs) {
            // Resting on the slope: the centre is (radius + skin) off the surface along its normal.
            const float a = c.degrees * kDeg2Rad;
            const float expectedY = center.x * std::tan(a) + 0.58f / std::cos(a) + 0.5f;
            EXPECT_GT(center.x, 5.f);
            EXPECT_NEAR(center.y, expectedY, 0.03f);
        } else {
            EXPECT_LT(center.x, 0.f);
            EXPECT_NEAR(center.y, kRestY, 0.01f);
        }
    }
}

TEST_F(PhysicsSolver, LandsFromAFastFallWithoutPassingThroughTheFloor) {
    world.planes = {Floor()};
    center = {0, 20, 0};
    grounded = false;
    CollisionFlags flags = CollisionFlags::None;
    for (int i = 0; i < 30 && !HasFlags(flags, CollisionFlags::Below); ++i)
        flags = Step({0, -1.f, 0});  // 50 u/s at 50 Hz
    EXPECT_TRUE(HasFlags(flags, CollisionFlags::Below));
    EXPECT_NEAR(center.y, kRestY, 0.005f);
}

TEST_F(PhysicsSolver, PushesOutOfAnOverlapBeforeMoving) {
    world.planes = {Floor(), WallAtX(2)};
    center = {1.8f, 0.6f, 0};  // sunk into the floor and into the wall
    Step({0, 0, 0});
    EXPECT_NEAR(center.y, kRestY, 0.005f);
    EXPECT_NEAR(center.x, 1.42f, 0.005f);
}

TEST_F(PhysicsSolver, HeadHitsTheCeiling) {
    world.planes = {Floor(), {{0, -1, 0}, -3.f}};  // ceiling at y = 3
    const CollisionFlags flags = Step({0, 2, 0});
    EXPECT_TRUE(HasFlags(flags, CollisionFlags::Above));
    EXPECT_NEAR(center.y, 3.f - 1.f - 0.08f, 0.005f);
}

TEST_F(PhysicsSolver, StepsAreNotClimbedInTheAir) {
    // With no floor contact the step height is not used: a wall stops an airborne character.
    world.planes = {Floor(), WallAtX(2)};
    center = {1.3f, 3.f, 0};
    grounded = false;
    Step({0.5f, -0.01f, 0});
    EXPECT_NEAR(center.x, 1.42f, 0.005f);
    EXPECT_NEAR(center.y, 2.99f, 0.005f);
}

}  // namespace
}  // namespace engine
