#pragma once
// Resamples the polyline through the world positions of `points` into points spaced evenly
// along it:
//   spacing = total length / (max(numPoint, number of points) - 1); under 0.01 the points come
//   back unchanged.
//   The output starts with the first point. Walking the polyline, each step moves spacing minus
//   the distance carried over from the last segment towards the next vertex (stopping at the
//   vertex if it is nearer) and adds the point reached. While a full spacing still fits before
//   that vertex the walk goes on along the same segment; otherwise it goes on from the vertex
//   towards the one after, carrying the distance that was left before it. The last point is
//   added at the end.
// A segment shorter than the distance still to go thus puts its end vertex into the output, and
// the last point can appear twice (two points 10 apart with numPoint 3 give 0, 5, 10, 10).
#include <vector>

#include "game/course/BasePointCreator.h"

class SimplePointCreator : public BasePointCreator {
public:
    /// The polyline's vertices, in order.
    std::vector<engine::Transform*> points;
    /// Wanted number of points (the number of vertices if that is larger). Default 0.
    int numPoint = 0;

    std::vector<engine::Vec3> GetPath() override;

    /// The resampling of the header comment. Fewer than two points come back unchanged.
    static std::vector<engine::Vec3> Resample(const std::vector<engine::Vec3>& points, int count);
};
