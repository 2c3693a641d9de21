/*
 * Measures a run of points and walks it by distance. Build samples the path through Evaluate and
 * stores the running length at each sample; Locate searches that table to turn a distance into a
 * segment and a parameter u, which Evaluate turns back into a position. The point searches read
 * the same table through DistanceAt. Build must run again after the points change, or the
 * distances describe the old path.
 */
#include "engine/tween/WaypointPath.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

// The three settings are stored before sampling because Evaluate and Control read them. The table
// gets segments * resolution_ + 1 entries: 4 points at resolution 10 give 31. Lengths are sums of
// straight chords, so a coarse resolution measures a curve slightly short.
void WaypointPath::Build(PathType type, int resolution, bool loops) {
    type_ = type;
    // Straight segments are exact with one sample each; only curves need subdividing.
    resolution_ = type == PathType::Linear ? 1 : std::max(1, resolution);
    loops_ = loops;
    sampleDistance_.clear();
    // One point gets a single entry of 0, no points leave the table empty; length() is 0 either
    // way.
    if (points_.size() < 2) {
        if (!points_.empty()) sampleDistance_.push_back(0.f);
        return;
    }
    const int segments = static_cast<int>(points_.size()) - 1;
    sampleDistance_.reserve(static_cast<size_t>(segments * resolution_ + 1));
    sampleDistance_.push_back(0.f);
    Vec3 previous = points_[0];
    float total = 0.f;
    for (int s = 0; s < segments; ++s) {
        // Starts at 1 because a segment's u = 0 is the last sample of the segment before it.
        for (int j = 1; j <= resolution_; ++j) {
            const Vec3 p = Evaluate(s, static_cast<float>(j) / static_cast<float>(resolution_));
            total += glm::length(p - previous);
            sampleDistance_.push_back(total);
            previous = p;
        }
    }
}

float WaypointPath::DistanceAt(int index) const {
    // Must precede the clamp: without points its upper bound would be -1, below the lower one,
    // which std::clamp does not allow.
    if (sampleDistance_.empty()) return 0.f;
    const int sample = std::clamp(index, 0, pointCount() - 1) * resolution_;
    return sampleDistance_[static_cast<size_t>(
        std::min<int>(sample, static_cast<int>(sampleDistance_.size()) - 1))];
}

// Example with straight segments and a table of 0, 2, 6: distance 3 finds hi = 2 and lo = 1, so f
// = (3 - 2) / 4 = 0.25, giving segment 1 at u = 0.25. At resolution 10, lo = 13 with f = 0.5 gives
// segment 1 at u = 0.35. The early returns keep hi between 1 and samples - 1.
WaypointPath::Location WaypointPath::Locate(float distance) const {
    const int samples = static_cast<int>(sampleDistance_.size());
    if (samples < 2) return {0, 0.f};
    if (distance <= 0.f) return {0, 0.f};
    // The end lies at u = 1 of the last segment (samples - 1 spans, resolution_ per segment).
    if (distance >= sampleDistance_.back()) return {(samples - 1) / resolution_ - 1, 1.f};
    // First sample beyond the distance; the wanted spot lies between it and the one before.
    const auto it = std::upper_bound(sampleDistance_.begin(), sampleDistance_.end(), distance);
    const int hi = static_cast<int>(it - sampleDistance_.begin());
    const int lo = hi - 1;
    const float span = sampleDistance_[static_cast<size_t>(hi)] - sampleDistance_[static_cast<size_t>(lo)];
    const float f = span > 0.f ? (distance - sampleDistance_[static_cast<size_t>(lo)]) / span : 0.f;
    const int segment = lo / resolution_;
    const float u = (static_cast<float>(lo % resolution_) + f) / static_cast<float>(resolution_);
    return {segment, u};
}

