/*
 * A test fixture that resets the engine's shared state, loads the scene and looks up the objects
 * the tests use. A test then feeds the scripted input and moves time on with Frames. TearDown
 * clears the scene and detaches the input, since both are reached through globals that outlive the
 * fixture.
 */
#pragma once
// The playground scene loaded with every engine module's types, driven by scripted input.
#include <gtest/gtest.h>

#include <string>

#include "demo/DemoCharacterController.h"
#include "demo/DemoTypes.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraTypes.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/JoystickTypes.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace engine::test {

class PlaygroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Time::SetTimeScale(1.f);
        FrameLoop::Get().ResetAccumulator();
        Screen::SetSize(720, 1280);
        Input::Reset();
        Input::SetBackend(&input);
        ui::EventSystem::Get().Reset();
        RenderSettings::Reset();
        // Types are registered before the load, which needs them to build the scene's components.
        RegisterAssetTypes();
        RegisterRenderTypes();
        RegisterPhysicsTypes();
        RegisterUiTypes();
        RegisterJoystickTypes();
        RegisterCameraTypes();
        RegisterAnimTypes();
        demo::RegisterDemoTypes();
        Resources::SetContentRoot(std::string(OBBY_SOURCE_DIR) + "/content");
        AnimatorController::ClearCache();
        // Cleared just before the load, so a test can read the count afterwards as this scene's
        // own errors.
        Resources::store().ResetErrorCount();
        loaded = SceneLoader::Load("playground");
        player = Scene::Active().Find("Player");
        // A failed assertion here makes the test framework skip the test body, and it stops SetUp
        // before player is dereferenced.
        ASSERT_TRUE(loaded);
        ASSERT_NE(player, nullptr);
        demo = player->GetComponent<demo::DemoCharacterController>();
        animator = player->GetComponentInChildren<Animator>();
        brain = Scene::Active().FindObjectOfType<CameraBrain>();
    }
    void TearDown() override {
        Scene::Active().Clear();
        Resources::UnloadAll();
        ui::EventSystem::Get().Reset();
        // The backend is a member of this fixture, so it must be unset before the fixture is
        // destroyed.
        Input::SetBackend(nullptr);
        Input::Reset();
    }
    void Frames(int n) {
        // Steps are a fixed 1/60 second whatever the real time taken, so Frames(30) is half a
        // second of play.
        for (int i = 0; i < n; ++i) FrameLoop::Get().RunFrame(1.0 / 60.0);
    }
    /// Puts the player somewhere (the body is switched off for the move, so nothing pushes back).
    void Teleport(Vec3 position) {
        auto* body = player->GetComponent<CharacterController>();
        body->SetEnabled(false);
        player->transform()->SetPosition(position);
        body->SetEnabled(true);
    }
    Vec3 CameraPosition() const { return brain->transform()->position(); }
    Vec3 PivotPosition() const { return Scene::Active().Find("Camera Pivot")->transform()->position(); }

    ScriptedInputBackend input;
    bool loaded = false;
    // These point into the loaded scene, which owns the objects; do not use them once TearDown has
    // cleared it.
    GameObject* player = nullptr;
    demo::DemoCharacterController* demo = nullptr;
    Animator* animator = nullptr;
    CameraBrain* brain = nullptr;
};

}  // namespace engine::test
