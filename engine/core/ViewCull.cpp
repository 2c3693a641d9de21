/*
 * Asks the registered source for the view at most once per frame number, unless invalidated, and
 * answers visibility questions from that copy. ThisFrame() does the reading and prepares the
 * cone's sine and cosine, so the tests that follow need no trigonometry.
 */
#include "engine/core/ViewCull.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Time.h"

namespace engine {

namespace {
struct State {
    ViewCull::Source source;
    // -1 matches no frame, as the count starts at 0 and rises, so the next question reads the
    // source.
    std::int64_t frameRead = -1;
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

const ViewCull::Sight& ViewCull::ThisFrame() {
    static Sight sight;
    State& s = S();
    const std::int64_t frame = Time::frameCount();
    if (s.frameRead != frame) {
        s.frameRead = frame;
        sight.hasView_ = s.source && s.source(sight.view_);
        const float half = glm::radians(std::clamp(sight.view_.halfAngle, 0.f, 90.f));
        sight.cosHalf_ = std::cos(half);
        sight.sinHalf_ = std::sin(half);
    }
    return sight;
}

bool ViewCull::CurrentView(View& out) {
    const Sight& s = ThisFrame();
    // With no view, the caller's value is left untouched.
    if (s.hasView_) out = s.view_;
    return s.hasView_;
}

bool ViewCull::IsVisible(Vec3 point, float radius) {
    return ThisFrame().Sees(point, radius);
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

}  // namespace engine
