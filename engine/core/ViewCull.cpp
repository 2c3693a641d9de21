#include "engine/core/ViewCull.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Time.h"

namespace engine {

namespace {
struct State {
    ViewCull::Source source;
    std::int64_t frameRead = -1;
    bool hasView = false;
    ViewCull::View view;
    /// Of the view's half angle, worked out once per read.
    float cosHalf = 0.f, sinHalf = 1.f;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

void ViewCull::SetSource(Source source) {
    S().source = std::move(source);
    Invalidate();
}

void ViewCull::Invalidate() {
    S().frameRead = -1;
}

namespace {
/// The state with this frame's view read (asked for every decoration every frame: kept short).
State& Fresh() {
    State& s = S();
    const std::int64_t frame = Time::frameCount();
    if (s.frameRead != frame) {
        s.frameRead = frame;
        s.hasView = s.source && s.source(s.view);
        const float half = glm::radians(std::clamp(s.view.halfAngle, 0.f, 90.f));
        s.cosHalf = std::cos(half);
        s.sinHalf = std::sin(half);
    }
    return s;
}
}  // namespace

bool ViewCull::CurrentView(View& out) {
    const State& s = Fresh();
    if (s.hasView) out = s.view;
    return s.hasView;
}

bool ViewCull::IsVisible(Vec3 point, float radius) {
    const State& s = Fresh();
    return !s.hasView || SeesCone(s.view, s.cosHalf, s.sinHalf, point, radius);
}

float ViewCull::HalfAngleFor(float verticalFovDegrees) {
    const float halfV = glm::radians(std::clamp(verticalFovDegrees, 1.f, 179.f) * 0.5f);
    // The screen's corner: tan of the diagonal half angle over the widest screen, held either way.
    const float t = std::tan(halfV) * std::sqrt(1.f + kWidestAspect * kWidestAspect);
    return glm::degrees(std::atan(t));
}

bool ViewCull::Sees(const View& view, Vec3 point, float radius) {
    const float half = glm::radians(std::clamp(view.halfAngle, 0.f, 90.f));
    return SeesCone(view, std::cos(half), std::sin(half), point, radius);
}

bool ViewCull::SeesCone(const View& view, float cosHalf, float sinHalf, Vec3 point, float radius) {
    const float r = std::max(0.f, radius) + kMargin;
    const Vec3 d = point - view.eye;
    const float distanceSquared = glm::dot(d, d);
    const float reach = view.range + r;
    if (distanceSquared > reach * reach) return false;
    // In the plane of the forward axis and the point: the signed distance from the point to the
    // cone's side is perp * cos - along * sin. Behind the eye it falls short of the true distance
    // (the eye itself), which only ever keeps a point, never culls one that shows.
    const float along = glm::dot(d, view.forward);
    const float perp = std::sqrt(std::max(0.f, distanceSquared - along * along));
    return perp * cosHalf - along * sinHalf <= r;
}

}  // namespace engine
