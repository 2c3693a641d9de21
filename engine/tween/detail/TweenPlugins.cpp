#include "engine/tween/detail/TweenPlugins.h"

#include <algorithm>

#include "engine/tween/detail/SafeCall.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine::tween::detail {

template <>
void OffsetPlugin<Vec3>::Apply(TweenCore& core, const ApplyStep& s) {
    set(start + core.offsets.Sample(s.eased));
}

template <>
void OffsetPlugin<Quat>::Apply(TweenCore& core, const ApplyStep& s) {
    set(glm::normalize(start * EulerToQuat(core.offsets.Sample(s.eased))));
}

void PathPlugin::Startup(TweenCore& core) {
    const Vec3 from = get();
    std::vector<Vec3>& points = core.path.points();
    if (core.relative)
        for (Vec3& p : points) p += from;
    // The path runs from wherever the object is; a first waypoint elsewhere is reached later.
    indexOffset = 0;
    if (points.empty() || glm::length(points.front() - from) > 1e-4f) {
        points.insert(points.begin(), from);
        indexOffset = 1;
    }
    if (options.closed) points.push_back(points.front());
    core.path.Build(options.type, options.resolution, options.closed);
    lapShift = points.back() - points.front();
    reached = -1;
}

float PathPlugin::Length(const TweenCore& core) const {
    return core.path.length();
}

void PathPlugin::Apply(TweenCore& core, const ApplyStep& s) {
    const WaypointPath& path = core.path;
    const float distance = std::clamp(s.eased, 0.f, 1.f) * path.length();
    set(path.PositionAt(distance) + lapShift * static_cast<float>(s.lap));
    if (setRotation) {
        Vec3 direction = path.DirectionAt(distance);
        if (s.backward) direction = -direction;
        if (glm::length(direction) > 0.f) setRotation(LookRotation(direction, options.up));
    }

    // Waypoints passed since the last step, in the order of travel.
    const int ahead = path.LastPointAtOrBefore(distance);
    const int behind = path.FirstPointAtOrAfter(distance);
    const int step = ahead > reached ? 1 : (reached >= 0 && behind < reached ? -1 : 0);
    const int goal = step > 0 ? ahead : behind;
    while (step != 0 && reached != goal) {
        reached += step;
        const int index = reached - indexOffset;
        if (index < 0 || !s.callbacks) continue;
        if (!SafeCall(core, core.onWaypointChange, index)) return;
    }
}

}  // namespace engine::tween::detail
