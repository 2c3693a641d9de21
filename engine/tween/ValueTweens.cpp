/*
 * Builds tweens over a getter and setter pair. The functions share one path: check the accessors,
 * move them into a plugin that holds the end value or mode, and let MakeTween pair that plugin
 * with a duration; a failed check gives back an empty Tween. Path, shake and punch tweens need a
 * further step, since their points and offsets live in the extras of the tween's slot and can be
 * filled only once MakeTween has returned.
 */
#include "engine/tween/ValueTweens.h"

#include <algorithm>

#include "engine/tween/detail/TweenFactory.h"

namespace engine::tween {

using namespace detail;

namespace {

// Shared by the float, vector and colour overloads of To and by Float. The accessors are checked
// before they are moved into the plugin, because a moved-from std::function no longer tells
// whether it was set.
template <class T>
Tween ValueTween(Getter<T> getter, Setter<T> setter, T end, float duration) {
    if (!CheckAccessors("To", getter, setter)) return {};
    ValuePlugin<T> plugin;
    plugin.get = std::move(getter);
    plugin.set = std::move(setter);
    plugin.end = end;
    return MakeTween("To", duration, std::move(plugin));
}

}  // namespace

Tween To(Getter<float> getter, Setter<float> setter, float end, float duration) {
    return ValueTween(std::move(getter), std::move(setter), end, duration);
}
Tween To(Getter<Vec2> getter, Setter<Vec2> setter, Vec2 end, float duration) {
    return ValueTween(std::move(getter), std::move(setter), end, duration);
}
Tween To(Getter<Vec3> getter, Setter<Vec3> setter, Vec3 end, float duration) {
    return ValueTween(std::move(getter), std::move(setter), end, duration);
}
Tween To(Getter<Vec4> getter, Setter<Vec4> setter, Vec4 end, float duration) {
    return ValueTween(std::move(getter), std::move(setter), end, duration);
}
Tween To(Getter<Color> getter, Setter<Color> setter, Color end, float duration) {
    return ValueTween(std::move(getter), std::move(setter), end, duration);
}

// Rotations get their own plugin instead of ValuePlugin. The end is normalized because slerp
// expects unit quaternions: an end of (w 2, x 0, y 0, z 0) becomes the identity.
Tween To(Getter<Quat> getter, Setter<Quat> setter, Quat end, float duration) {
    if (!CheckAccessors("To", getter, setter)) return {};
    RotationPlugin plugin;
    plugin.get = std::move(getter);
    plugin.set = std::move(setter);
    plugin.end = glm::normalize(end);
    return MakeTween("To", duration, std::move(plugin));
}

// The accessors carry whole colours while the end is a single float. ValuePlugin<Color> would need
// an end for all four channels and so would drive red, green and blue as well.
Tween ToAlpha(Getter<Color> getter, Setter<Color> setter, float alpha, float duration) {
    if (!CheckAccessors("ToAlpha", getter, setter)) return {};
    AlphaPlugin plugin;
    plugin.get = std::move(getter);
    plugin.set = std::move(setter);
    plugin.end = alpha;
    return MakeTween("ToAlpha", duration, std::move(plugin));
}

// Reuses ValueTween with a getter that returns the captured start value. The function is checked
// here first so that the error names Float; the check inside ValueTween reports under the name To.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue) {
    if (!onValue) {
        Log::Error("Tween: Float needs a function to hand the value to; no tween made");
        return {};
    }
    return ValueTween<float>([from] { return from; }, std::move(onValue), to, duration);
}

// Fast turns the angles into a quaternion and takes the short way, so 270 degrees about one axis
// from rest becomes 90 degrees the other way, and 360 leads nowhere. The other modes hand over the
// raw degrees, since an orientation cannot tell 360 from 0.
Tween Rotate(Getter<Quat> getter, Setter<Quat> setter, Vec3 degrees, float duration, RotateMode mode) {
    if (mode == RotateMode::Fast)
        return To(std::move(getter), std::move(setter), EulerToQuat(degrees), duration);
    if (!CheckAccessors("Rotate", getter, setter)) return {};
    EulerPlugin plugin;
    plugin.get = std::move(getter);
    plugin.set = std::move(setter);
    plugin.mode = mode;
    plugin.delta = degrees;
    return MakeTween("Rotate", duration, std::move(plugin));
}

