/*
 * Precomputes the offsets of a shake or punch as evenly spaced keys, which Sample later blends.
 * Both builders size the list with SegmentCount, fill it with zeros and write only the inner keys,
 * so the motion starts and ends at rest. Each build replaces the previous keys.
 */
#include "engine/tween/OffsetKeys.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::tween {

namespace {

Vec3 RandomUnit(RandomSource& random) {
    // A uniform height plus a uniform angle spreads directions evenly over the sphere.
    const float z = random.Range(-1.f, 1.f);
    const float phi = random.Range(0.f, 2.f * std::numbers::pi_v<float>);
    const float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// A unit axis at right angles to `dir` (a unit vector), picked at random.
Vec3 RandomPerpendicular(Vec3 dir, RandomSource& random) {
    // A random direction nearly parallel to dir gives a cross product too short to normalise, so
    // it is drawn again. After four failures a fixed axis not parallel to dir is used.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const Vec3 axis = glm::cross(dir, RandomUnit(random));
        const float len = glm::length(axis);
        if (len > 1e-3f) return axis / len;
    }
    return std::abs(dir.y) < 0.9f ? glm::normalize(glm::cross(dir, Vec3(0, 1, 0)))
                                  : glm::normalize(glm::cross(dir, Vec3(1, 0, 0)));
}

}  // namespace

int OffsetKeys::SegmentCount(float duration, int vibrato) {
    const float wanted = std::round(std::max(0.f, duration) * static_cast<float>(std::max(0, vibrato)));
    // Half a second at vibrato 10 gives 5 segments. The minimum of 2 guarantees one inner key and
    // keeps segments - 1 above zero for the fades; the cap applies before the cast so a huge
    // product cannot overflow int.
    return std::max(2, static_cast<int>(std::min(wanted, 10000.f)));
}

void OffsetKeys::BuildShake(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut,
                            RandomSource& random) {
    const int segments = SegmentCount(duration, vibrato);
    const float spread = std::clamp(randomness, 0.f, 180.f) * kDeg2Rad;
    keys_.assign(static_cast<size_t>(segments) + 1, Vec3(0.f));

    Vec3 dir = RandomUnit(random);
    for (int i = 1; i < segments; ++i) {
        if (i > 1) {
            // Swing back the other way, turned away from straight back by up to `randomness`.
            const float angle = random.Range(-spread, spread);
            // The order of random draws is part of the result: reordering them changes the shake a
            // seed gives.
            const Vec3 axis = RandomPerpendicular(dir, random);
            dir = glm::normalize(glm::angleAxis(angle, axis) * -dir);
        }
        // With 5 segments the inner keys fade 1, 0.75, 0.5, 0.25.
        const float fade =
            fadeOut ? static_cast<float>(segments - i) / static_cast<float>(segments - 1) : 1.f;
        keys_[static_cast<size_t>(i)] = dir * strength * fade;
    }
}

void OffsetKeys::BuildPunch(float duration, Vec3 punch, int vibrato, float elasticity) {
    const int segments = SegmentCount(duration, vibrato);
    const float back = std::clamp(elasticity, 0.f, 1.f);
    keys_.assign(static_cast<size_t>(segments) + 1, Vec3(0.f));
    for (int i = 1; i < segments; ++i) {
        const float fade = static_cast<float>(segments - i) / static_cast<float>(segments - 1);
        // Odd keys go out and even keys swing back. With 5 segments and elasticity 0.5 the factors
        // are 1, -0.375, 0.5, -0.125.
        const float side = (i % 2 == 1) ? 1.f : -back;
        keys_[static_cast<size_t>(i)] = punch * (side * fade);
    }
}

Vec3 OffsetKeys::Sample(float t) const {
    if (keys_.size() < 2) return Vec3(0.f);
    const int segments = static_cast<int>(keys_.size()) - 1;
    const float f = std::clamp(t, 0.f, 1.f) * static_cast<float>(segments);
    // At t = 1 the product equals the segment count; staying on the last segment with u = 1 avoids
    // reading past the final key.
    const int i = std::min(static_cast<int>(f), segments - 1);
    const float u = f - static_cast<float>(i);
    const Vec3 a = keys_[static_cast<size_t>(i)], b = keys_[static_cast<size_t>(i) + 1];
    return a + (b - a) * u;
}

}  // namespace engine::tween
