/*
 * Reads a route's transforms as world positions and spaces points evenly along the line through
 * them. GetPath takes the positions anew on each call, so moved transforms give a new path, and
 * hands them to Resample, which works from its arguments alone.
 */
#include "game/course/SimplePointCreator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using engine::Vec3;

std::vector<Vec3> SimplePointCreator::Resample(const std::vector<Vec3>& points, int count) {
    const int n = static_cast<int>(points.size());
    if (n < 2) return points;

    float total = 0.f;
    for (int i = 1; i < n; ++i) total += glm::length(points[i] - points[i - 1]);
    // Both operands of max make the divisor at least 1, since n is 2 or more here. With 3
    // vertices, count 0 and a total of 10, the spacing is 10 / 2 = 5.
    const float spacing = total / static_cast<float>(std::max(count, n) - 1);
    // Also catches a non-finite length, which could not be walked.
    if (!(spacing >= 0.01f)) return points;

    std::vector<Vec3> out{points[0]};
    Vec3 current = points[0];
    int next = 1;
    float carry = 0.f;
    for (;;) {
        const Vec3 vertex = points[next];
        // A carry is only kept when it is less than spacing, so the step stays above zero and the
        // walk moves on.
        const Vec3 reached = engine::MoveTowards(current, vertex, spacing - carry);
        out.push_back(reached);
        const float rest = glm::length(vertex - reached);
        carry = 0.f;
        if (spacing <= rest) {
            current = reached;
            continue;
        }
        if (next == n - 1) break;
        current = vertex;
        carry = rest;
        ++next;
    }
    out.push_back(points[n - 1]);
    return out;
}

std::vector<Vec3> SimplePointCreator::GetPath() {
    std::vector<Vec3> world;
    world.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        if (!points[i]) {
            engine::Log::Error("Route '{}': points[{}] is not set; it is left out", gameObject()->name(), i);
            continue;
        }
        world.push_back(points[i]->position());
    }
    return Resample(world, numPoint);
}
