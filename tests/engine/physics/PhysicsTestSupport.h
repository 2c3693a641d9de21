#pragma once
// A fresh scene per test with its physics world, helpers to place colliders, a log of trigger
// callbacks, and a capture of logged errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {

/// Error lines logged while it lives.
class ErrorCapture {
public:
    ErrorCapture()
        : connection_(Log::OnLine().Subscribe([this](LogLevel level, std::string_view line) {
              if (level == LogLevel::Error) lines.emplace_back(line);
          })) {}
    bool Contains(std::string_view text) const {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    Connection connection_;
};

/// Logs "<owner> enter|stay|exit <other>" for every trigger callback it gets.
struct TriggerLog : Component {
    CallLog* log = nullptr;
    void OnTriggerEnter(Collider& other) override { Add("enter", other); }
    void OnTriggerStay(Collider& other) override { Add("stay", other); }
    void OnTriggerExit(Collider& other) override { Add("exit", other); }
    void Add(const char* what, Collider& other) {
        log->push_back(gameObject()->name() + " " + what + " " + other.gameObject()->name());
    }
};

class PhysicsTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        LayerCollisionMatrix::Reset();
        PhysicsWorld::SetDebugDraw(false);
    }
    void TearDown() override {
        SceneTest::TearDown();
        LayerCollisionMatrix::Reset();
        PhysicsWorld::SetDebugDraw(false);
    }
    PhysicsWorld& world() { return PhysicsWorld::Get(); }

    GameObject* Object(const std::string& name, Vec3 position, int layer = 0) {
        GameObject* go = scene.CreateGameObject(name);
        go->transform()->SetPosition(position);
        go->SetLayer(layer);
        return go;
    }
    BoxCollider* Box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false, int layer = 0) {
        auto* box = Object(name, position, layer)->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    SphereCollider* Sphere(const std::string& name, Vec3 position, float radius, bool trigger = false,
                           int layer = 0) {
        auto* sphere = Object(name, position, layer)->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        return sphere;
    }
    /// Adds a TriggerLog writing to `log` on the collider's object.
    void Watch(Collider* c) { c->gameObject()->AddComponent<TriggerLog>()->log = &log; }
    /// One physics step, with a marker in the log so sequences read step by step.
    void Step() {
        log.push_back("-- step");
        world().Step();
    }

    CallLog log;
};

}  // namespace engine::test
