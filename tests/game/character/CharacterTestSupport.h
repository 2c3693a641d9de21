#pragma once
// A fresh scene per test with the whole game's types, the shipped character
// (Prefabs/Player), scripted input, and helpers to build small test lands out
// of boxes. The stick is scripted: a Stick component raises the joystick's move
// event once a frame with the vector the test holds, as the play screen's
// joystick does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Boot.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/character/CharacterAnimatorW.h"
#include "game/character/CharacterGraphicW.h"
#include "game/character/CharacterModelW.h"
#include "game/character/ControlPositionJoyStick.h"
#include "game/character/InputManagerW.h"
#include "game/character/PlayerMoveConfigsW.h"
#include "game/character/PlayerW.h"

namespace character_test {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

/// Raises the joystick's move event every frame with `value`.
struct Stick : engine::Component {
    Vec2 value{0.f};
    void Update() { ControlPositionJoyStick::OnChangeMoveInput.Invoke(value); }
};

/// Lines logged at a level while it lives.
class LogCapture {
public:
    explicit LogCapture(engine::LogLevel level = engine::LogLevel::Error)
        : connection_(
              engine::Log::OnLine().Subscribe([this, level](engine::LogLevel l, std::string_view line) {
                  if (l == level) lines.emplace_back(line);
              })) {}
    bool Contains(std::string_view text) const {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    engine::Connection connection_;
};

class CharacterTest : public ::testing::Test {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        engine::Time::Reset();
        engine::Time::SetTimeScale(1.f);
        engine::FrameLoop::Get().ResetAccumulator();
        engine::tween::Tweens::Reset();
        engine::Screen::SetSize(720, 1280);
        engine::Input::Reset();
        engine::Input::SetBackend(&input);
        engine::ui::EventSystem::Get().Reset();
        engine::LayerCollisionMatrix::Reset();
        obby::RegisterAllTypes();
        engine::Resources::SetContentRoot(std::string(OBBY_SOURCE_DIR) + "/content");
        engine::Scene::SetActive(&scene);

        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        GameObject::Create("Input")->AddComponent<InputManagerW>();
        stick = GameObject::Create("Stick")->AddComponent<Stick>();
    }
    void TearDown() override {
        scene.Clear();
        engine::Scene::SetActive(nullptr);
        engine::tween::Tweens::Reset();
        engine::Resources::UnloadAll();
        engine::Input::SetBackend(nullptr);
        engine::Input::Reset();
        engine::ui::EventSystem::Get().Reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::FrameLoop::Get().RunFrame(kFrame);
    }
    /// Runs frames until `done` holds (at most `limit`); returns the frames run.
    template <class F>
    int FramesUntil(F done, int limit = 600) {
        int n = 0;
        while (!done() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }

    /// A solid box of the test land: `top` is the height of its upper face.
    GameObject* Box(const std::string& name, Vec3 centre, Vec3 size, Vec3 eulerDegrees = Vec3(0.f)) {
        GameObject* box = GameObject::Create(name);
        box->transform()->SetPositionAndRotation(centre, engine::EulerToQuat(eulerDegrees));
        box->AddComponent<engine::BoxCollider>()->SetSize(size);
        return box;
    }
    /// The ground: a 40 x 40 slab whose top is at y = 0.
    GameObject* Floor() { return Box("Floor", Vec3(0.f, -0.5f, 0.f), Vec3(40.f, 1.f, 40.f)); }

    /// The shipped character at `position`, activated, facing +z.
    PlayerW* SpawnPlayer(Vec3 position = Vec3(0.f), bool activate = true) {
        GameObject* original = engine::Resources::Load<GameObject>("Prefabs/Player");
        GameObject* copy = original ? engine::Instantiate(original) : nullptr;
        player = copy ? copy->GetComponent<PlayerW>() : nullptr;
        if (!player) return nullptr;
        player->SetPosition(position, engine::IdentityQuat());
        player->SetIsActivated(activate);
        return player;
    }
    /// The character's movement settings, to change for this test (the resource cache, and
    /// with it the record, is dropped after each test).
    PlayerMoveConfigsW& OwnConfigs() { return *player->moveConfigs; }
    /// Lets the character settle on the ground below it.
    void Settle() { Frames(20); }

    CharacterAnimatorW* Animator() const { return player->Graphic()->CurrentModel()->Animator(); }
    Vec3 Position() const { return player->transform()->position(); }

    void PressJump() { input.PressKey(engine::KeyCode::Space); }
    void ReleaseJump() { input.ReleaseKey(engine::KeyCode::Space); }
    /// One jump press: down this frame, up the next.
    void TapJump() {
        PressJump();
        Frames(1);
        ReleaseJump();
    }

    engine::Scene scene;
    engine::ScriptedInputBackend input;
    engine::Camera* camera = nullptr;
    Stick* stick = nullptr;
    PlayerW* player = nullptr;
};

}  // namespace character_test
