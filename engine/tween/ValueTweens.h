#pragma once
// Tweens of any value reached through a getter and a setter: UI images, materials, canvas
// groups and game values plug in here without this library knowing them (fill amounts and
// alphas are floats, anchored positions are Vec2, colours are engine::Color).
//
// The getter is read once, when the tween starts (after its delay); the setter is called at
// every step. Captured objects must outlive the tween: give it the owning object with
// SetTarget(...) so that it stops by itself when that object is destroyed.
#include <functional>
#include <span>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/tween/PathOptions.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

/// From the current value to `end` over `duration` seconds.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
Tween To(std::function<Vec4()> getter, std::function<void(Vec4)> setter, Vec4 end, float duration);
/// All four channels.
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
/// A rotation, the short way (slerp). Speed-based: degrees per second.
Tween To(std::function<Quat()> getter, std::function<void(Quat)> setter, Quat end, float duration);

/// Only the alpha channel of a colour; the other channels are read fresh at every step, so
/// something else may change them meanwhile.
Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration);

/// A value from `from` to `to`, handed to `onValue` at every step (counters, typing text).
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);

/// A rotation to Euler angles `degrees` (or by them, for the axis-add modes).
Tween Rotate(std::function<Quat()> getter, std::function<void(Quat)> setter, Vec3 degrees, float duration,
             RotateMode mode = RotateMode::Fast);

/// Through `waypoints` from the current position (see PathOptions). OnWaypointChange reports
/// each waypoint reached by its index in `waypoints`. `rotationSetter` is needed only with
/// `options.orientToPath`. Speed-based: units per second along the path.
Tween Path(std::function<Vec3()> getter, std::function<void(Vec3)> setter, std::span<const Vec3> waypoints,
           float duration, const PathOptions& options = {}, std::function<void(Quat)> rotationSetter = {});

/// To `end` while hopping `jumps` times (at least 1) up to `power` units along +Y.
Tween Jump(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float power, int jumps,
           float duration);

/// Shakes around the value at the start and returns to it: `strength` per axis, `vibrato`
/// swings per second, each within `randomness` degrees (0..180) of straight back, shrinking to
/// nothing when `fadeOut`. Random numbers come from `random`, or from the process-wide
/// engine::Random source when null, so a seeded run shakes the same way every time.
Tween Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter, float duration, Vec3 strength,
            int vibrato = 10, float randomness = 90.f, bool fadeOut = true, RandomSource* random = nullptr);

/// Punches out along `punch` and springs back to the value at the start: `vibrato` swings per
/// second, the backward swings scaled by `elasticity` (0..1).
Tween Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch, float duration,
            int vibrato = 10, float elasticity = 1.f);

/// Shakes a rotation by Euler offsets of up to `strength` degrees per axis (see Shake).
Tween ShakeRotation(std::function<Quat()> getter, std::function<void(Quat)> setter, float duration,
                    Vec3 strength, int vibrato = 10, float randomness = 90.f, bool fadeOut = true,
                    RandomSource* random = nullptr);
/// Punches a rotation by the Euler degrees `punch` (see Punch).
Tween PunchRotation(std::function<Quat()> getter, std::function<void(Quat)> setter, Vec3 punch,
                    float duration, int vibrato = 10, float elasticity = 1.f);

}  // namespace engine::tween
