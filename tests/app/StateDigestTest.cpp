/*
 * Checks what changes a scene's digest: poses, activity, the random source, stored preferences and
 * the frame clock. Inputs are changed in steps and the digests compared, starting from a reset
 * clock because that state is shared between tests.
 */
#include <gtest/gtest.h>

#include "app/StateDigest.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"

namespace obby {
namespace {

TEST(StateDigestTest, ChangesWithPoseAndActivityOnly) {
    engine::Time::Reset();
    engine::Scene scene;
    engine::GameObject* a = scene.CreateGameObject("a");
    scene.CreateGameObject("b", a->transform());
    const auto d0 = ComputeStateDigest(scene);
    EXPECT_EQ(ComputeStateDigest(scene), d0);
    a->transform()->SetPosition({0, 1, 0});
    const auto d1 = ComputeStateDigest(scene);
    EXPECT_NE(d1, d0);
    a->SetActive(false);
    EXPECT_NE(ComputeStateDigest(scene), d1);
    a->SetActive(true);
    // Back to d1: the digest depends on the present state, not on the toggling that led to it.
    EXPECT_EQ(ComputeStateDigest(scene), d1);
    EXPECT_EQ(FormatDigestLine(30, 0xabcull), "digest frame=30 value=0000000000000abc");
}

TEST(StateDigestTest, CoversTheRandomSourceTheSettingsAndTheClock) {
    engine::Time::Reset();
    engine::Scene scene;
    engine::Random::InitState(5);
    engine::Prefs::DeleteKey("digest_probe");
    const auto d0 = ComputeStateDigest(scene);
    engine::Random::Value();
    const auto d1 = ComputeStateDigest(scene);
    EXPECT_NE(d1, d0);
    engine::Prefs::SetInt("digest_probe", 1);
    const auto d2 = ComputeStateDigest(scene);
    EXPECT_NE(d2, d1);
    engine::Prefs::SetInt("digest_probe", 2);
    EXPECT_NE(ComputeStateDigest(scene), d2);
    engine::Prefs::DeleteKey("digest_probe");
    engine::Time::BeginFrame(1.0 / 60.0);
    // With the key deleted and the random source untouched since d1, only the clock can make the
    // difference.
    EXPECT_NE(ComputeStateDigest(scene), d1);
    engine::Time::Reset();
    EXPECT_EQ(FormatDigest(0xabcull), "0000000000000abc");
}

}  // namespace
}  // namespace obby
