// Cost of the physics queries the character makes every frame, of a physics step with triggers,
// and of the raw Bullet calls they wrap, in worlds of 200 to 20,000 colliders.
//
// The world is a course: floor tiles 2.8 x 0.5 x 2.8 on a 3-unit grid (tops at y = 0), every
// fourth tile carrying a 1 x 1 x 1 crate. The character stands on a tile near the middle.
#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Broadphase.h"

namespace {

using namespace engine;

constexpr float kDt = 1.f / 60.f;

/// A scene holding `colliders` course colliders and the character.
class Course {
public:
    explicit Course(int colliders, int triggers = 0, bool settle = true) {
        Time::Reset();
        Scene::SetActive(&scene);
        const int side = static_cast<int>(std::ceil(std::sqrt(colliders * 0.8)));
        int made = 0;
        for (int i = 0; made < colliders; ++i) {
            const float x = static_cast<float>(i % side) * 3.f, z = static_cast<float>(i / side) * 3.f;
            Add({x, -0.25f, z}, {2.8f, 0.5f, 2.8f});
            ++made;
            if (i % 4 == 3 && made < colliders) {
                Add({x + 0.8f, 0.5f, z + 0.8f}, {1, 1, 1});
                ++made;
            }
        }
        // The character's tile: the middle of the grid, a tile without a crate.
        int tile = (side / 2) * side + side / 2;
        if (tile % 4 == 3) ++tile;
        home = {static_cast<float>(tile % side) * 3.f, 0.08f, static_cast<float>(tile / side) * 3.f};
        GameObject* player = scene.CreateGameObject("Player");
        player->SetTag("Player");
        player->transform()->SetPosition(home);
        body = player->AddComponent<CharacterController>();
        body->SetCenter({0, 1, 0});
        // Trigger volumes above the tiles around the character (one encloses it).
        for (int t = 0; t < triggers; ++t) {
            const float x = home.x + static_cast<float>(t % 20 - 10) * 3.f;
            const float z = home.z + static_cast<float>(t / 20 - 5) * 3.f;
            GameObject* go = scene.CreateGameObject("Zone");
            go->transform()->SetPosition({x, 1, z});
            auto* zone = go->AddComponent<BoxCollider>();
            zone->SetSize({2, 2, 2});
            zone->SetIsTrigger(true);
            zones.push_back(zone);
        }
        if (settle) Settle();
    }
    /// Steps until everything that has not moved has settled among the still colliders, as a
    /// level does in its first half second.
    static void Settle() {
        for (std::int64_t i = 0; i <= PhysicsWorld::kSettleSteps; ++i) PhysicsWorld::Get().Step();
    }
    ~Course() {
        scene.Clear();
        Scene::SetActive(nullptr);
    }
    btCollisionWorld& native() { return PhysicsWorld::Get().native(); }
    /// Walks back and forth on the home tile, pressed onto it, like the game's character.
    void WalkStep(int& frame) {
        const float dir = (frame++ / 30) % 2 == 0 ? 1.f : -1.f;
        body->Move({dir * 2.f * kDt, -kDt, 0.f});
    }

    Scene scene;
    Vec3 home{0.f};
    CharacterController* body = nullptr;
    std::vector<BoxCollider*> zones;

private:
    void Add(Vec3 position, Vec3 size) {
        GameObject* go = scene.CreateGameObject("Box");
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->SetSize(size);
    }
};

// -- One sphere sweep (the ground probe) --------------------------------------------------------

void BM_SphereCast(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    const Vec3 origin = course.home + Vec3(0, 0.4f, 0);
    RaycastHit hit;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Physics::SphereCast(origin, 0.3f, {0, -1, 0}, 0.5f, kAllLayers, hit));
    }
    if (!hit.collider) state.SkipWithError("the probe should hit the tile");
}
BENCHMARK(BM_SphereCast)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_RawSphereSweep(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    const btVector3 from(course.home.x, course.home.y + 0.4f, course.home.z),
        to = from - btVector3(0, 0.5f, 0);
    const btTransform tf(btQuaternion::getIdentity(), from), tt(btQuaternion::getIdentity(), to);
    bool hit = false;
    for (auto _ : state) {
        btSphereShape sphere(0.3f);
        btCollisionWorld::ClosestConvexResultCallback callback(from, to);
        course.native().convexSweepTest(&sphere, tf, tt, callback);
        hit = callback.hasHit();
        benchmark::DoNotOptimize(hit);
    }
    if (!hit) state.SkipWithError("the probe should hit the tile");
}
BENCHMARK(BM_RawSphereSweep)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// -- Rays and capsule casts (the climb check's head room, the shadows' ground, the camera) ---------

