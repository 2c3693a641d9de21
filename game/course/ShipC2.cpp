/*
 * Sails a route with one speed-based tween while Update separately turns the ship towards targetQ.
 * Go collects the route points and passes them to Move, whose waypoint callback sets the heading;
 * ResetPosition kills the tween and returns the ship to its first point. The start trigger stays
 * off from Go until the next reset.
 */
#include "game/course/ShipC2.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"

namespace tween = engine::tween;
using engine::Quat;
using engine::Vec3;

namespace {
/// The yaw part of a rotation: x and z zeroed, normalised (kept as `fallback` when nothing is left).
Quat YawOnly(Quat q, Quat fallback) {
    const Quat yaw(q.w, 0.f, q.y, 0.f);
    // A half turn about a horizontal axis has w and y both zero, so nothing is left to normalise
    // and dividing by the length would give NaN.
    const float len = glm::length(yaw);
    return len > 1e-6f ? yaw / len : fallback;
}
}  // namespace

void ShipC2::Awake() {
    _collider.Reset(GetComponent<engine::Collider>());
}

void ShipC2::Update() {
    transform()->SetRotation(
        engine::Nlerp(transform()->rotation(), targetQ, rotationSpeed * engine::Time::deltaTime()));
}

void ShipC2::ResetPosition() {
    TransporterC2::ResetPosition();
    moveTween.Kill();
    if (!movePoints.empty() && movePoints[0]) {
        transform()->SetPosition(movePoints[0]->position());
        targetQ = movePoints[0]->rotation();
    }
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(true);
}

void ShipC2::Go() {
    TransporterC2::Go();
    std::vector<Vec3> path;
    path.reserve(movePoints.size());
    for (engine::Transform* p : movePoints)
        if (p) path.push_back(p->position());
    Move(path);
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(false);
}

void ShipC2::Move(const std::vector<Vec3>& path) {
    moveTween.Kill();
    if (path.empty()) {
        engine::Log::Error("ShipC2 '{}': no route points; it stays where it is", gameObject()->name());
        return;
    }
    // Kept in a member because the waypoint callback reads it long after this call has returned.
    path_ = path;
    transform()->SetPosition(path_[0]);
    tween::PathOptions options;
    options.type = tween::PathType::Linear;
    options.resolution = 10;
    moveTween = tween::Path(transform(), path_, speed)
                    .SetSpeedBased()
                    .SetEase(tween::Ease::Linear)
                    .OnWaypointChange([this](int i) {
                        // The last point has no successor, so the heading chosen at the point
                        // before it stays: with four points, index 3 returns here.
                        if (i < 0 || i + 1 >= static_cast<int>(path_.size())) return;
                        const Quat q =
                            engine::LookRotation(path_[static_cast<size_t>(i) + 1] - transform()->position());
                        targetQ = YawOnly(q, targetQ);
                    });
}
