#pragma once
// Samples a cubic Bézier curve through the world positions of four control points P0..P3:
// t runs from 0 by step = 1 / (numOfPoint - 1), the step added up in single precision, while
// t <= 1. With 5 samples t takes 0, 0.25, 0.5, 0.75 and 1; for counts whose step does not add up
// exactly the last t may pass 1 by a rounding error, and that sample is then left out (the
// sampling tables of the tests pin the counts). A count of 0 or below would never reach 1 and is
// refused with an error line (no points).
#include <array>
#include <string_view>
#include <vector>

#include "game/course/BasePointCreator.h"

class BizierPointCreator : public BasePointCreator {
public:
    /// The four control points P0, P1, P2, P3 (only the first four are read).
    std::vector<engine::Transform*> controlPoints;
    /// Number of samples. Default 5.
    int numOfPoint = 5;

    std::vector<engine::Vec3> GetPath() override;

    /// The curve's point at t: (1-t)^3 P0 + 3t(1-t)^2 P1 + 3t^2(1-t) P2 + t^3 P3.
    static engine::Vec3 CurvePoint(const std::array<engine::Vec3, 4>& p, float t);
    /// The samples of the curve for numOfPoint (see the header comment); `owner` names the object
    /// in the error line of a refused count.
    static std::vector<engine::Vec3> SampleCurve(const std::array<engine::Vec3, 4>& p, int numOfPoint,
                                                 std::string_view owner = {});
    /// The world positions of the first four control points; false (logged, naming `owner`) when
    /// fewer than four are set.
    static bool ReadControlPoints(const std::vector<engine::Transform*>& controlPoints,
                                  std::array<engine::Vec3, 4>& out, std::string_view owner);
};