/// Points to cast from, spread over the tiles around the character (never the character's own
/// tile, so the casts meet the course, not its capsule): `hits` over tile middles, else over the
/// gaps between tiles (0.2 units wide), where a downward cast finds nothing.
std::vector<Vec3> CastOrigins(const Course& course, bool hits, float height) {
    std::vector<Vec3> out;
    for (int dz = -3; dz <= 3; ++dz)
        for (int dx = -3; dx <= 3; ++dx) {
            if (dx == 0 && dz == 0) continue;
            const Vec3 tile = course.home + Vec3(dx * 3.f, 0.f, dz * 3.f);
            // Off the crates' corner of the tile (crates stand at +0.8, +0.8).
            out.push_back(hits ? Vec3(tile.x - 0.6f, height, tile.z - 0.5f)
                               : Vec3(tile.x + 1.5f, height, tile.z + 1.5f));
        }
    return out;
}

/// The cast benchmarks' cases: a course of 2,000 and of 20,000 colliders, casts that hit a tile
/// and casts that miss through the gaps.
void CastCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"colliders", "hit"})
        ->Args({2000, 1})
        ->Args({2000, 0})
        ->Args({20000, 1})
        ->Args({20000, 0})
        ->Unit(benchmark::kMicrosecond);
}

/// The wrapper's ray straight down from 3 units, over tiles (hit) or gaps (miss).
void BM_Raycast(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    const bool hits = state.range(1) != 0;
    const std::vector<Vec3> origins = CastOrigins(course, hits, 3.f);
    RaycastHit hit;
    size_t i = 0, hitCount = 0;
    for (auto _ : state) {
        const Vec3 o = origins[i++ % origins.size()];
        const bool got = Physics::Raycast(o, {0, -1, 0}, 5.f, kAllLayers, hit);
        hitCount += got;
        benchmark::DoNotOptimize(got);
    }
    if (hits ? hitCount != i : hitCount != 0)
        state.SkipWithError("every ray should hit a tile (or miss in a gap)");
    if (hits && hit.collider && hit.collider->gameObject()->name() != "Box")
        state.SkipWithError("the ray should hit the course, not the character");
}
BENCHMARK(BM_Raycast)->Apply(CastCases);

/// Bullet's own ray over the same points, in its default mode (the wrapper casts against its
/// shapes analytically, so it should not be slower than this).
void BM_RawRay(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    const bool hits = state.range(1) != 0;
    const std::vector<Vec3> origins = CastOrigins(course, hits, 3.f);
    PhysicsWorld::Get().SyncTransforms();
    size_t i = 0, hitCount = 0;
    for (auto _ : state) {
        const Vec3 o = origins[i++ % origins.size()];
        const btVector3 from(o.x, o.y, o.z), to = from - btVector3(0, 5, 0);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        course.native().rayTest(from, to, callback);
        hitCount += callback.hasHit();
        benchmark::DoNotOptimize(callback.m_closestHitFraction);
    }
    if (hits ? hitCount != i : hitCount != 0)
        state.SkipWithError("every ray should hit a tile (or miss in a gap)");
}
BENCHMARK(BM_RawRay)->Apply(CastCases);

