#pragma once
// The geometry of a path tween: a run of points joined by straight segments or a Catmull-Rom
// curve, measured so that it can be walked by distance at an even speed. Pure maths (no
// tweening state), reused between tweens without reallocating.
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/PathOptions.h"

namespace engine::tween {

class WaypointPath {
public:
    /// The points, in order (the caller fills them, then calls Build).
    std::vector<Vec3>& points() { return points_; }
    const std::vector<Vec3>& points() const { return points_; }

    /// Measures the path. `resolution` (samples per curved segment) is clamped to at least 1;
    /// `loops` makes a curve's ends wrap smoothly when its last point equals its first.
    void Build(PathType type, int resolution, bool loops = false);

    /// Total length in world units (0 for fewer than two points).
    float length() const { return sampleDistance_.empty() ? 0.f : sampleDistance_.back(); }
    int pointCount() const { return static_cast<int>(points_.size()); }
    /// Distance along the path at which point `index` lies.
    float DistanceAt(int index) const;

    /// The point at `distance` along the path (clamped to the ends).
    Vec3 PositionAt(float distance) const;
    /// Unit direction of travel at `distance`; zero where the path has no length.
    Vec3 DirectionAt(float distance) const;

    /// The highest point index whose distance is at or before `distance` (forward travel).
    int LastPointAtOrBefore(float distance) const;
    /// The lowest point index whose distance is at or after `distance` (backward travel).
    int FirstPointAtOrAfter(float distance) const;

private:
    struct Location {
        int segment;
        float u;  // 0..1 inside the segment
    };
    Location Locate(float distance) const;
    Vec3 Evaluate(int segment, float u) const;
    Vec3 Control(int index) const;
    float Tolerance() const;

    std::vector<Vec3> points_;
    // Cumulative distance at each sample; sample k lies in segment k / resolution_.
    std::vector<float> sampleDistance_;
    PathType type_ = PathType::Linear;
    int resolution_ = 1;
    bool loops_ = false;
};

}  // namespace engine::tween
