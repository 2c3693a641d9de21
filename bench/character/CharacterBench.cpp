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
// After timing, each case runs one more full turn of the stick untimed, in a function of its own,
// so that a profiler can take exactly those frames: the same path in every case and every run,
// e.g. valgrind --tool=callgrind --toggle-collect='*ProfiledFrames*' bench_character --benchmark_filter=...
// (divide by kProfiledFrames and by the runs Google Benchmark makes of the case). The raw case
// compares like with like: it makes the queries of the character frame, with the same shapes and
// lengths. (The world's casts walk its broadphase directly, so they can no longer be counted by
// standing a broadphase of our own between the world and its trees.)
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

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
// Untimed frames for profiling: one full turn of the stick (2 pi / 1.5 per second).
constexpr int kProfiledFrames = 251;

/// Runs `frame` kProfiledFrames more times, out of line (see the top of the file).
template <class Frame>
[[gnu::noinline]] void ProfiledFrames(Frame frame) {
    PhysicsWorld::Get().SyncTransforms();
    for (int i = 0; i < kProfiledFrames; ++i) frame();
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
    ProfiledFrames([] { FrameLoop::Get().RunFrame(kDt); });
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
    ProfiledFrames(frame);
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
