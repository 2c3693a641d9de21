// The character's frame beside the raw physics queries it makes, in one run, on a course of
// 2,000 colliders (floor tiles 2.8 x 0.5 x 2.8 on a 3-unit grid, every fourth with a crate).
//
//   BM_EmptyFrame       a frame of the course alone: the loop's own cost
//   BM_CharacterFrame   a frame with the shipped character walking (stick turning in circles),
//                       its animator, hands, feet, the follow camera's pivot, two virtual
//                       cameras with collision, the brain
//   BM_CharacterQueries the physics work the controller asks for each frame, made directly:
//                       one move, the two hand probes (and the head-room ray above a ledge both
//                       hands find), the foot probe
//   BM_AllQueries       the same plus the queries of the look and the camera: the feet
//                       grounder's two rays and the camera collision's two sweeps
// The character's own cost is CharacterFrame - EmptyFrame; the target is at most 1.5 x the raw
// queries and 40 us a frame.
//
// After timing, each case runs a few more frames with a counter between the world and its
// broadphase, which every query walks, and reports the queries of one frame by kind: rays,
// sphere casts, the controller's capsule sweeps and its overlap tests. The raw case compares
// like with like when its counts and shapes match the character frame's. With
// OBBY_BENCH_LIST_QUERIES=1 each case also lists one frame's queries (shape, radius, length,
// direction) on stderr.
#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/character/ControlPositionJoyStick.h"
#include "game/character/InputManagerW.h"
#include "game/character/PlayerW.h"

namespace {

using namespace engine;

constexpr float kDt = 1.f / 60.f;
constexpr int kColliders = 2000;
// Untimed frames the query counter averages over: one full turn of the stick (2 pi / 1.5 per
// second), so every case counts the same path whatever frame it starts on.
constexpr int kCountedFrames = 251;

/// Sits between the world and its broadphase while a case counts its queries: every ray and
/// sweep walks the broadphase with rayTest (a sweep with its shape's box around the path), every
/// overlap test with aabbTest. The world's own upkeep (settling, trigger pairs) talks to its
/// broadphase directly and is not counted.
class QueryCounter final : public btBroadphaseInterface {
public:
    struct Query {
        char kind;  // 'r' ray, 's' sphere, 'c' other shape (the controller's capsule), 'o' overlap
        float radius, length;
        btVector3 direction;
        int candidates;  // objects whose bounds the broadphase handed on
    };

    explicit QueryCounter(btCollisionWorld& world) : world_(world), inner_(*world.getBroadphase()) {
        world_.setBroadphase(this);
    }
    ~QueryCounter() override { world_.setBroadphase(&inner_); }
    QueryCounter(const QueryCounter&) = delete;
    QueryCounter& operator=(const QueryCounter&) = delete;

    std::vector<Query> queries;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int group, int mask, btDispatcher* dispatcher) override {
        return inner_.createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher);
    }
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        inner_.destroyProxy(proxy, dispatcher);
    }
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override {
        inner_.setAabb(proxy, aabbMin, aabbMax, dispatcher);
    }
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override {
        inner_.getAabb(proxy, aabbMin, aabbMax);
    }
    void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                 const btVector3& aabbMin, const btVector3& aabbMax) override {
        const btVector3 path = to - from;
        const float length = path.length();
        const bool sphere = aabbMax.x() == aabbMax.y() && aabbMax.y() == aabbMax.z() && aabbMin == -aabbMax;
        const char kind = aabbMax.isZero() && aabbMin.isZero() ? 'r' : sphere ? 's' : 'c';
        queries.push_back({kind, aabbMax.x(), length, length > 0.f ? path / length : btVector3(0, 0, 0), 0});
        CountingRay counting(callback, queries.back().candidates);
        inner_.rayTest(from, to, counting, aabbMin, aabbMax);
    }
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override {
        queries.push_back({'o', (aabbMax - aabbMin).x() * 0.5f, 0.f, btVector3(0, 0, 0), 0});
        CountingBox counting(callback, queries.back().candidates);
        inner_.aabbTest(aabbMin, aabbMax, counting);
    }
    void calculateOverlappingPairs(btDispatcher* dispatcher) override {
        inner_.calculateOverlappingPairs(dispatcher);
    }
    btOverlappingPairCache* getOverlappingPairCache() override { return inner_.getOverlappingPairCache(); }
    const btOverlappingPairCache* getOverlappingPairCache() const override {
        return static_cast<const btBroadphaseInterface&>(inner_).getOverlappingPairCache();
    }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override {
        inner_.getBroadphaseAabb(aabbMin, aabbMax);
    }
    void resetPool(btDispatcher* dispatcher) override { inner_.resetPool(dispatcher); }
    void printStats() override {}

