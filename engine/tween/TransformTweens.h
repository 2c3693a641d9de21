#pragma once
// Tweens of a Transform: world or local position, rotation, local scale, paths, jumps,
// shakes and punches. Each takes the transform's game object as its target, so destroying the
// object stops the tween by itself. A null transform is logged and gives an empty handle.
#include <span>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/tween/PathOptions.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace engine::tween {

// -- Position (speed-based: units per second) ---------------------------------------------
Tween Move(Transform* transform, Vec3 to, float duration);
Tween LocalMove(Transform* transform, Vec3 to, float duration);

// -- Rotation (speed-based: degrees per second) -------------------------------------------
/// World rotation to `to`, the short way.
Tween Rotate(Transform* transform, Quat to, float duration);
/// World rotation to Euler angles `degrees` (see RotateMode for the long ways round).
Tween Rotate(Transform* transform, Vec3 degrees, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform* transform, Quat to, float duration);
Tween LocalRotate(Transform* transform, Vec3 degrees, float duration, RotateMode mode = RotateMode::Fast);
/// Turns by `degrees` about the world axes, added to the rotation at the start: 360 is a full
/// turn, 720 two.
Tween RotateBy(Transform* transform, Vec3 degrees, float duration);
/// Turns by `degrees` about the object's own axes, added to the rotation at the start.
Tween LocalRotateBy(Transform* transform, Vec3 degrees, float duration);

// -- Scale (local) ------------------------------------------------------------------------
Tween Scale(Transform* transform, Vec3 to, float duration);
Tween Scale(Transform* transform, float uniformTo, float duration);

// -- Paths and jumps ----------------------------------------------------------------------
/// Through world-space `waypoints` (see ValueTweens.h Path); orients the world rotation.
Tween Path(Transform* transform, std::span<const Vec3> waypoints, float duration,
           const PathOptions& options = {});
/// Through parent-space `waypoints`; orients the local rotation.
Tween LocalPath(Transform* transform, std::span<const Vec3> waypoints, float duration,
                const PathOptions& options = {});
/// To world point `end`, hopping `jumps` times up to `power` units along +Y.
Tween Jump(Transform* transform, Vec3 end, float power, int jumps, float duration);
Tween LocalJump(Transform* transform, Vec3 end, float power, int jumps, float duration);

// -- Shakes and punches (about the local values at the start; see ValueTweens.h) ----------
Tween ShakeLocalPosition(Transform* transform, float duration, Vec3 strength, int vibrato = 10,
                         float randomness = 90.f, bool fadeOut = true, RandomSource* random = nullptr);
/// `strength` in degrees per axis.
Tween ShakeLocalRotation(Transform* transform, float duration, Vec3 strength, int vibrato = 10,
                         float randomness = 90.f, bool fadeOut = true, RandomSource* random = nullptr);
Tween ShakeScale(Transform* transform, float duration, Vec3 strength, int vibrato = 10,
                 float randomness = 90.f, bool fadeOut = true, RandomSource* random = nullptr);
inline Tween ShakeLocalPosition(Transform* transform, float duration, float strength = 1.f, int vibrato = 10,
                                float randomness = 90.f, bool fadeOut = true,
                                RandomSource* random = nullptr) {
    return ShakeLocalPosition(transform, duration, Vec3(strength), vibrato, randomness, fadeOut, random);
}
inline Tween ShakeLocalRotation(Transform* transform, float duration, float strength = 90.f, int vibrato = 10,
                                float randomness = 90.f, bool fadeOut = true,
                                RandomSource* random = nullptr) {
    return ShakeLocalRotation(transform, duration, Vec3(strength), vibrato, randomness, fadeOut, random);
}
inline Tween ShakeScale(Transform* transform, float duration, float strength = 1.f, int vibrato = 10,
                        float randomness = 90.f, bool fadeOut = true, RandomSource* random = nullptr) {
    return ShakeScale(transform, duration, Vec3(strength), vibrato, randomness, fadeOut, random);
}

Tween PunchLocalPosition(Transform* transform, Vec3 punch, float duration, int vibrato = 10,
                         float elasticity = 1.f);
/// `punch` in Euler degrees.
Tween PunchLocalRotation(Transform* transform, Vec3 punch, float duration, int vibrato = 10,
                         float elasticity = 1.f);
Tween PunchScale(Transform* transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);

}  // namespace engine::tween