/// The wrapper's capsule cast (a body-sized probe, as the camera and vehicles cast) straight
/// down 2 units from 1.5 above the tiles (hit) or the gaps (miss).
void BM_CapsuleCast(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    const bool hits = state.range(1) != 0;
    const std::vector<Vec3> origins = CastOrigins(course, hits, 1.5f);
    RaycastHit hit;
    size_t i = 0, hitCount = 0;
    for (auto _ : state) {
        const Vec3 o = origins[i++ % origins.size()];
        const bool got =
            Physics::CapsuleCast(o, o + Vec3(0, 0.6f, 0), 0.08f, {0, -1, 0}, 2.f, kAllLayers, hit);
        hitCount += got;
        benchmark::DoNotOptimize(got);
    }
    if (hits ? hitCount != i : hitCount != 0)
        state.SkipWithError("every cast should hit a tile (or miss in a gap)");
}
BENCHMARK(BM_CapsuleCast)->Apply(CastCases);

/// Bullet's own capsule sweep over the same points.
void BM_RawCapsuleSweep(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    const bool hits = state.range(1) != 0;
    const std::vector<Vec3> origins = CastOrigins(course, hits, 1.5f);
    PhysicsWorld::Get().SyncTransforms();
    btCapsuleShape capsule(0.08f, 0.6f);
    size_t i = 0, hitCount = 0;
    for (auto _ : state) {
        const Vec3 o = origins[i++ % origins.size()];
        const btVector3 from(o.x, o.y + 0.3f, o.z), to = from - btVector3(0, 2, 0);
        btCollisionWorld::ClosestConvexResultCallback callback(from, to);
        course.native().convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), callback);
        hitCount += callback.hasHit();
        benchmark::DoNotOptimize(callback.m_closestHitFraction);
    }
    if (hits ? hitCount != i : hitCount != 0)
        state.SkipWithError("every sweep should hit a tile (or miss in a gap)");
}
BENCHMARK(BM_RawCapsuleSweep)->Apply(CastCases);

/// One frame's casts from many places at once: a ray and a capsule cast from each of the 48
/// points around the character, half over tiles and half over gaps.
void BM_CastsPerFrame(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    std::vector<Vec3> origins = CastOrigins(course, true, 1.5f);
    const std::vector<Vec3> gaps = CastOrigins(course, false, 1.5f);
    origins.insert(origins.end(), gaps.begin(), gaps.end());
    RaycastHit hit;
    for (auto _ : state) {
        int hitCount = 0;
        for (const Vec3& o : origins) {
            hitCount += Physics::Raycast(o + Vec3(0, 1.5f, 0), {0, -1, 0}, 5.f, kAllLayers, hit);
            hitCount +=
                Physics::CapsuleCast(o, o + Vec3(0, 0.6f, 0), 0.08f, {0, -1, 0}, 2.f, kAllLayers, hit);
        }
        benchmark::DoNotOptimize(hitCount);
    }
    state.counters["casts"] = static_cast<double>(origins.size() * 2);
}
BENCHMARK(BM_CastsPerFrame)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// -- One controller Move ---------------------------------------------------------------------------

void BM_ControllerMove(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) course.WalkStep(frame);
    if (!course.body->isGrounded()) state.SkipWithError("the character should stay on its tile");
}
BENCHMARK(BM_ControllerMove)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

/// The Bullet calls a walking Move makes: one overlap test, then up, side and down sweeps of the
/// skin-inflated capsule, each leaving out the character's own body (as Move does).
void BM_RawMoveCalls(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    PhysicsWorld::Get().SyncTransforms();
    const btCollisionObject* self = nullptr;
    for (int i = 0; i < course.native().getNumCollisionObjects(); ++i)
        if (course.native().getCollisionObjectArray()[i]->getUserPointer() == course.body)
            self = course.native().getCollisionObjectArray()[i];
    struct Ignore final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* self;
        bool needsCollision(btBroadphaseProxy* proxy) const override { return proxy->m_clientObject != self; }
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            return 0;
        }
    };
    struct Closest final : btCollisionWorld::ClosestConvexResultCallback {
        using ClosestConvexResultCallback::ClosestConvexResultCallback;
        const btCollisionObject* self = nullptr;
        bool needsCollision(btBroadphaseProxy* proxy) const override { return proxy->m_clientObject != self; }
    };
    const btVector3 c(course.home.x, course.home.y + 1.002f, course.home.z);
    btCapsuleShape capsule(0.58f, 1.f);
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), c));
    auto sweep = [&](const btVector3& from, const btVector3& to) {
        Closest callback(from, to);
        callback.self = self;
        course.native().convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), callback);
        return callback.m_closestHitFraction;
    };
    const btVector3 up(0, 0.3f, 0), side(2.f * kDt, 0, 0), down(0, -(0.3f + kDt + 0.08f), 0);
    for (auto _ : state) {
        Ignore overlaps;
        overlaps.self = self;
        course.native().contactTest(&probe, overlaps);
        benchmark::DoNotOptimize(sweep(c, c + up));
        benchmark::DoNotOptimize(sweep(c + up, c + up + side));
        benchmark::DoNotOptimize(sweep(c + up + side, c + up + side + down));
    }
}
BENCHMARK(BM_RawMoveCalls)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// -- The character's whole per-frame set: one Move, three sphere sweeps, one ray -------------------

