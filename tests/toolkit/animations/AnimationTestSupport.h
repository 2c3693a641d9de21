#pragma once
// A fresh scene, clock and tween manager per test, objects with an animation on them, and
// angle helpers (local Euler angles read back in [0, 360)).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace OrvikExtension::Animation::test {

class AnimationTest : public engine::test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::tween::Tweens::Reset();
        errorLines = engine::Log::OnLine().Subscribe([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        errorLines.Disconnect();
        SceneTest::TearDown();
        engine::tween::Tweens::Reset();
        engine::Time::SetTimeScale(1.f);
    }

    /// A new object holding a T whose fields `setup` sets before the object is activated (as a
    /// template's would be), so Awake and OnEnable see them.
    template <class T, class Setup>
    T* Make(Setup setup, const std::string& name = "animated") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        T* anim = go->AddComponent<T>();
        setup(*anim);
        go->SetActive(true);
        return anim;
    }
    /// A T that only plays when told to (autoPlay cleared).
    template <class T>
    T* MakeStopped(const std::string& name = "animated") {
        return Make<T>([](T& a) { a.autoPlay = false; }, name);
    }
    /// Simulated seconds at 60 frames per second.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    /// Signed difference of two angles in degrees, in (-180, 180].
    static float AngleDiff(float a, float b) { return engine::DeltaAngle(b, a); }

    std::vector<std::string> errors;
    engine::Connection errorLines;
};

}  // namespace OrvikExtension::Animation::test
