// Paths: the geometry (lengths, points by distance, curves through their waypoints) and path
// tweens (waypoint callbacks in order of travel, closed and reversed paths, loops, speed,
// orientation).
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "engine/tween/WaypointPath.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine::tween::test {
namespace {

// Tests waypoint paths in two layers. The first builds paths directly and asks for positions,
// directions and waypoint indices by distance travelled; Build must come after the points are set,
// since lengths come from it. The second moves an object along such paths with tweens, through a
// fixture that records each waypoint callback, so that order, timing and place can be compared
// with hand-worked values.
TEST(WaypointPathTest, StraightSegmentsAreMeasuredAndWalkedByDistance) {
    WaypointPath path;
    // Segments of 3, 4 and 12 units put the waypoints at distances 0, 3, 7 and 19. Distance 5 is
    // thus 2 units up the second segment, and 13 is 6 units along the third.
    path.points() = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {3, 4, 12}};
    path.Build(PathType::Linear, 10);
    EXPECT_FLOAT_EQ(path.length(), 19.f);
    EXPECT_FLOAT_EQ(path.DistanceAt(2), 7.f);
    ExpectNear(path.PositionAt(1.5f), {1.5f, 0, 0});
    ExpectNear(path.PositionAt(5.f), {3, 2, 0});
    ExpectNear(path.PositionAt(13.f), {3, 4, 6});
    // Distances outside the path are clamped to its ends, not extrapolated.
    EXPECT_EQ(path.PositionAt(100.f), Vec3(3, 4, 12));
    EXPECT_EQ(path.PositionAt(-1.f), Vec3(0, 0, 0));
    ExpectNear(path.DirectionAt(5.f), {0, 1, 0});
    // The two searches round opposite ways between waypoints but agree on one met exactly: 6.9
    // still belongs to waypoint 1, while 3.1 already looks ahead to 2.
    EXPECT_EQ(path.LastPointAtOrBefore(6.9f), 1);
    EXPECT_EQ(path.LastPointAtOrBefore(7.f), 2);
    EXPECT_EQ(path.FirstPointAtOrAfter(3.1f), 2);
    EXPECT_EQ(path.FirstPointAtOrAfter(3.f), 1);
}

TEST(WaypointPathTest, DirectionAtTheEndsIsThatOfTheEndSegments) {
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        SCOPED_TRACE(static_cast<int>(type));
        WaypointPath path;
        path.points() = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}};
        path.Build(type, 4);
        // The loose tolerance is for the curved type, whose first and last pieces only roughly
        // follow the straight legs.
        ExpectNear(path.DirectionAt(0.f), {1, 0, 0}, 0.2f);
        ExpectNear(path.DirectionAt(path.length()), {0, 0, 1}, 0.2f);
        ExpectNear(path.DirectionAt(path.length() + 5.f), {0, 0, 1}, 0.2f);
        ExpectNear(path.PositionAt(path.length()), {2, 0, 2});
    }
}

TEST(WaypointPathTest, CurvesPassThroughTheirWaypointsAndResolutionRefinesTheLength) {
    WaypointPath coarse, fine;
    coarse.points() = fine.points() = {{0, 0, 0}, {2, 2, 0}, {4, 0, 0}, {6, 2, 0}};
    coarse.Build(PathType::CatmullRom, 1);
    fine.Build(PathType::CatmullRom, 50);
    for (int i = 0; i < 4; ++i)
        ExpectNear(fine.PositionAt(fine.DistanceAt(i)), fine.points()[static_cast<size_t>(i)]);
    // One sample per segment measures the chords; the curve is longer than them.
    EXPECT_NEAR(coarse.length(), 3.f * std::sqrt(8.f), 1e-4);
    EXPECT_GT(fine.length(), coarse.length());
    // Walking by distance is even: equal distances give (nearly) equal steps along the curve.
    const float d = fine.length() / 20.f;
    const float step = glm::length(fine.PositionAt(5 * d) - fine.PositionAt(4 * d));
    EXPECT_NEAR(glm::length(fine.PositionAt(15 * d) - fine.PositionAt(14 * d)), step, step * 0.05f);
}

// The two lists grow together: entry n of reachedAt is where the mover stood when entry n of
// reached was reported.
class PathTweenTest : public TweenTest {
protected:
    GameObject* mover = nullptr;
    std::vector<int> reached;
    std::vector<Vec3> reachedAt;

    void SetUp() override {
        TweenTest::SetUp();
        mover = GameObject::Create("mover");
    }
    // Puts the mover on the first waypoint so that the tween has no extra stretch to travel before
    // the path. Linear easing makes distance proportional to time, which the tests count on.
    Tween Run(const std::vector<Vec3>& points, float duration, PathOptions options = {}) {
        mover->transform()->SetPosition(points.front());
        return Path(mover->transform(), points, duration, options)
            .SetEase(Ease::Linear)
            .OnWaypointChange([this](int i) {
                reached.push_back(i);
                reachedAt.push_back(mover->transform()->position());
            });
    }
};

