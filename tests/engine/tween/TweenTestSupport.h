#pragma once
// A fresh scene, clock and tween manager per test, plus stepping helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine::tween::test {

class TweenTest : public engine::test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Tweens::Reset();
    }
    void TearDown() override {
        Tweens::Reset();
        SceneTest::TearDown();
    }
    /// `count` normal update passes of `seconds` each (game and real time alike).
    static void Step(float seconds, int count = 1) {
        for (int i = 0; i < count; ++i) Tweens::Update(UpdateType::Normal, seconds, seconds);
    }
};

using CallLog = std::vector<std::string>;

inline void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace engine::tween::test