private:
    struct CountingRay final : btBroadphaseRayCallback {
        CountingRay(btBroadphaseRayCallback& inner, int& count) : inner(inner), count(count) {
            for (int i = 0; i < 3; ++i) {
                m_rayDirectionInverse[i] = inner.m_rayDirectionInverse[i];
                m_signs[i] = inner.m_signs[i];
            }
            m_lambda_max = inner.m_lambda_max;
        }
        bool process(const btBroadphaseProxy* proxy) override {
            ++count;
            return inner.process(proxy);
        }
        btBroadphaseRayCallback& inner;
        int& count;
    };
    struct CountingBox final : btBroadphaseAabbCallback {
        CountingBox(btBroadphaseAabbCallback& inner, int& count) : inner(inner), count(count) {}
        bool process(const btBroadphaseProxy* proxy) override {
            ++count;
            return inner.process(proxy);
        }
        btBroadphaseAabbCallback& inner;
        int& count;
    };

    btCollisionWorld& world_;
    btBroadphaseInterface& inner_;
};

/// Runs `frame` kCountedFrames more times under a QueryCounter and reports one frame's queries
/// by kind as counters (and lists the last frame's queries when asked to). Kept out of line so
/// that a profiler can take exactly these frames: the same path in every case and every run, e.g.
///   valgrind --tool=callgrind --toggle-collect='*CountQueries*' bench_character --benchmark_filter=...
template <class Frame>
[[gnu::noinline]] void CountQueries(benchmark::State& state, const char* name, Frame frame) {
    PhysicsWorld::Get().SyncTransforms();
    QueryCounter counter(PhysicsWorld::Get().native());
    size_t lastFrameStart = 0;
    for (int i = 0; i < kCountedFrames; ++i) {
        lastFrameStart = counter.queries.size();
        frame();
    }
    double counts[4] = {0, 0, 0, 0}, candidates = 0;
    for (const QueryCounter::Query& q : counter.queries) {
        counts[q.kind == 'r' ? 0 : q.kind == 's' ? 1 : q.kind == 'c' ? 2 : 3] += 1.0 / kCountedFrames;
        candidates += static_cast<double>(q.candidates) / kCountedFrames;
    }
    state.counters["candidates"] = candidates;
    state.counters["rays"] = counts[0];
    state.counters["spheres"] = counts[1];
    state.counters["capsules"] = counts[2];
    state.counters["overlaps"] = counts[3];
    const char* list = std::getenv("OBBY_BENCH_LIST_QUERIES");
    static std::set<std::string> listed;
    if (!list || std::string(list) != "1" || !listed.insert(name).second) return;
    std::fprintf(stderr, "%s: one frame's queries\n", name);
    for (size_t i = lastFrameStart; i < counter.queries.size(); ++i) {
        const QueryCounter::Query& q = counter.queries[i];
        std::fprintf(stderr, "  %c radius %.3f length %.3f direction (%.2f, %.2f, %.2f) candidates %d\n",
                     q.kind, q.radius, q.length, q.direction.x(), q.direction.y(), q.direction.z(),
                     q.candidates);
    }
}

/// Turns the stick slowly in a circle, as a thumb steering round a land would.
struct CircleStick : Component {
    float angle = 0.f;
    void Update() {
        angle += 1.5f * Time::deltaTime();
        ControlPositionJoyStick::OnChangeMoveInput.Invoke(Vec2(std::cos(angle), std::sin(angle)));
    }
};

class Course {
public:
    explicit Course(bool withCharacter) {
        Log::SetConsoleEnabled(false);
        obby::RegisterAllTypes();
        Resources::SetContentRoot(std::string(OBBY_SOURCE_DIR) + "/content");
        Time::Reset();
        tween::Tweens::Reset();
        FrameLoop::Get().ResetAccumulator();
        Scene::SetActive(&scene);
        const int side = static_cast<int>(std::ceil(std::sqrt(kColliders * 0.8)));
        int made = 0;
        for (int i = 0; made < kColliders; ++i) {
            const float x = static_cast<float>(i % side) * 3.f, z = static_cast<float>(i / side) * 3.f;
            Add({x, -0.25f, z}, {2.8f, 0.5f, 2.8f});
            ++made;
            if (i % 4 == 3 && made < kColliders) {
                Add({x + 0.8f, 0.5f, z + 0.8f}, {1, 1, 1});
                ++made;
            }
        }
        // A floor under the middle of the course so the circles stay grounded.
        const float mid = static_cast<float>(side / 2) * 3.f;
        Add({mid, -0.3f, mid}, {12.f, 0.5f, 12.f});
        home = {mid, 0.02f, mid};
        if (!withCharacter) return;

        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        cam->AddComponent<CameraBrain>();
        GameObject::Create("Input")->AddComponent<InputManagerW>();
        GameObject::Create("Stick")->AddComponent<CircleStick>();
        if (GameObject* rig = Resources::Load<GameObject>("Prefabs/CameraRig")) Instantiate(rig);
        GameObject* original = Resources::Load<GameObject>("Prefabs/Player");
        GameObject* copy = original ? Instantiate(original) : nullptr;
        player = copy ? copy->GetComponent<PlayerW>() : nullptr;
        if (!player) return;
        player->SetPosition(home, IdentityQuat());
        player->SetIsActivated(true);
    }
    ~Course() {
        scene.Clear();
        Scene::SetActive(nullptr);
        tween::Tweens::Reset();
        Resources::UnloadAll();
    }
    void Add(Vec3 centre, Vec3 size) {
        GameObject* go = scene.CreateGameObject("Tile");
        go->transform()->SetPosition(centre);
        go->AddComponent<BoxCollider>()->SetSize(size);
    }

