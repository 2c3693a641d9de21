#pragma once
// Internal: what each kind of tween animates. A plugin captures its start value when the tween
// starts, knows its length (for speed-based tweens) and applies an eased progress.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/tween/PathOptions.h"
#include "engine/tween/RotateMode.h"

namespace engine::tween::detail {

struct TweenCore;

template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(T)>;

/// One application of a tween's progress.
struct ApplyStep {
    /// Eased progress of the current loop (0..1, beyond for overshooting eases).
    float eased;
    /// Completed laps of an incremental tween (each adds the change once more); else 0.
    int lap;
    /// The loop plays backwards (odd loops of a yoyo).
    bool backward;
    /// Waypoint callbacks may run.
    bool callbacks;
};

// -- Value maths of the tweened types -----------------------------------------------------
inline float Magnitude(float v) {
    return std::abs(v);
}
template <int N>
float Magnitude(glm::vec<N, float> v) {
    return glm::length(v);
}
inline float Magnitude(Color c) {
    return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a);
}
inline Color operator+(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Color operator-(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Color operator*(Color a, float f) {
    return {a.r * f, a.g * f, a.b * f, a.a * f};
}

/// A rotation taken `laps` times.
inline Quat Power(Quat q, int laps) {
    if (laps == 0) return IdentityQuat();
    q = glm::normalize(q);
    return glm::angleAxis(glm::angle(q) * static_cast<float>(laps), glm::axis(q));
}

// -- Plugins ------------------------------------------------------------------------------

/// float, Vec2, Vec3, Vec4, Color through a getter and a setter.
template <class T>
struct ValuePlugin {
    Getter<T> get;
    Setter<T> set;
    T start{}, end{}, change{};

    void Startup(bool relative) {
        start = get();
        if (relative) end = start + end;
        change = end - start;
    }
    float Length() const { return Magnitude(change); }
    void Apply(TweenCore&, const ApplyStep& s) {
        // The exact end at progress 1, so finished tweens land on their value.
        T v = s.eased == 1.f ? end : start + change * s.eased;
        if (s.lap != 0) v = v + change * static_cast<float>(s.lap);
        set(v);
    }
};

/// Only the alpha of a colour; the other channels are read fresh at every step.
struct AlphaPlugin {
    Getter<Color> get;
    Setter<Color> set;
    float start = 0, end = 0, change = 0;

    void Startup(bool relative) {
        start = get().a;
        if (relative) end = start + end;
        change = end - start;
    }
    float Length() const { return std::abs(change); }
    void Apply(TweenCore&, const ApplyStep& s) {
        Color c = get();
        c.a = (s.eased == 1.f ? end : start + change * s.eased) + change * static_cast<float>(s.lap);
        set(c);
    }
};

/// A rotation to a target orientation by quaternion slerp (the short way).
struct RotationPlugin {
    Getter<Quat> get;
    Setter<Quat> set;
    Quat start = IdentityQuat(), end = IdentityQuat(), delta = IdentityQuat();

    void Startup(bool relative) {
        start = get();
        if (relative) end = start * end;
        delta = glm::normalize(glm::inverse(start) * end);
    }
    /// Degrees.
    float Length() const { return AngleBetween(start, end); }
    void Apply(TweenCore&, const ApplyStep& s) {
        const Quat base = s.lap != 0 ? start * Power(delta, s.lap) : start;
        if (s.eased == 1.f) {
            set(s.lap != 0 ? base * delta : end);
        } else if (s.eased == 0.f) {
            set(base);
        } else {
            set(glm::normalize(base * glm::slerp(IdentityQuat(), delta, s.eased)));
        }
    }
};

/// A rotation given in Euler degrees that may turn the long way (see RotateMode).
struct EulerPlugin {
    Getter<Quat> get;
    Setter<Quat> set;
    RotateMode mode = RotateMode::FastBeyond360;
    Vec3 given{0.f};
    Quat start = IdentityQuat();
    Vec3 startEuler{0.f}, delta{0.f};

    void Startup(bool relative) {
        start = get();
        startEuler = QuatToEuler(start);
        if (mode == RotateMode::FastBeyond360)
            delta = relative ? given : given - startEuler;
        else
            delta = given;  // the axis-add modes are always relative
    }
    float Length() const { return glm::length(delta); }
    void Apply(TweenCore&, const ApplyStep& s) {
        const Vec3 turned = delta * (s.eased + static_cast<float>(s.lap));
        switch (mode) {
            case RotateMode::LocalAxisAdd:
                set(glm::normalize(start * EulerToQuat(turned)));
                break;
            case RotateMode::WorldAxisAdd:
                set(glm::normalize(EulerToQuat(turned) * start));
                break;
            default:
                set(EulerToQuat(startEuler + turned));
                break;
        }
    }
};

/// Towards a point while hopping up `power` units `jumps` times.
struct JumpPlugin {
    Getter<Vec3> get;
    Setter<Vec3> set;
    Vec3 start{0.f}, end{0.f}, change{0.f};
    float power = 0;
    int jumps = 1;

    void Startup(bool relative) {
        start = get();
        if (relative) end = start + end;
        change = end - start;
    }
    float Length() const { return glm::length(change); }
    void Apply(TweenCore&, const ApplyStep& s) {
        Vec3 v = (s.eased == 1.f ? end : start + change * s.eased) + change * static_cast<float>(s.lap);
        // Each hop is a parabola that leaves and lands at height 0 and peaks at `power`.
        const float hops = std::clamp(s.eased, 0.f, 1.f) * static_cast<float>(jumps);
        const float f = hops - std::floor(hops);
        v.y += power * 4.f * f * (1.f - f);
        set(v);
    }
};

/// Shakes and punches: the rest value plus the keyed offset (positions and scales add it;
/// rotations turn by it in Euler degrees).
template <class T>
struct OffsetPlugin {
    Getter<T> get;
    Setter<T> set;
    T start{};

    void Startup(bool) { start = get(); }
    float Length() const { return 0.f; }
    void Apply(TweenCore& core, const ApplyStep& s);
};
template <>
void OffsetPlugin<Vec3>::Apply(TweenCore& core, const ApplyStep& s);
template <>
void OffsetPlugin<Quat>::Apply(TweenCore& core, const ApplyStep& s);

/// Through waypoints; reports each waypoint reached.
struct PathPlugin {
    Getter<Vec3> get;
    Setter<Vec3> set;
    /// Set when the tween orients the object along the path.
    Setter<Quat> setRotation;
    PathOptions options;
    /// 1 when the start position was put in front of the given waypoints (it is not reported).
    int indexOffset = 0;
    /// Point index last reported (internal numbering), -1 before the first.
    int reached = -1;
    Vec3 lapShift{0.f};

    void Startup(TweenCore& core);
    float Length(const TweenCore& core) const;
    void Apply(TweenCore& core, const ApplyStep& s);
    /// Forgets the waypoint reached (a new lap from the start).
    void ResetLap() { reached = -1; }
};

}  // namespace engine::tween::detail