TEST_F(PathTweenTest, WaypointsAreReportedInOrderOfTravel) {
    const std::vector<Vec3> abc = {{0, 0, 0}, {0, 0, 4}, {4, 0, 4}};
    // Repeating the first point by hand and setting the closed option must behave alike: both
    // report index 3 on coming back to the start.
    std::vector<Vec3> closedByHand = abc;
    closedByHand.push_back(abc.front());
    std::vector<Vec3> reversed = abc;
    std::reverse(reversed.begin(), reversed.end());
    PathOptions closed;
    closed.closed = true;

    struct Case {
        const char* name;
        std::vector<Vec3> points;
        PathOptions options;
        int loops;
        LoopType type;
        std::vector<int> expected;
        Vec3 end;
    };
    // Restarting reports the last waypoint and then 0 again, while yoyo reports a turning point
    // once. Incremental loops begin where the last one ended, so a path that ends at (4, 0, 4)
    // finishes its second loop at (8, 0, 8).
    const Case cases[] = {
        {"open", abc, {}, 1, LoopType::Restart, {0, 1, 2}, {4, 0, 4}},
        {"closed option", abc, closed, 1, LoopType::Restart, {0, 1, 2, 3}, {0, 0, 0}},
        {"closed by hand, restarting",
         closedByHand,
         {},
         2,
         LoopType::Restart,
         {0, 1, 2, 3, 0, 1, 2, 3},
         {0, 0, 0}},
        {"reversed", reversed, {}, 1, LoopType::Restart, {0, 1, 2}, {0, 0, 0}},
        {"reversed, yoyo", reversed, {}, 3, LoopType::Yoyo, {0, 1, 2, 1, 0, 1, 2}, {0, 0, 0}},
        {"restart", abc, {}, 2, LoopType::Restart, {0, 1, 2, 0, 1, 2}, {4, 0, 4}},
        {"incremental", abc, {}, 2, LoopType::Incremental, {0, 1, 2, 0, 1, 2}, {8, 0, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the last case's tween so that it can neither move the mover nor add to the
        // cleared list.
        Tweens::Reset();
        reached.clear();
        Tween t = Run(c.points, 1.f, c.options).SetLoops(c.loops, c.type);
        // Steps 1.25 s for each 1 s loop, so rounding in the summed steps cannot leave the tween
        // unfinished.
        Step(0.05f, 25 * c.loops);
        EXPECT_EQ(reached, c.expected);
        ExpectNear(mover->transform()->position(), c.end);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(PathTweenTest, WaypointCallbacksFireWhenTheMoverGetsThere) {
    // 8 units in 1 s: 2 units per step of 0.25 s, so each corner is met exactly. The start
    // waypoint is reported at the first step, which has already moved on.
    Run({{0, 0, 0}, {0, 0, 4}, {4, 0, 4}}, 1.f);
    Step(0.25f);
    EXPECT_EQ(reached, std::vector<int>{0});
    Step(0.25f, 3);
    // Must stop the test on failure, since the lines below index into the list.
    ASSERT_EQ(reachedAt.size(), 3u);
    ExpectNear(reachedAt[1], {0, 0, 4});
    ExpectNear(reachedAt[2], {4, 0, 4});
}

TEST_F(PathTweenTest, StartingAwayFromTheFirstWaypointTravelsThereFirst) {
    Run({{0, 0, 0}, {0, 0, 4}}, 1.f);
    // Moved after the tween was made but before its first step, which shows that the start is read
    // at that step. The way is now 4 + 4 = 8 units in 1 s: 0.25 s reaches z = -2, short of
    // waypoint 0, and 0.5 s reaches it.
    mover->transform()->SetPosition({0, 0, -4});
    Step(0.25f);
    EXPECT_TRUE(reached.empty());
    Step(0.25f);
    EXPECT_EQ(reached, std::vector<int>{0});
    Step(0.5f);
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
    EXPECT_EQ(mover->transform()->position(), Vec3(0, 0, 4));
}

TEST_F(PathTweenTest, SpeedBasedPathsTakeTheirLengthOverSpeed) {
    // The 7 is now a speed: 6 + 8 = 14 units take 2 s. After 1 s the mover has covered 7 units,
    // the whole first leg and 1 unit of the second.
    Tween t = Run({{0, 0, 0}, {0, 0, 6}, {8, 0, 6}}, 7.f).SetSpeedBased();
    Step(1.f);
    EXPECT_FLOAT_EQ(t.Duration(), 2.f);
    ExpectNear(mover->transform()->position(), {1, 0, 6}, 1e-3f);
    Step(1.f);
    EXPECT_EQ(mover->transform()->position(), Vec3(8, 0, 6));
}

TEST_F(PathTweenTest, OrientsAlongTheDirectionOfTravel) {
    PathOptions options;
    options.orientToPath = true;
    // Ten units per second: 0.25 s is midway on the first leg, 0.75 s midway on the second, and
    // 1.25 s the same spot on the way back, now facing the other way.
    Run({{0, 0, 0}, {5, 0, 0}, {5, 0, 5}}, 1.f, options).SetLoops(2, LoopType::Yoyo);
    Step(0.25f);
    ExpectNear(mover->transform()->forward(), {1, 0, 0});
    Step(0.5f);
    ExpectNear(mover->transform()->forward(), {0, 0, 1});
    Step(0.5f);  // on the way back along the second leg
    ExpectNear(mover->transform()->forward(), {0, 0, -1});
}

TEST_F(PathTweenTest, RestartReportsTheFirstWaypointAgain) {
    // Without this the finished tween would be removed, leaving Restart nothing to run.
    Tween t = Run({{0, 0, 0}, {0, 0, 4}}, 1.f).SetAutoKill(false);
    Step(1.f);
    t.Restart();
    Step(1.f);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 0, 1}));
}

}  // namespace
}  // namespace engine::tween::test
