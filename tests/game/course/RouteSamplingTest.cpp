// The point creators' arithmetic: Bézier samples with the step added up in single precision,
// the even resampling of polylines, and the patrol's path and turning rule.
#include <gtest/gtest.h>

#include <vector>

#include "game/course/BizierPointCreator.h"
#include "game/course/MoveObjectParkour.h"
#include "game/course/SimplePointCreator.h"

using engine::Vec3;

namespace {

// Checks the route arithmetic as plain static functions over literal tables, with no scene or
// character. Curve sampling, polyline resampling and path building feed their point lists to this
// helper, while the turning rule is checked as a list of steps. The helper asserts the sizes first
// so that indexing stays in range; that assert leaves only the helper, and the calling test goes
// on with its next case.
void ExpectPoints(const std::vector<Vec3>& got, const std::vector<Vec3>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-5f) << "point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-5f) << "point " << i;
        EXPECT_NEAR(got[i].z, want[i].z, 1e-5f) << "point " << i;
    }
}

const std::array<Vec3, 4> kArch = {Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(1, 1, 0), Vec3(1, 0, 0)};

}  // namespace

TEST(BezierSampling, FiveSamplesOfAnArch) {
    // Five samples give a step of 0.25. At t = 0.5 the Bézier weights are 1/8, 3/8, 3/8, 1/8, so x
    // = 3/8 + 1/8 = 0.5 and y = 3/8 + 3/8 = 0.75.
    ExpectPoints(BizierPointCreator::SampleCurve(kArch, 5),
                 {{0, 0, 0}, {0.15625f, 0.5625f, 0}, {0.5f, 0.75f, 0}, {0.84375f, 0.5625f, 0}, {1, 0, 0}});
}

TEST(BezierSampling, CountsFollowTheSinglePrecisionStep) {
    // Counts computed apart from the game (a C loop over volatile floats). Where the added-up
    // step passes 1 by a rounding error the last sample is left out; 1 sample is t = 0 alone.
    struct Case {
        int numOfPoint;
        size_t samples;
    };
    // For 11 the step is 0.1, and ten additions of it in single precision end just above 1, so the
    // sample at t = 1 is dropped and 10 remain.
    const Case cases[] = {{1, 1},   {2, 2},   {3, 3},   {5, 5},   {10, 10}, {11, 10}, {12, 11}, {13, 13},
                          {15, 14}, {19, 18}, {21, 20}, {26, 25}, {27, 26}, {28, 28}, {44, 43}, {60, 59}};
    for (const Case& c : cases) {
        const std::vector<Vec3> path = BizierPointCreator::SampleCurve(kArch, c.numOfPoint);
        EXPECT_EQ(path.size(), c.samples) << "numOfPoint " << c.numOfPoint;
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.front(), kArch[0]) << "numOfPoint " << c.numOfPoint;
    }
}

TEST(BezierSampling, ZeroOrNegativeCountIsRefusedNotLoopedOn) {
    // With 0 the step 1 / (0 - 1) would be negative and the sum would never pass 1; the expected
    // answer is an empty list.
    for (int n : {0, -1, -7}) EXPECT_TRUE(BizierPointCreator::SampleCurve(kArch, n, "Curve").empty()) << n;
}

TEST(PolylineResampling, CasesTable) {
    struct Case {
        const char* what;
        std::vector<Vec3> in;
        int count;
        std::vector<Vec3> want;
    };
    // The expected spacing is the total length over one less than the larger of wanted count and
    // vertex count. In the corner case 12 / 2 = 6: a point at x = 6, then 4 units to the corner
    // and 2 beyond it reach (10, 0, 2), and the end is added again. With the short segment, 5 / 2
    // = 2.5 leads from the vertex at 1 to 3.5.
    const std::vector<Case> cases = {
        {"two points 10 apart, three wanted: the end comes twice",
         {{0, 0, 0}, {10, 0, 0}},
         3,
         {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 0, 0}}},
        {"spacing under 0.01: unchanged",
         {{0, 0, 0}, {0.01f, 0, 0}, {0.02f, 0, 0}, {0.025f, 0, 0}, {0.03f, 0, 0}},
         5,
         {{0, 0, 0}, {0.01f, 0, 0}, {0.02f, 0, 0}, {0.025f, 0, 0}, {0.03f, 0, 0}}},
        {"a corner: the distance left before it is carried past it",
         {{0, 0, 0}, {10, 0, 0}, {10, 0, 2}},
         3,
         {{0, 0, 0}, {6, 0, 0}, {10, 0, 2}, {10, 0, 2}}},
        {"a short segment puts its end vertex in; the walk then starts afresh from it",
         {{0, 0, 0}, {1, 0, 0}, {5, 0, 0}},
         2,
         {{0, 0, 0}, {1, 0, 0}, {3.5f, 0, 0}, {5, 0, 0}}},
        {"fewer wanted than given: the vertex count rules",
         {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}},
         1,
         {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {8, 0, 0}}},
        {"one point: unchanged", {{3, 1, 2}}, 4, {{3, 1, 2}}},
        {"no points", {}, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectPoints(SimplePointCreator::Resample(c.in, c.count), c.want);
    }
}

TEST(PatrolPath, ClosedAndReversedPaths) {
    const std::vector<Vec3> pts = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
    ExpectPoints(MoveObjectParkour::BuildPath(pts, false, false), pts);
    ExpectPoints(MoveObjectParkour::BuildPath(pts, true, false),
                 {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 0}});
    // Closed first, then the whole list reversed.
    ExpectPoints(MoveObjectParkour::BuildPath(pts, true, true), {{0, 0, 0}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}});
    // An open path starts at its last point when reversed, whereas a closed one starts and ends at
    // the first point either way.
    ExpectPoints(MoveObjectParkour::BuildPath(pts, false, true), {{1, 0, 1}, {1, 0, 0}, {0, 0, 0}});
}

TEST(PatrolPath, LookStepTurnsAboutAtTheEnds) {
    // Waypoints of a yoyo patrol over 4 points: forwards 0..3, then back 2, 1, 0, then forwards.
    bool backwards = false;
    std::vector<int> steps;
    // The flag is carried from call to call, so the order matters: index 2 gives 1 on the way out
    // and -1 on the way back.
    for (int i : {0, 1, 2, 3, 2, 1, 0, 1}) steps.push_back(MoveObjectParkour::LookStep(i, 3, backwards));
    EXPECT_EQ(steps, (std::vector<int>{1, 1, 1, -1, -1, -1, 1, 1}));
}
