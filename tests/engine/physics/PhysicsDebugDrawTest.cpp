// The debug view: nothing while off; collider outlines and this frame's queries while on.
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::test {
namespace {

using PhysicsDebugDraw = PhysicsTest;

size_t CountColor(const std::vector<DebugLine>& lines, Color color) {
    size_t n = 0;
    for (const DebugLine& l : lines) n += l.color == color ? 1 : 0;
    return n;
}

TEST_F(PhysicsDebugDraw, OffDrawsNothingAndRecordsNothing) {
    Box("Crate", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.f, kAllLayers, hit);
    EXPECT_TRUE(world().DebugLines().empty());
    PhysicsWorld::SetDebugDraw(true);
    EXPECT_EQ(world().DebugLines().size(), 12u);  // only the box: the earlier ray was not recorded
}

TEST_F(PhysicsDebugDraw, OutlinesCollidersWhereTheyAre) {
    PhysicsWorld::SetDebugDraw(true);
    auto* box = Box("Crate", {0, 0, 0}, {2, 2, 2});
    Box("Zone", {10, 0, 0}, {1, 1, 1}, true);
    Object("Hero", {-10, 0, 0})->AddComponent<CharacterController>();
    const std::vector<DebugLine> lines = world().DebugLines();
    EXPECT_EQ(CountColor(lines, PhysicsDebugColors::Solid()), 12u);
    EXPECT_EQ(CountColor(lines, PhysicsDebugColors::Trigger()), 12u);
    EXPECT_GT(CountColor(lines, PhysicsDebugColors::Character()), 0u);
    // The box's edges follow it when it moves.
    box->transform()->SetPosition({0, 5, 0});
    float lowest = 1e9f;
    for (const DebugLine& l : world().DebugLines())
        if (l.color == PhysicsDebugColors::Solid()) lowest = std::min({lowest, l.from.y, l.to.y});
    EXPECT_NEAR(lowest, 4.f, 1e-4f);
}

TEST_F(PhysicsDebugDraw, QueriesOfTheCurrentFrameAreShown) {
    PhysicsWorld::SetDebugDraw(true);
    Box("Crate", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.f, kAllLayers, hit);           // hit: red, with its normal
    Physics::SphereCast({5, 5, 0}, 0.5f, {0, -1, 0}, 10.f, kAllLayers, hit);  // miss: grey
    const std::vector<DebugLine> lines = world().DebugLines();
    EXPECT_EQ(CountColor(lines, PhysicsDebugColors::QueryHit()), 1u);
    EXPECT_EQ(CountColor(lines, PhysicsDebugColors::HitNormal()), 1u);
    EXPECT_GT(CountColor(lines, PhysicsDebugColors::QueryMiss()), 1u);
    Frames(1);  // a new frame starts with no query shapes
    EXPECT_EQ(world().DebugLines().size(), 12u);
}

}  // namespace
}  // namespace engine::test