// Both ends return the stored points themselves, free of rounding. A path whose points all
// coincide is also settled here and never reaches Locate.
Vec3 WaypointPath::PositionAt(float distance) const {
    if (points_.empty()) return Vec3(0.f);
    if (points_.size() == 1) return points_[0];
    if (distance <= 0.f) return points_.front();
    if (distance >= length()) return points_.back();
    const Location at = Locate(distance);
    return Evaluate(at.segment, at.u);
}

Vec3 WaypointPath::DirectionAt(float distance) const {
    if (points_.size() < 2 || length() <= 0.f) return Vec3(0.f);
    const Location at = Locate(std::clamp(distance, 0.f, length()));
    Vec3 d;
    if (type_ == PathType::Linear) {
        d = points_[static_cast<size_t>(at.segment) + 1] - points_[static_cast<size_t>(at.segment)];
    } else {
        // Central difference along the curve parameter.
        const float h = 0.5f / static_cast<float>(resolution_ * 8);
        d = Evaluate(at.segment, std::min(1.f, at.u + h)) - Evaluate(at.segment, std::max(0.f, at.u - h));
    }
    const float len = glm::length(d);
    return len > 1e-6f ? d / len : Vec3(0.f);
}

// Grows with the path because float rounding does: a length of 500 allows 0.005, while lengths
// below 1 keep 0.00001. It lets a distance that falls a hair short of a point still count as
// reaching it.
float WaypointPath::Tolerance() const {
    return 1e-5f * std::max(1.f, length());
}

// Points below lo are within the limit, points from hi on are beyond it. With points at 0, 2 and
// 6, distance 5 gives 1. Of points at equal distance the last wins; -1 means no point qualifies.
int WaypointPath::LastPointAtOrBefore(float distance) const {
    // Point distances rise along the path: binary search for the first one beyond the limit.
    const float limit = distance + Tolerance();
    int lo = 0, hi = pointCount();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (DistanceAt(mid) <= limit)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo - 1;
}

// Mirror of the search above: with points at 0, 2 and 6, distance 5 gives 2, and the first of
// equal points wins. When every point lies before the distance it returns pointCount(), which is
// not a valid index.
int WaypointPath::FirstPointAtOrAfter(float distance) const {
    const float limit = distance - Tolerance();
    int lo = 0, hi = pointCount();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (DistanceAt(mid) < limit)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Evaluate asks for at most one index past either end, -1 or n. In a closed run the last point
// repeats the first, so the wrap skips it: with 5 points, -1 gives point 3 and 5 gives point 1.
Vec3 WaypointPath::Control(int index) const {
    const int n = pointCount();
    if (index >= 0 && index < n) return points_[static_cast<size_t>(index)];
    // Closed curves continue round the loop; open ones mirror the end segment.
    if (loops_ && n > 2) return points_[static_cast<size_t>(index < 0 ? n - 2 : 1)];
    if (index < 0) return 2.f * points_[0] - points_[1];
    return 2.f * points_[static_cast<size_t>(n - 1)] - points_[static_cast<size_t>(n - 2)];
}

// The curve passes through p1 and p2, while p0 and p3 only shape its tangents. On one axis, points
// 0, 1, 2, 3 at u = 0.5 give 1.5. Returning p2 itself at u = 1 makes neighbouring segments meet
// exactly.
Vec3 WaypointPath::Evaluate(int segment, float u) const {
    const Vec3 p1 = points_[static_cast<size_t>(segment)];
    const Vec3 p2 = points_[static_cast<size_t>(segment) + 1];
    if (type_ == PathType::Linear) return u >= 1.f ? p2 : p1 + (p2 - p1) * u;
    const Vec3 p0 = Control(segment - 1);
    const Vec3 p3 = Control(segment + 2);
    if (u >= 1.f) return p2;
    const float u2 = u * u, u3 = u2 * u;
    return 0.5f * ((2.f * p1) + (-p0 + p2) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u2 +
                   (-p0 + 3.f * p1 - 3.f * p2 + p3) * u3);
}

}  // namespace engine::tween
