#pragma once
// Small test lands for course objects, with the real character (Prefabs/Player) under a
// gameplay manager, as the game has it. Course objects come from their shipped templates
// (Prefabs/Course/*) or are built here from a box and a component; the character is dropped
// onto them or walked with the joystick's event.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/character/CharacterGraphicW.h"
#include "game/character/ControlPositionJoyStick.h"
#include "game/character/PlayerMoveConfigsW.h"
#include "game/character/PlayerW.h"
#include "game/stage/GameplayManagerW.h"
#include "tests/engine/core/CoreTestSupport.h"
#include "toolkit/Pool/PoolObjects.h"

namespace course::test {

using engine::GameObject;
using engine::Vec3;

void RegisterTypesOnce();

class CourseTest : public engine::test::SceneTest {
protected:
    void SetUp() override {
        RegisterTypesOnce();
        SceneTest::SetUp();
        engine::tween::Tweens::Reset();
        errorLines = engine::Log::OnLine().Subscribe([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
        home = GameObject::Create("Gameplay");
        gameplay = home->AddComponent<GameplayManagerW>();
    }
    void TearDown() override {
        errorLines.Disconnect();
        SceneTest::TearDown();
        engine::tween::Tweens::Reset();
        engine::Time::SetTimeScale(1.f);
    }

    /// The character, activated, standing at `feet` under the home object: the real PlayerW
    /// with the shipped movement settings, its capsule and a graphic (no model: the look does
    /// not matter here).
    PlayerW* MakePlayer(Vec3 feet) {
        GameObject* go = GameObject::Create("Player", home->transform());
        go->SetActive(false);
        go->SetTag("Player");
        go->SetLayer(8);
        auto* body = go->AddComponent<engine::CharacterController>();
        body->SetCenter({0.f, 1.f, 0.f});
        body->SetHeight(2.f);
        body->SetRadius(0.4f);
        GameObject* graphic = GameObject::Create("Graphic", go->transform());
        auto* look = graphic->AddComponent<CharacterGraphicW>();
        player = go->AddComponent<PlayerW>();
        player->moveConfigs = engine::Resources::Load<PlayerMoveConfigsW>("Datas/Configs/PlayerMoveConfigs");
        player->graphic = look;
        go->SetActive(true);
        player->SetPosition(feet, engine::IdentityQuat());
        player->SetIsActivated(true);
        gameplay->player = player;
        return player;
    }
    /// A copy of a shipped template at a world position.
    GameObject* Place(std::string_view path, Vec3 at) {
        GameObject* original = engine::Resources::Load<GameObject>(path);
        EXPECT_NE(original, nullptr) << path;
        if (!original) return GameObject::Create("missing");
        GameObject* copy = engine::Instantiate(original);
        copy->transform()->SetPosition(at);
        return copy;
    }
    /// A box of `size` whose top face is centred at `top`, solid unless `trigger`.
    GameObject* Box(std::string name, Vec3 top, Vec3 size, bool trigger = false) {
        GameObject* go = GameObject::Create(std::move(name));
        go->transform()->SetPosition(top - Vec3(0.f, size.y * 0.5f, 0.f));
        auto* col = go->AddComponent<engine::BoxCollider>();
        col->SetSize(size);
        col->SetIsTrigger(trigger);
        go->AddComponent<engine::MeshRenderer>()->size = size;
        return go;
    }
    /// A component of type T added to `go` before it is activated (as a template fills fields).
    template <class T, class Setup>
    T* With(GameObject* go, Setup setup) {
        go->SetActive(false);
        T* t = go->AddComponent<T>();
        setup(*t);
        go->SetActive(true);
        return t;
    }
    /// The joystick's direction for the next `n` frames (x right, y forward), then none.
    void Walk(engine::Vec2 direction, int n) {
        for (int i = 0; i < n; ++i) {
            ControlPositionJoyStick::OnChangeMoveInput(direction);
            Frames(1);
        }
        ControlPositionJoyStick::OnChangeMoveInput({0.f, 0.f});
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    /// Runs frames until `done` holds (at most `maxFrames`); the frames it took, or -1.
    template <class Pred>
    int FramesUntil(Pred done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return i;
            Frames(1);
        }
        return done() ? maxFrames : -1;
    }
    Vec3 Feet() const { return player->transform()->position(); }
    /// Instances of a pool waiting in their queue (spawned effects come back after their time).
    static size_t InPool(const std::string& name) {
        return OrvikExtension::PoolObjects::Ins()->CountInPool(name);
    }

    GameObject* home = nullptr;
    GameplayManagerW* gameplay = nullptr;
    PlayerW* player = nullptr;
    std::vector<std::string> errors;
    engine::Connection errorLines;
};

}  // namespace course::test
