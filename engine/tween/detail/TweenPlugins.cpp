/*
 * Starts and applies the plugins whose data lives in the tween's extras: keyed offsets and
 * waypoint paths. Startup builds the path once and leaves the point numbering and lap shift that
 * Apply depends on. Apply writes position, then rotation, and only then runs waypoint callbacks,
 * because one of them may take the tween over.
 */
#include "engine/tween/detail/TweenPlugins.h"

#include <algorithm>

#include "engine/tween/detail/SafeCall.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine::tween::detail {

template <>
void OffsetPlugin<Vec3>::Apply(TweenCore& core, const ApplyStep& s) {
    set(start + core.more().offsets.Sample(s.eased));
}

// The offset multiplies on the right, so it turns about the rest orientation's own axes.
template <>
void OffsetPlugin<Quat>::Apply(TweenCore& core, const ApplyStep& s) {
    set(glm::normalize(start * EulerToQuat(core.more().offsets.Sample(s.eased))));
}

void PathPlugin::Startup(TweenCore& core) {
    const Vec3 from = get();
    TweenExtras& more = core.more();
    std::vector<Vec3>& points = more.path.points();
    if (core.relative)
        for (Vec3& p : points) p += from;
    // The path runs from wherever the object is; a first waypoint elsewhere is reached later.
    indexOffset = 0;
    if (points.empty() || glm::length(points.front() - from) > 1e-4f) {
        points.insert(points.begin(), from);
        indexOffset = 1;
    }
    const PathOptions& options = more.pathOptions;
    // Closed after `from` went in front, so the lap returns to where the object began.
    if (options.closed) points.push_back(points.front());
    more.path.Build(options.type, options.resolution, options.closed);
    lapShift = points.back() - points.front();
    reached = -1;
}

float PathPlugin::Length(const TweenCore& core) const {
    return core.more().path.length();
}

void PathPlugin::Apply(TweenCore& core, const ApplyStep& s) {
    TweenExtras& more = core.more();
    const WaypointPath& path = more.path;
    const float distance = std::clamp(s.eased, 0.f, 1.f) * path.length();
    set(path.PositionAt(distance) + lapShift * static_cast<float>(s.lap));
    if (more.pathRotation) {
        Vec3 direction = path.DirectionAt(distance);
        if (s.backward) direction = -direction;
        if (glm::length(direction) > 0.f) more.pathRotation(LookRotation(direction, more.pathOptions.up));
    }

    // Waypoints passed since the last step, in the order of travel.
    const int ahead = path.LastPointAtOrBefore(distance);
    int step = 0, goal = reached;
    if (ahead > reached) {
        step = 1;
        goal = ahead;
    } else if (reached >= 0) {
        // Going back, with `reached` 3 and the distance between points 1 and 2, `ahead` is 1 but
        // `behind` is 2, so only point 2 is newly reached.
        const int behind = path.FirstPointAtOrAfter(distance);
        if (behind < reached) {
            step = -1;
            goal = behind;
        }
    }
    while (reached != goal) {
        reached += step;
        const int index = reached - indexOffset;
        // `reached` has already moved, so points passed with callbacks off are not reported later.
        if (index < 0 || !s.callbacks) continue;
        if (!SafeCall(core, more.onWaypointChange, index)) return;
    }
}

}  // namespace engine::tween::detail
