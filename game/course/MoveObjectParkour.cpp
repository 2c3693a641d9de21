/*
 * Builds the path once in Start and hands it to an endless tween, which drives the position from
 * then on. Waypoint callbacks only choose targetQ and Update does the turning, so position and
 * rotation are driven separately. tempDir carries the travel direction from one callback to the
 * next.
 */
#include "game/course/MoveObjectParkour.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace tween = engine::tween;
using engine::Quat;
using engine::Vec3;

std::vector<Vec3> MoveObjectParkour::BuildPath(std::vector<Vec3> positions, bool closedPath,
                                               bool reversePath) {
    // Closing comes before reversing: A, B, C with both flags becomes A, B, C, A and then A, C, B,
    // A, which still starts at A. Reversing alone starts at C.
    if (closedPath && !positions.empty()) positions.push_back(positions.front());
    if (reversePath) std::reverse(positions.begin(), positions.end());
    return positions;
}

// With lastIndex 3, waypoint 3 sets the flag and gives -1, waypoint 2 then also gives -1, and
// waypoint 0 clears the flag and gives +1. Neither end can therefore step outside a path of two or
// more points.
int MoveObjectParkour::LookStep(int i, int lastIndex, bool& ioTempDir) {
    if (i == lastIndex) ioTempDir = true;
    if (i == 0) {
        ioTempDir = false;
        return 1;
    }
    return ioTempDir ? -1 : 1;
}

void MoveObjectParkour::Start() {
    std::vector<Vec3> positions;
    positions.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        if (!points[i]) {
            engine::Log::Error("MoveObjectParkour '{}': points[{}] is not set; it is left out",
                               gameObject()->name(), i);
            continue;
        }
        positions.push_back(points[i]->position());
    }
    path_ = BuildPath(std::move(positions), closedPath, reversePath);
    if (path_.size() < 2) {
        engine::Log::Error(
            "MoveObjectParkour '{}': a patrol needs two points or more, it has {}; it stays put",
            gameObject()->name(), path_.size());
        path_.clear();
        return;
    }
    targetQ = transform()->rotation();
    transform()->SetPosition(path_[0]);
    tween::PathOptions options;
    options.type = tween::PathType::Linear;
    options.resolution = 10;
    tween_ = tween::Path(transform(), path_, timeMove, options)
                 .SetEase(ease)
                 .SetLoops(-1, loopType)
                 .OnWaypointChange([this](int i) { OnWaypoint(i); });
}

void MoveObjectParkour::OnWaypoint(int i) {
    const int last = static_cast<int>(path_.size()) - 1;
    if (lookAtTarget && i >= 0 && i <= last) {
        const int step = LookStep(i, last, tempDir);
        Vec3 dir = path_[static_cast<size_t>(i + step)] - path_[static_cast<size_t>(i)];
        dir.y = 0.f;
        // Two points one above the other give no heading: keep the last one.
        if (glm::length(dir) > 1e-6f) {
            const Quat q = engine::LookRotation(dir);
            targetQ = glm::normalize(Quat(q.w, 0.f, q.y, 0.f));
        }
    }
    if (useDebug) engine::Log::Info("Index: {}", i);
}

void MoveObjectParkour::Update() {
    if (!lookAtTarget) return;
    // At rotationSpeed 2 and a frame of 0.02 seconds the blend factor is 0.04, so the turn slows
    // as it nears targetQ.
    transform()->SetRotation(
        engine::Nlerp(transform()->rotation(), targetQ, rotationSpeed * engine::Time::deltaTime()));
}
