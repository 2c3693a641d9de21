#pragma once
// A fresh scene and clock per test, and a log of lifecycle calls to compare with expectations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine::test {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Time::SetTimeScale(1.f);
        FrameLoop::Get().ResetAccumulator();
        Scene::SetActive(&scene);
    }
    void TearDown() override {
        scene.Clear();
        Scene::SetActive(nullptr);
    }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) FrameLoop::Get().RunFrame(dt);
    }
    Scene scene;
};

using CallLog = std::vector<std::string>;

}  // namespace engine::test