// Missing waypoints or a missing rotation setter are only logged; the tween is still made.
Tween Path(Getter<Vec3> getter, Setter<Vec3> setter, std::span<const Vec3> waypoints, float duration,
           const PathOptions& options, Setter<Quat> rotationSetter) {
    if (!CheckAccessors("Path", getter, setter)) return {};
    if (waypoints.empty()) Log::Warning("Tween: Path without waypoints stays where it is");
    if (options.orientToPath && !rotationSetter)
        Log::Error("Tween: Path orients to the path only with a rotation setter; it will not turn");
    PathPlugin plugin;
    plugin.get = std::move(getter);
    plugin.set = std::move(setter);
    Tween tween = MakeTween("Path", duration, std::move(plugin));
    // The waypoints are copied into the slot's own buffer, so the caller's span need only last for
    // this call. The start position is not among them and the path is not measured here: the
    // getter is read only when the tween starts. A rotation setter passed without orientToPath is
    // dropped.
    TweenExtras& more = CoreOf(tween).more();
    more.pathOptions = options;
    if (options.orientToPath) more.pathRotation = std::move(rotationSetter);
    more.path.points().assign(waypoints.begin(), waypoints.end());
    return tween;
}

Tween Jump(Getter<Vec3> getter, Setter<Vec3> setter, Vec3 end, float power, int jumps, float duration) {
    if (!CheckAccessors("Jump", getter, setter)) return {};
    JumpPlugin plugin;
    plugin.get = std::move(getter);
    plugin.set = std::move(setter);
    plugin.end = end;
    plugin.power = power;
    // Zero or negative counts become one hop, so jumps of 0 or -3 both give 1.
    plugin.jumps = std::max(1, jumps);
    return MakeTween("Jump", duration, std::move(plugin));
}

Tween Shake(Getter<Vec3> getter, Setter<Vec3> setter, float duration, Vec3 strength, int vibrato,
            float randomness, bool fadeOut, RandomSource* random) {
    if (!CheckAccessors("Shake", getter, setter)) return {};
    OffsetPlugin<Vec3> plugin;
    plugin.get = std::move(getter);
    plugin.set = std::move(setter);
    Tween tween = MakeTween("Shake", duration, std::move(plugin));
    // The offsets are built for the duration stored in the core, which is the one playback uses,
    // rather than for the argument. The random source is handed over now, not when the tween
    // starts, so in a seeded run the order in which shakes are created matters.
    CoreOf(tween).more().offsets.BuildShake(CoreOf(tween).duration, strength, vibrato, randomness, fadeOut,
                                            random ? *random : Random::Source());
    return tween;
}

Tween Punch(Getter<Vec3> getter, Setter<Vec3> setter, Vec3 punch, float duration, int vibrato,
            float elasticity) {
    if (!CheckAccessors("Punch", getter, setter)) return {};
    OffsetPlugin<Vec3> plugin;
    plugin.get = std::move(getter);
    plugin.set = std::move(setter);
    Tween tween = MakeTween("Punch", duration, std::move(plugin));
    // Same offsets buffer as a shake, filled by the other builder; no random source is involved.
    CoreOf(tween).more().offsets.BuildPunch(CoreOf(tween).duration, punch, vibrato, elasticity);
    return tween;
}

Tween ShakeRotation(Getter<Quat> getter, Setter<Quat> setter, float duration, Vec3 strength, int vibrato,
                    float randomness, bool fadeOut, RandomSource* random) {
    if (!CheckAccessors("ShakeRotation", getter, setter)) return {};
    // Differs from Shake only in the plugin: the offsets are still Vec3 keys in the extras, and
    // OffsetPlugin<Quat> is what applies them to a rotation, with strength in degrees.
    OffsetPlugin<Quat> plugin;
    plugin.get = std::move(getter);
    plugin.set = std::move(setter);
    Tween tween = MakeTween("ShakeRotation", duration, std::move(plugin));
    CoreOf(tween).more().offsets.BuildShake(CoreOf(tween).duration, strength, vibrato, randomness, fadeOut,
                                            random ? *random : Random::Source());
    return tween;
}

Tween PunchRotation(Getter<Quat> getter, Setter<Quat> setter, Vec3 punch, float duration, int vibrato,
                    float elasticity) {
    if (!CheckAccessors("PunchRotation", getter, setter)) return {};
    OffsetPlugin<Quat> plugin;
    plugin.get = std::move(getter);
    plugin.set = std::move(setter);
    Tween tween = MakeTween("PunchRotation", duration, std::move(plugin));
    // Must follow MakeTween, because the plugin carries only the accessors and the keys belong to
    // the slot that MakeTween took.
    CoreOf(tween).more().offsets.BuildPunch(CoreOf(tween).duration, punch, vibrato, elasticity);
    return tween;
}

}  // namespace engine::tween