void BM_CharacterFrameQueries(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    int frame = 0;
    RaycastHit hit;
    for (auto _ : state) {
        course.WalkStep(frame);
        const Vec3 feet = course.body->transform()->position();
        // Ground probe, the two climb probes in front at hand height, the head-room ray.
        Physics::SphereCast(feet + Vec3(0, 0.4f, 0), 0.3f, {0, -1, 0}, 0.5f, kAllLayers, hit);
        Physics::SphereCast(feet + Vec3(0.3f, 2, 0.25f), 0.1f, {0, -1, 0}, 1.f, kAllLayers, hit);
        Physics::SphereCast(feet + Vec3(0.3f, 2, -0.25f), 0.1f, {0, -1, 0}, 1.f, kAllLayers, hit);
        benchmark::DoNotOptimize(
            Physics::Raycast(feet + Vec3(0.3f, 1.1f, 0), {0, 1, 0}, 2.1f, kAllLayers, hit));
    }
}
BENCHMARK(BM_CharacterFrameQueries)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// -- A physics step ---------------------------------------------------------------------------------

/// 200 trigger volumes among the course, the character walking inside one: the common case.
void BM_PhysicsStep(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    int frame = 0;
    PhysicsWorld& world = PhysicsWorld::Get();
    for (auto _ : state) {
        course.WalkStep(frame);
        world.Step();
    }
    state.counters["pairs"] = static_cast<double>(world.triggerPairCount());
}
BENCHMARK(BM_PhysicsStep)
    ->Args({200, 200})
    ->Args({2000, 200})
    ->Args({20000, 200})
    ->Unit(benchmark::kMicrosecond);

/// The same, with every one of the 200 triggers moved each step (the worst case: all re-tested).
void BM_PhysicsStepMovingTriggers(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)), 200);
    int frame = 0;
    PhysicsWorld& world = PhysicsWorld::Get();
    for (auto _ : state) {
        const float bob = (frame % 2 == 0) ? 0.01f : -0.01f;
        for (BoxCollider* zone : course.zones) zone->transform()->Translate({0, bob, 0});
        course.WalkStep(frame);
        world.Step();
    }
    state.counters["pairs"] = static_cast<double>(world.triggerPairCount());
    auto& broadphase = static_cast<detail::Broadphase&>(*PhysicsWorld::Get().native().getBroadphase());
    state.counters["moving"] = broadphase.tree(detail::BroadphaseSet::Moving).m_leaves;
    state.counters["still"] = broadphase.tree(detail::BroadphaseSet::StillSolids).m_leaves;
    state.counters["stillT"] = broadphase.tree(detail::BroadphaseSet::StillTriggers).m_leaves;
}
BENCHMARK(BM_PhysicsStepMovingTriggers)->Arg(2000)->Unit(benchmark::kMicrosecond);

/// The first step after a level of N colliders and 200 triggers loaded: every collider joins the
/// moving tree, which is rebuilt, and finds its trigger partners.
void BM_FirstStepAfterLoad(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto course = std::make_unique<Course>(static_cast<int>(state.range(0)), 200, /*settle=*/false);
        state.ResumeTiming();
        PhysicsWorld::Get().Step();
        state.PauseTiming();
        course.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStepAfterLoad)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

