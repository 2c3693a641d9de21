#pragma once
// A fresh scene, clock, screen size and render settings per test, and helpers to place shapes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTypes.h"

namespace engine::test {

class RenderSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Time::SetTimeScale(1.f);
        FrameLoop::Get().ResetAccumulator();
        Scene::SetActive(&scene);
        RenderSettings::Reset();
        Screen::SetSize(720, 1280);
    }
    void TearDown() override {
        scene.Clear();
        Scene::SetActive(nullptr);
        RenderSettings::Reset();
    }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) FrameLoop::Get().RunFrame(dt);
    }
    /// Loads content/scenes/sample.json into the test's scene (its music needs the audio types).
    static bool LoadSampleScene() {
        RegisterRenderTypes();
        RegisterAudioTypes();
        Resources::SetContentRoot(std::string(OBBY_SOURCE_DIR) + "/content");
        return SceneLoader::Load("sample");
    }
    /// A camera at `position` looking along +Z (or at `target` if given).
    Camera* MakeCamera(Vec3 position = {0, 0, 0}, const Vec3* target = nullptr) {
        GameObject* go = GameObject::Create("Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(position);
        if (target) go->transform()->LookAt(*target);
        return go->AddComponent<Camera>();
    }
    MeshRenderer* MakeShape(PrimitiveType type, Vec3 position, std::shared_ptr<Material> material,
                            const std::string& name = "Shape") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* r = go->AddComponent<MeshRenderer>();
        r->primitive = type;
        r->SetSharedMaterial(std::move(material));
        return r;
    }
    Scene scene;
};

}  // namespace engine::test
