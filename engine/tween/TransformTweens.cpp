/*
 * Builds tweens that animate a single transform property. A builder first rejects a null
 * transform, then hands a getter and a setter for the property to a generic builder from
 * ValueTweens.h, and finally ties the result to the transform's game object. The small accessor
 * factories are shared by these builders, so choosing the world or local pair is what decides the
 * space a tween works in. No state is kept here; everything a tween needs travels in its lambdas
 * and its target.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/ValueTweens.h"

namespace engine::tween {

namespace {

// Must run before anything else touches the transform. On false the caller returns an empty
// handle, on which chained settings do nothing, so a call such as Move(nullptr, ...).SetLoops(-1)
// only logs.
bool Check(const Transform* transform, const char* what) {
    if (transform) return true;
    Log::Error("Tween: {} got no transform; no tween made", what);
    return false;
}

// The game object owns the transform: when it goes, the tween must stop touching it.
Tween Guarded(Tween tween, Transform* transform) {
    // Reads the transform, so it relies on Check having passed. The accessors hold a raw pointer
    // and cannot tell that the transform is gone; the target is what ends the tween in time.
    return tween.SetTarget(transform->gameObject());
}

// Accessors of one transform property, captured by pointer (small enough to need no
// allocation inside std::function).
auto GetPosition(Transform* t) {
    // The position is read when the lambda is called, not when the tween is built, so movement
    // between the two is taken into account.
    return [t] { return t->position(); };
}
auto SetPosition(Transform* t) {
    return [t](Vec3 v) { t->SetPosition(v); };
}
auto GetLocalPosition(Transform* t) {
    return [t] { return t->localPosition(); };
}
auto SetLocalPosition(Transform* t) {
    return [t](Vec3 v) { t->SetLocalPosition(v); };
}
auto GetRotation(Transform* t) {
    return [t] { return t->rotation(); };
}
auto SetRotation(Transform* t) {
    return [t](Quat q) { t->SetRotation(q); };
}
auto GetLocalRotation(Transform* t) {
    // Pair this with SetLocalRotation only: reading one space and writing the other would make a
    // parented object jump.
    return [t] { return t->localRotation(); };
}
auto SetLocalRotation(Transform* t) {
    return [t](Quat q) { t->SetLocalRotation(q); };
}
auto GetLocalScale(Transform* t) {
    return [t] { return t->localScale(); };
}
auto SetLocalScale(Transform* t) {
    return [t](Vec3 v) { t->SetLocalScale(v); };
}

}  // namespace

Tween Move(Transform* t, Vec3 to, float duration) {
    if (!Check(t, "Move")) return {};
    // Position is a Vec3 at both ends, so the general To fits; a rotation given as Euler degrees
    // needs the Rotate builder instead.
    return Guarded(To(GetPosition(t), SetPosition(t), to, duration), t);
}

Tween LocalMove(Transform* t, Vec3 to, float duration) {
    if (!Check(t, "LocalMove")) return {};
    return Guarded(To(GetLocalPosition(t), SetLocalPosition(t), to, duration), t);
}

Tween Rotate(Transform* t, Quat to, float duration) {
    if (!Check(t, "Rotate")) return {};
    return Guarded(To(GetRotation(t), SetRotation(t), to, duration), t);
}

Tween Rotate(Transform* t, Vec3 degrees, float duration, RotateMode mode) {
    if (!Check(t, "Rotate")) return {};
    // The accessor arguments select the generic Rotate from ValueTweens.h, so this is not a
    // recursive call.
    return Guarded(Rotate(GetRotation(t), SetRotation(t), degrees, duration, mode), t);
}

Tween LocalRotate(Transform* t, Quat to, float duration) {
    if (!Check(t, "LocalRotate")) return {};
    return Guarded(To(GetLocalRotation(t), SetLocalRotation(t), to, duration), t);
}

Tween LocalRotate(Transform* t, Vec3 degrees, float duration, RotateMode mode) {
    if (!Check(t, "LocalRotate")) return {};
    return Guarded(Rotate(GetLocalRotation(t), SetLocalRotation(t), degrees, duration, mode), t);
}

Tween RotateBy(Transform* t, Vec3 degrees, float duration) {
    if (!Check(t, "RotateBy")) return {};
    // WorldAxisAdd goes with the world rotation pair, and the degrees are an amount to add rather
    // than an end angle.
    return Guarded(Rotate(GetRotation(t), SetRotation(t), degrees, duration, RotateMode::WorldAxisAdd), t);
}

Tween LocalRotateBy(Transform* t, Vec3 degrees, float duration) {
    if (!Check(t, "LocalRotateBy")) return {};
    // Same as RotateBy, but LocalAxisAdd and the local rotation pair keep both the axes and the
    // stored value local.
    return Guarded(
        Rotate(GetLocalRotation(t), SetLocalRotation(t), degrees, duration, RotateMode::LocalAxisAdd), t);
}

Tween Scale(Transform* t, Vec3 to, float duration) {
    if (!Check(t, "Scale")) return {};
    return Guarded(To(GetLocalScale(t), SetLocalScale(t), to, duration), t);
}

Tween Scale(Transform* t, float uniformTo, float duration) {
    // The Vec3 overload does the null check and sets the target, so neither is repeated here.
    return Scale(t, Vec3(uniformTo), duration);
}

Tween Path(Transform* t, std::span<const Vec3> waypoints, float duration, const PathOptions& options) {
    if (!Check(t, "Path")) return {};
    // The extra rotation setter lets the path orient the object as well as move it. It has to be
    // in the same space as the position pair: world here, local in LocalPath.
    return Guarded(Path(GetPosition(t), SetPosition(t), waypoints, duration, options, SetRotation(t)), t);
}

Tween LocalPath(Transform* t, std::span<const Vec3> waypoints, float duration, const PathOptions& options) {
    if (!Check(t, "LocalPath")) return {};
    return Guarded(
        Path(GetLocalPosition(t), SetLocalPosition(t), waypoints, duration, options, SetLocalRotation(t)), t);
}

Tween Jump(Transform* t, Vec3 end, float power, int jumps, float duration) {
    if (!Check(t, "Jump")) return {};
    // Like Rotate, this resolves to the generic overload through its accessor arguments; end is in
    // the space of the pair passed, so LocalJump takes a parent-space point.
    return Guarded(Jump(GetPosition(t), SetPosition(t), end, power, jumps, duration), t);
}

Tween LocalJump(Transform* t, Vec3 end, float power, int jumps, float duration) {
    if (!Check(t, "LocalJump")) return {};
    return Guarded(Jump(GetLocalPosition(t), SetLocalPosition(t), end, power, jumps, duration), t);
}

Tween ShakeLocalPosition(Transform* t, float duration, Vec3 strength, int vibrato, float randomness,
                         bool fadeOut, RandomSource* random) {
    if (!Check(t, "ShakeLocalPosition")) return {};
    // The random pointer is handed on unchanged, including the null default.
    return Guarded(Shake(GetLocalPosition(t), SetLocalPosition(t), duration, strength, vibrato, randomness,
                         fadeOut, random),
                   t);
}

Tween ShakeLocalRotation(Transform* t, float duration, Vec3 strength, int vibrato, float randomness,
                         bool fadeOut, RandomSource* random) {
    if (!Check(t, "ShakeLocalRotation")) return {};
    // The strength is a Vec3 of degrees but the property is a Quat, so rotation needs
    // ShakeRotation where position and scale use Shake.
    return Guarded(ShakeRotation(GetLocalRotation(t), SetLocalRotation(t), duration, strength, vibrato,
                                 randomness, fadeOut, random),
                   t);
}

Tween ShakeScale(Transform* t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut,
                 RandomSource* random) {
    if (!Check(t, "ShakeScale")) return {};
    return Guarded(
        Shake(GetLocalScale(t), SetLocalScale(t), duration, strength, vibrato, randomness, fadeOut, random),
        t);
}

Tween PunchLocalPosition(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    if (!Check(t, "PunchLocalPosition")) return {};
    return Guarded(Punch(GetLocalPosition(t), SetLocalPosition(t), punch, duration, vibrato, elasticity), t);
}

Tween PunchLocalRotation(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    if (!Check(t, "PunchLocalRotation")) return {};
    // PunchRotation is needed for the same reason as ShakeRotation: Euler degrees in, a quaternion
    // written.
    return Guarded(
        PunchRotation(GetLocalRotation(t), SetLocalRotation(t), punch, duration, vibrato, elasticity), t);
}

Tween PunchScale(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    if (!Check(t, "PunchScale")) return {};
    return Guarded(Punch(GetLocalScale(t), SetLocalScale(t), punch, duration, vibrato, elasticity), t);
}

}  // namespace engine::tween