/// 200 settled triggers that all start moving in the same step (a wave of platforms set off).
void BM_TriggersStartMoving(benchmark::State& state) {
    Course course(2000, 200);
    PhysicsWorld& world = PhysicsWorld::Get();
    float dir = 1.f;
    for (auto _ : state) {
        state.PauseTiming();
        Course::Settle();
        dir = -dir;
        state.ResumeTiming();
        for (BoxCollider* zone : course.zones) zone->transform()->Translate({0, dir * 0.01f, 0});
        world.Step();
    }
}
BENCHMARK(BM_TriggersStartMoving)->Unit(benchmark::kMicrosecond);

// -- A moving platform: its cost should follow what moves, not the size of the level --------------

/// One solid platform patrolling above the course, moved every step, in courses of 200 to 20,000
/// colliders; no character (the step is the platform's own cost: sync, tree update, trigger test).
void BM_MovingPlatform(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    course.body->SetEnabled(false);
    GameObject* platform = course.scene.CreateGameObject("Platform");
    platform->transform()->SetPosition(course.home + Vec3(0, 3, 0));
    platform->AddComponent<BoxCollider>()->SetSize({3, 0.5f, 3});
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Step();
    int frame = 0;
    for (auto _ : state) {
        // Back and forth over 6 units at 3 units a second.
        const float dir = (frame++ / 100) % 2 == 0 ? 1.f : -1.f;
        platform->transform()->Translate({dir * 3.f * 0.02f, 0, 0});
        world.Step();
    }
}
BENCHMARK(BM_MovingPlatform)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// -- Queries in a freshly loaded level, its still tree rebuilt or not -------------------------------

/// 20,000 boxes that settled after a load, in one of two layouts: the course's regular grid of
/// tiles and crates, or boxes of random sizes scattered at random over the same area and heights
/// (made in random order). The world picks the cheaper of a shuffled and a top-down built still
/// tree; with `rebuilt`, a top-down rebuild is forced on top of its choice. Each iteration casts
/// 64 rays and 64 sphere casts down from spread-out points.
void BM_QueriesAfterLoad(benchmark::State& state) {
    const bool scattered = state.range(0) != 0;
    const bool rebuilt = state.range(1) != 0;
    constexpr int kColliders = 20000;
    std::unique_ptr<Course> grid;
    std::unique_ptr<Scene> scene;
    const float side = std::ceil(std::sqrt(kColliders * 0.8f)) * 3.f;
    if (scattered) {
        Time::Reset();
        scene = std::make_unique<Scene>();
        Scene::SetActive(scene.get());
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(0.f, side), up(-1.f, 6.f), size(0.5f, 4.f);
        for (int i = 0; i < kColliders; ++i) {
            GameObject* go = scene->CreateGameObject("Box");
            go->transform()->SetPosition({across(random), up(random), across(random)});
            go->AddComponent<BoxCollider>()->SetSize({size(random), size(random) * 0.5f, size(random)});
        }
        Course::Settle();
    } else {
        grid = std::make_unique<Course>(kColliders);
    }
    if (rebuilt) {
        auto& broadphase = static_cast<detail::Broadphase&>(*PhysicsWorld::Get().native().getBroadphase());
        broadphase.tree(detail::BroadphaseSet::StillSolids).optimizeTopDown();
    }
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(0.f, side);
    std::vector<Vec3> origins(64);
    for (Vec3& o : origins) o = {across(random), 10.f, across(random)};
    RaycastHit hit;
    for (auto _ : state) {
        int hits = 0;
        for (const Vec3& o : origins) {
            hits += Physics::Raycast(o, {0, -1, 0}, 20.f, kAllLayers, hit);
            hits += Physics::SphereCast(o, 0.3f, {0, -1, 0}, 20.f, kAllLayers, hit);
        }
        benchmark::DoNotOptimize(hits);
    }
    if (scene) {
        scene->Clear();
        Scene::SetActive(nullptr);
    }
}
BENCHMARK(BM_QueriesAfterLoad)
    ->ArgNames({"scattered", "rebuilt"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
