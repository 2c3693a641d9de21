#pragma once
// Internal: what each kind of tween animates. A plugin captures its start value when the tween
// starts, knows its length (for speed-based tweens) and applies an eased progress.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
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
    Setter<T> set;
    Getter<T> get;
    T start{}, end{};

    void Startup(bool relative) {
        start = get();
        if (relative) end = start + end;
    }
    float Length() const { return Magnitude(end - start); }
    void Apply(TweenCore&, const ApplyStep& s) {
        // The exact end at progress 1, so finished tweens land on their value.
        T v = s.eased == 1.f ? end : start + (end - start) * s.eased;
        if (s.lap != 0) v = v + (end - start) * static_cast<float>(s.lap);
        set(v);
    }
};

/// Only the alpha of a colour; the other channels are read fresh at every step.
struct AlphaPlugin {
    Setter<Color> set;
    Getter<Color> get;
    float start = 0, end = 0;

    void Startup(bool relative) {
        start = get().a;
        if (relative) end = start + end;
    }
    float Length() const { return std::abs(end - start); }
    void Apply(TweenCore&, const ApplyStep& s) {
        Color c = get();
        c.a = (s.eased == 1.f ? end : start + (end - start) * s.eased) +
              (end - start) * static_cast<float>(s.lap);
        set(c);
    }
};

/// A rotation to a target orientation by quaternion slerp (the short way).
struct RotationPlugin {
    Setter<Quat> set;
    Getter<Quat> get;
    Quat start = IdentityQuat(), end = IdentityQuat();

    void Startup(bool relative) {
        start = get();
        if (relative) end = start * end;
    }
    /// Degrees.
    float Length() const { return AngleBetween(start, end); }
    void Apply(TweenCore&, const ApplyStep& s) {
        if (s.lap != 0) {
            // Incremental laps: the whole turn taken `lap` times, then this lap's share.
            const Quat delta = glm::normalize(glm::inverse(start) * end);
            const Quat base = start * Power(delta, s.lap);
            set(glm::normalize(base * glm::slerp(IdentityQuat(), delta, s.eased)));
        } else if (s.eased == 1.f) {
            set(end);
        } else if (s.eased == 0.f) {
            set(start);
        } else {
            set(glm::normalize(glm::slerp(start, end, s.eased)));
        }
    }
};

/// A rotation given in Euler degrees that may turn the long way (see RotateMode).
struct EulerPlugin {
    Setter<Quat> set;
    Getter<Quat> get;
    Quat start = IdentityQuat();
    Vec3 startEuler{0.f};
    /// The angles given until the start; then the turn to make.
    Vec3 delta{0.f};
    RotateMode mode = RotateMode::FastBeyond360;
    /// For an axis-add turn about one axis (a spin): that axis (0 x, 1 y, 2 z); else -1.
    int spinAxis = -1;

    void Startup(bool relative) {
        start = get();
        startEuler = QuatToEuler(start);
        // The axis-add modes are always relative; FastBeyond360 goes to the angles given.
        if (mode == RotateMode::FastBeyond360 && !relative) delta -= startEuler;
        spinAxis = -1;
        if (mode != RotateMode::FastBeyond360) {
            if (delta.x == 0.f && delta.z == 0.f)
                spinAxis = 1;
            else if (delta.y == 0.f && delta.z == 0.f)
                spinAxis = 0;
            else if (delta.x == 0.f && delta.y == 0.f)
                spinAxis = 2;
        }
    }
    float Length() const { return glm::length(delta); }
    void Apply(TweenCore&, const ApplyStep& s) {
        const float progress = s.eased + static_cast<float>(s.lap);
        const Quat turn = spinAxis >= 0 ? Spin(delta[spinAxis] * progress) : EulerToQuat(delta * progress);
        switch (mode) {
            case RotateMode::LocalAxisAdd:
                set(glm::normalize(start * turn));
                break;
            case RotateMode::WorldAxisAdd:
                set(glm::normalize(turn * start));
                break;
            default:
                set(EulerToQuat(startEuler + delta * progress));
                break;
        }
    }
    /// EulerToQuat of `degrees` about the spin axis alone, built directly: the same numbers but
    /// for the signs of zeros (the products by the other two axes' identity turns are left out).
    Quat Spin(float degrees) const {
        Vec3 axis{0.f};
        axis[spinAxis] = 1.f;
        const float half = degrees * kDeg2Rad * 0.5f;
        if (half == 0.f) return Quat(1.f, axis * half);
        return Quat(std::cos(half), axis * std::sin(half));
    }
};

/// Towards a point while hopping up `power` units `jumps` times.
struct JumpPlugin {
    Setter<Vec3> set;
    Getter<Vec3> get;
    Vec3 start{0.f}, end{0.f};
    float power = 0;
    int jumps = 1;

    void Startup(bool relative) {
        start = get();
        if (relative) end = start + end;
    }
    float Length() const { return glm::length(end - start); }
    void Apply(TweenCore&, const ApplyStep& s) {
        const Vec3 change = end - start;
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
    Setter<T> set;
    Getter<T> get;
    T start{};

    void Startup(bool) { start = get(); }
    float Length() const { return 0.f; }
    void Apply(TweenCore& core, const ApplyStep& s);
};
template <>
void OffsetPlugin<Vec3>::Apply(TweenCore& core, const ApplyStep& s);
template <>
void OffsetPlugin<Quat>::Apply(TweenCore& core, const ApplyStep& s);

/// Through waypoints; reports each waypoint reached. The path itself, its options and the
/// rotation setter live in the tween's extras.
struct PathPlugin {
    Setter<Vec3> set;
    Getter<Vec3> get;
    Vec3 lapShift{0.f};
    /// 1 when the start position was put in front of the given waypoints (it is not reported).
    int indexOffset = 0;
    /// Point index last reported (internal numbering), -1 before the first.
    int reached = -1;

    void Startup(TweenCore& core);
    float Length(const TweenCore& core) const;
    void Apply(TweenCore& core, const ApplyStep& s);
    /// Forgets the waypoint reached (a new lap from the start).
    void ResetLap() { reached = -1; }
};

}  // namespace engine::tween::detail
