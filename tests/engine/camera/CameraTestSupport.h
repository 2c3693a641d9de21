#pragma once
// Sweeps against simple shapes for camera tests.
#include <optional>

#include "engine/camera/CameraCollision.h"

namespace engine::test {

/// An infinite wall: the plane through `point` with unit `normal` facing the camera's target.
struct Wall {
    Vec3 point{0.f};
    Vec3 normal{0.f, 0.f, 1.f};
    bool present = true;

    std::optional<float> Sweep(Vec3 origin, float radius, Vec3 dir, float maxDistance) const {
        if (!present) return std::nullopt;
        const float approach = glm::dot(dir, normal);
        if (approach >= 0.f) return std::nullopt;
        const float gap = glm::dot(origin - point, normal);
        const float t = (radius - gap) / approach;
        if (t < 0.f) return 0.f;  // already touching
        if (t > maxDistance) return std::nullopt;
        return t;
    }
    CameraCollision::Sweep AsSweep() const {
        return [this](Vec3 o, float r, Vec3 d, float m) { return Sweep(o, r, d, m); };
    }
};

}  // namespace engine::test
