/*
 * Produces the route's samples through BizierPointCreator's static reader and sampler, and returns
 * an empty list when either one refuses.
 */
#include "game/course/BizierRouteObby.h"

#include "game/course/BizierPointCreator.h"

std::vector<engine::Vec3> BizierRouteObby::GetPath() {
    std::array<engine::Vec3, 4> p;
    const std::string& name = gameObject()->name();
    if (!BizierPointCreator::ReadControlPoints(controlPoints, p, name)) return {};
    return BizierPointCreator::SampleCurve(p, numOfPoint, name);
}
