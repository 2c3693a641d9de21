#include <gtest/gtest.h>

#include "app/StateDigest.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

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
    EXPECT_EQ(ComputeStateDigest(scene), d1);
    EXPECT_EQ(FormatDigestLine(30, 0xabcull), "digest frame=30 value=0000000000000abc");
}

}  // namespace
}  // namespace obby
