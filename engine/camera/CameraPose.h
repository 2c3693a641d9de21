#pragma once
// What a virtual camera wants the real camera to be this frame, and the blend of two of them.
#include "engine/core/Math.h"

namespace engine {

struct LensSettings {
    /// Vertical field of view, degrees.
    float fieldOfView = 60.f;
    /// Near clip plane, world units.
    float nearClipPlane = 0.1f;
    /// Far clip plane, world units.
    float farClipPlane = 1000.f;
};

struct CameraPose {
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    LensSettings lens;

    /// From a (t = 0) to b (t = 1): straight line, shortest turn, lens values linearly.
    static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);
};

/// The ease of camera blends: slow start, slow end (smoothstep), t clamped to 0..1.
float CameraBlendEase(float t);

/// The share of a remaining distance to cover this step so that `dampTime` seconds cover 99% of
/// it (frame-rate independent). dampTime <= 0 covers all of it at once.
float DampFactor(float dampTime, float dt);

}  // namespace engine