    Scene scene;
    Vec3 home{0.f};
    PlayerW* player = nullptr;
};

void BM_EmptyFrame(benchmark::State& state) {
    Course course(false);
    for (int i = 0; i < 60; ++i) FrameLoop::Get().RunFrame(kDt);
    for (auto _ : state) FrameLoop::Get().RunFrame(kDt);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_CharacterFrame(benchmark::State& state) {
    Course course(true);
    if (!course.player) {
        state.SkipWithError("no character");
        return;
    }
    for (int i = 0; i < 60; ++i) FrameLoop::Get().RunFrame(kDt);
    for (auto _ : state) FrameLoop::Get().RunFrame(kDt);
    state.counters["grounded"] = course.player->IsGrounded() ? 1 : 0;
    CountQueries(state, "CharacterFrame", [] { FrameLoop::Get().RunFrame(kDt); });
}
BENCHMARK(BM_CharacterFrame)->Unit(benchmark::kMicrosecond);

void RunQueries(benchmark::State& state, bool withLookAndCamera) {
    Course course(false);
    GameObject* body = course.scene.CreateGameObject("Body");
    body->SetLayer(8);
    body->transform()->SetPosition(course.home);
    auto* controller = body->AddComponent<CharacterController>();
    controller->SetCenter({0, 1, 0});
    controller->SetRadius(0.4f);
    // The same frames as the other cases before timing: the level settles into the world's still
    // tree, as it has under the walking character (without them every tile would stay in the
    // tree of moving colliders, which is dearer to walk).
    for (int i = 0; i < 60; ++i) FrameLoop::Get().RunFrame(kDt);
    const LayerMask mask = ~(1u << 8);
    // The follow camera as the character frame has it after its refocus: pitched 18 degrees
    // down, looking along +Z (the stick turns the character, not the camera).
    const Quat view = EulerToQuat(Vec3(18.f, 0.f, 0.f));
    const Vec3 armDirection = view * Vec3(0, 1, 0), backDirection = view * Vec3(0, 0, -1);
    float angle = 0.f;
    const auto frame = [&] {
        angle += 1.5f * kDt;
        const Vec3 dir(std::cos(angle), 0.f, std::sin(angle));
        // Grounded: pressed down at 1 unit/s, plus one frame of gravity (20).
        controller->Move(Vec3(dir.x * 5.f, -1.f - 20.f * kDt, dir.z * 5.f) * kDt);
        const Vec3 p = body->transform()->position();
        RaycastHit hit;
        const Vec3 probe = p + dir * 0.65f + Vec3(0, 2, 0);
        const Vec3 side(-dir.z * 0.22f, 0.f, dir.x * 0.22f);
        RaycastHit left, right;
        const bool leftHit = Physics::SphereCast(probe + side, 0.1f, Vec3(0, -1, 0), 0.5f, mask, left);
        const bool rightHit = Physics::SphereCast(probe - side, 0.1f, Vec3(0, -1, 0), 0.5f, mask, right);
        // The head room is asked only above a ledge both hands found flat enough to climb.
        const float flatEnough = std::cos(40.f * kDeg2Rad);
        if (leftHit && rightHit && left.normal.y > flatEnough && right.normal.y > flatEnough)
            benchmark::DoNotOptimize(
                Physics::Raycast((left.point + right.point) * 0.5f, Vec3(0, 1, 0), 2.1f, mask));
        benchmark::DoNotOptimize(
            Physics::SphereCast(p + Vec3(0, 0.35f, 0), 0.3f, Vec3(0, -1, 0), 0.3f, mask, hit));
        if (!withLookAndCamera) return;
        const Vec3 pivot = p + Vec3(0, 1.5f, 0);
        const Vec3 hand = pivot + armDirection * 0.4f;
        benchmark::DoNotOptimize(Physics::SphereCast(pivot, 0.25f, armDirection, 0.4f, mask, hit));
        benchmark::DoNotOptimize(Physics::SphereCast(hand, 0.25f, backDirection, 10.f, mask, hit));
        for (const float foot : {-0.125f, 0.125f}) {
            const Vec3 f = p + Vec3(-dir.z * foot, 0.45f, dir.x * foot);
            benchmark::DoNotOptimize(Physics::Raycast(f, Vec3(0, -1, 0), 0.9f, mask, hit));
        }
    };
    for (auto _ : state) frame();
    CountQueries(state, withLookAndCamera ? "AllQueries" : "CharacterQueries", frame);
}

void BM_CharacterQueries(benchmark::State& state) {
    RunQueries(state, false);
}
BENCHMARK(BM_CharacterQueries)->Unit(benchmark::kMicrosecond);

void BM_AllQueries(benchmark::State& state) {
    RunQueries(state, true);
}
BENCHMARK(BM_AllQueries)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
