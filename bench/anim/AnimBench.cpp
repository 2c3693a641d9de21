// Cost of animating one character per frame: the animator's state machine, clip sampling,
// cross-fades and pose writes on the shipped character rig, and the hand IK solved after it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BipedIK.h"
#include "engine/anim/FeetGrounder.h"
#include "engine/anim/ModelInstance.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderTypes.h"

namespace {

using namespace engine;

struct Rig {
    Scene scene;
    GameObject* root = nullptr;
    Animator* animator = nullptr;
    BipedIK* ik = nullptr;

    explicit Rig(bool withIK, bool withFeet = false) {
        Log::SetConsoleLevel(LogLevel::Error);
        Time::Reset();
        Scene::SetActive(&scene);
        RegisterAssetTypes();
        RegisterRenderTypes();
        RegisterAnimTypes();
        Resources::SetContentRoot(std::string(OBBY_SOURCE_DIR) + "/content");
        root = GameObject::Create("Character");
        root->SetActive(false);
        root->AddComponent<ModelInstance>()->model =
            AssetRef<ModelAsset>("Models/Character", Resources::Load<ModelAsset>("Models/Character"));
        animator = root->AddComponent<Animator>();
        animator->SetControllerPath("Animations/Character");
        if (withFeet) {
            root->AddComponent<FeetGrounder>();
            GameObject* ground = GameObject::Create("Ground");
            ground->transform()->SetPosition({0, -0.5f, 0});
            ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        }
        if (withIK) ik = root->AddComponent<BipedIK>();
        root->SetActive(true);
        // Running: the common case in play.
        animator->SetInteger("State", 1);
        animator->SetTrigger("ChangeState");
        animator->Tick(1.f / 60.f);
        if (ik) {
            // Hands on a ledge in front of the character, as while climbing.
            const Quat grip = EulerToQuat({90, 0, 0});
            ik->leftHand = {{-0.25f, 1.9f, 0.4f}, grip, 1.f, 1.f};
            ik->rightHand = {{0.25f, 1.9f, 0.4f}, grip, 1.f, 1.f};
        }
    }
    ~Rig() {
        scene.Clear();
        Scene::SetActive(nullptr);
        Resources::UnloadAll();
    }
};

// One frame of the animator alone, with a re-entering cross-fade every half second.
void BM_AnimatorFrame(benchmark::State& state) {
    Rig rig(false);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0) rig.animator->SetTrigger("ChangeState");
        rig.animator->Tick(1.f / 60.f);
    }
    state.SetLabel("per character per frame");
}
BENCHMARK(BM_AnimatorFrame);

// The same with both hands solved by IK after the pose.
void BM_AnimatorAndHandIKFrame(benchmark::State& state) {
    Rig rig(true);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0) rig.animator->SetTrigger("ChangeState");
        rig.animator->Tick(1.f / 60.f);
    }
    state.SetLabel("per character per frame");
}
BENCHMARK(BM_AnimatorAndHandIKFrame);

// The worst case: always inside a cross-fade (two clips sampled and blended every frame).
void BM_AnimatorAlwaysBlendingWithIK(benchmark::State& state) {
    Rig rig(true);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 6 == 0) {
            rig.animator->SetInteger("State", (frame / 6) % 2);
            rig.animator->SetTrigger("ChangeState");
        }
        rig.animator->Tick(1.f / 60.f);
    }
    state.SetLabel("per character per frame");
}
BENCHMARK(BM_AnimatorAlwaysBlendingWithIK);

// Hands and the feet grounder (two downward rays against a physics world) together.
void BM_AnimatorHandsAndFeetFrame(benchmark::State& state) {
    Rig rig(true, true);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0) rig.animator->SetTrigger("ChangeState");
        rig.animator->Tick(1.f / 60.f);
        Time::BeginFrame(1.0 / 60.0);  // the grounder solves once per frame
    }
    state.SetLabel("per character per frame");
}
BENCHMARK(BM_AnimatorHandsAndFeetFrame);

}  // namespace

BENCHMARK_MAIN();
