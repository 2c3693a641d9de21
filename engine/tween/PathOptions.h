#pragma once
// Settings of a path tween (a move through waypoints).
#include "engine/core/Math.h"

namespace engine::tween {

enum class PathType {
    /// Straight segments between the waypoints, in full 3-D.
    Linear,
    /// A smooth Catmull-Rom curve through the waypoints.
    CatmullRom,
};

struct PathOptions {
    PathType type = PathType::Linear;
    /// Samples per segment used to measure and walk curved paths at an even speed. Straight
    /// segments are measured exactly and do not need it. At least 1; default 10.
    int resolution = 10;
    /// Go back to the start position at the end (one more segment). Reaching it reports the
    /// waypoint index equal to the number of waypoints given.
    bool closed = false;
    /// Turn the moved object to look along its direction of travel.
    bool orientToPath = false;
    /// Up direction kept while orienting to the path.
    Vec3 up{0.f, 1.f, 0.f};
};

}  // namespace engine::tween
