/*
 * Blends two camera poses and supplies the easing and damping curves for moving between values
 * over time.
 */
#include "engine/camera/CameraPose.h"

#include <cmath>

namespace engine {

CameraPose CameraPose::Lerp(const CameraPose& a, const CameraPose& b, float t) {
    t = Clamp01(t);
    CameraPose out;
    out.position = a.position + (b.position - a.position) * t;
    out.rotation = Slerp(a.rotation, b.rotation, t);
    out.lens.fieldOfView = engine::Lerp(a.lens.fieldOfView, b.lens.fieldOfView, t);
    out.lens.nearClipPlane = engine::Lerp(a.lens.nearClipPlane, b.lens.nearClipPlane, t);
    out.lens.farClipPlane = engine::Lerp(a.lens.farClipPlane, b.lens.farClipPlane, t);
    return out;
}

float CameraBlendEase(float t) {
    t = Clamp01(t);
    return t * t * (3.f - 2.f * t);
}

float DampFactor(float dampTime, float dt) {
    // Tested before dt, so zero damping covers the whole distance even in a step of zero length.
    if (dampTime <= 0.f || !std::isfinite(dampTime)) return 1.f;
    if (dt <= 0.f || !std::isfinite(dt)) return 0.f;
    // ln(100): after dampTime seconds, 1% of the distance is left.
    constexpr float kLn100 = 4.605170186f;
    // With dampTime 0.5 and dt 0.25 the share is 0.9; two such steps leave 0.1 * 0.1 = 1%, the
    // same as one step of 0.5.
    return 1.f - std::exp(-kLn100 * dt / dampTime);
}

}  // namespace engine
