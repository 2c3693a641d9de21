// Cost of course objects in whole simulation frames (input to end of frame, no renderer: the
// render stage has no backend here, as in headless runs):
//   BM_MoversFrame/N     N live patrols (each a moving zone trigger) and N trap triggers in one
//                        world, the real character riding a lift that is under way.
//   BM_StaticGrounds/N   N static grounds (trap, glass, vanishing, chain grounds and springs,
//                        with their colliders) beside the character standing on a floor: they
//                        have no per-frame hooks, so N = 2,000 should cost what N = 0 costs.
// Course objects come from content/Prefabs/Course/*, as the game loads them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "app/Boot.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tweens.h"
#include "game/character/CharacterGraphicW.h"
#include "game/character/PlayerMoveConfigsW.h"
#include "game/character/PlayerW.h"
#include "game/course/LiftC2.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr double kFrame = 1.0 / 60.0;

void Once() {
    static bool done = false;
    if (done) return;
    done = true;
    obby::RegisterAllTypes();
    engine::Resources::SetContentRoot(std::string(OBBY_SOURCE_DIR) + "/content");
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
}

GameObject* Place(const char* templatePath, Vec3 at) {
    GameObject* original = engine::Resources::Load<GameObject>(templatePath);
    GameObject* copy = engine::Instantiate(original);
    copy->transform()->SetPosition(at);
    return copy;
}

/// A scene with the character; the land is added by each benchmark.
class Land {
public:
    Land() {
        Once();
        engine::Time::Reset();
        engine::tween::Tweens::Reset();
        engine::FrameLoop::Get().ResetAccumulator();
        engine::Scene::SetActive(&scene);
    }
    ~Land() {
        scene.Clear();
        engine::tween::Tweens::Reset();
        engine::Scene::SetActive(nullptr);
    }
    /// The real character with the shipped movement settings, its capsule and a graphic.
    PlayerW* AddPlayer(Vec3 at) {
        GameObject* go = GameObject::Create("Player");
        go->SetActive(false);
        go->SetTag("Player");
        go->SetLayer(8);
        auto* body = go->AddComponent<engine::CharacterController>();
        body->SetCenter({0.f, 1.f, 0.f});
        body->SetRadius(0.4f);
        auto* look = GameObject::Create("Graphic", go->transform())->AddComponent<CharacterGraphicW>();
        player = go->AddComponent<PlayerW>();
        player->moveConfigs = engine::Resources::Load<PlayerMoveConfigsW>("Datas/Configs/PlayerMoveConfigs");
        player->graphic = look;
        go->SetActive(true);
        player->SetPosition(at, engine::IdentityQuat());
        player->SetIsActivated(true);
        return player;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::FrameLoop::Get().RunFrame(kFrame);
    }

    engine::Scene scene;
    PlayerW* player = nullptr;
};

void BM_MoversFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Land land;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
        // Patrols on a grid away from the lift; the traps sit between them.
        const float x = 12.f + static_cast<float>(i % side) * 10.f, z = static_cast<float>(i / side) * 6.f;
        Place("Prefabs/Course/MovingPlatform", {x, 0.f, z});
        Place("Prefabs/Course/Spikes", {x + 5.f, 0.f, z + 3.f});
    }
    // A lift that stays under way for the whole run: 0.5 units a second over 100,000 units.
    GameObject* rig = Place("Prefabs/Course/Lift", {0.f, 0.f, 0.f});
    LiftC2* lift = rig->GetComponentInChildren<LiftC2>();
    lift->destination->SetPosition({0.f, 100000.f, 0.f});
    lift->timeMove = 200000.f;
    land.AddPlayer({0.f, 0.3f, 0.f});
    land.Frames(30);  // settles on the deck; the lift starts and the zone takes the character
    const Vec3 before = land.player->transform()->position();
    for (auto _ : state) land.Frames(1);
    const Vec3 after = land.player->transform()->position();
    state.counters["risen"] = after.y - before.y;
    state.counters["carried"] = land.player->transform()->parent() ? 1.0 : 0.0;
    state.counters["colliders"] = static_cast<double>(engine::PhysicsWorld::Get().colliderCount());
}
BENCHMARK(BM_MoversFrame)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_StaticGrounds(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Land land;
    const char* kinds[] = {"Prefabs/Course/TrapGround", "Prefabs/Course/GlassPane",
                           "Prefabs/Course/DisapearGround", "Prefabs/Course/Spring",
                           "Prefabs/Course/DeadlyStream"};
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
        const float x = 20.f + static_cast<float>(i % side) * 4.f, z = static_cast<float>(i / side) * 4.f;
        Place(kinds[i % 5], {x, 0.f, z});
    }
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<engine::BoxCollider>()->SetSize({10.f, 1.f, 10.f});
    floor->transform()->SetPosition({0.f, -0.5f, 0.f});
    land.AddPlayer({0.f, 0.f, 0.f});
    land.Frames(30);
    for (auto _ : state) land.Frames(1);
    state.counters["colliders"] = static_cast<double>(engine::PhysicsWorld::Get().colliderCount());
}
BENCHMARK(BM_StaticGrounds)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
