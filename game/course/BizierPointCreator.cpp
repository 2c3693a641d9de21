/*
 * Reads four control points into an array, then evaluates the cubic at stepped values of t. Both
 * steps are static, so BizierRouteObby shares them without deriving from this class. A step that
 * fails logs an error and GetPath returns no points.
 */
#include "game/course/BizierPointCreator.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using engine::Vec3;

// The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
Vec3 BizierPointCreator::CurvePoint(const std::array<Vec3, 4>& p, float t) {
    const float u = 1.f - t;
    return u * u * u * p[0] + 3.f * t * u * u * p[1] + 3.f * t * t * u * p[2] + t * t * t * p[3];
}

std::vector<Vec3> BizierPointCreator::SampleCurve(const std::array<Vec3, 4>& p, int numOfPoint,
                                                  std::string_view owner) {
    std::vector<Vec3> path;
    // A count of 0 would give a step of -1, and t would move away from 1 without ending the loop.
    if (numOfPoint <= 0) {
        engine::Log::Error("Route '{}': numOfPoint {} refused (must be 1 or more)", owner, numOfPoint);
        return path;
    }
    // One sample gives a step of infinity: t = 0 is taken, then t leaves the range at once.
    const float step = 1.f / static_cast<float>(numOfPoint - 1);
    for (float t = 0.f; t <= 1.f; t += step) path.push_back(CurvePoint(p, t));
    return path;
}

bool BizierPointCreator::ReadControlPoints(const std::vector<engine::Transform*>& controlPoints,
                                           std::array<Vec3, 4>& out, std::string_view owner) {
    // Entries before the failing one are already written, so out is complete only on true.
    for (size_t i = 0; i < out.size(); ++i) {
        if (i >= controlPoints.size() || !controlPoints[i]) {
            engine::Log::Error("Route '{}': controlPoints[{}] is not set (a curve needs four)", owner, i);
            return false;
        }
        out[i] = controlPoints[i]->position();
    }
    return true;
}

std::vector<Vec3> BizierPointCreator::GetPath() {
    std::array<Vec3, 4> p;
    const std::string& name = gameObject()->name();
    if (!ReadControlPoints(controlPoints, p, name)) return {};
    return SampleCurve(p, numOfPoint, name);
}
