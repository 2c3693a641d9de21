/*
 * Evaluates the easing curves as closed formulas and converts between eases and their names.
 * EaseValue settles both ends first, so the formulas run only for t strictly between 0 and 1 and
 * need not be exact at the ends. Most InOut curves squeeze the In shape into the first half and
 * the Out shape into the second, meeting at 0.5. Bounce, Elastic and Back take their shape or
 * defaults from the helpers at the top. No state is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine::tween {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

// Four parabolas of equal steepness, each shifted and lifted so that neighbours meet at 1. The
// first ends at t = 1 / 2.75, where 7.5625 * t * t = 1. The second bottoms out at 0.75, and the
// later dips shrink to 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// One swing shape shared by the three elastic curves: the amplitude decays as 2^(-10 u) while
// the phase turns once per `period`. `a` below 1 cannot reach the target, so it is raised to 1
// (the classic formulation does the same).
struct Elastic {
    float a, p, s;
    Elastic(EaseParams params, float defaultPeriod) {
        a = std::isnan(params.overshootOrAmplitude) ? kDefaultElasticAmplitude : params.overshootOrAmplitude;
        p = params.period > 0.f ? params.period : defaultPeriod;
        if (a < 1.f) {
            a = 1.f;
            // The same shift the asin form gives for a = 1, as asin(1) is a quarter turn.
            s = p / 4.f;
        } else {
            // Picks the shift where sin(s * 2 pi / p) = 1 / a, so Out(0) = 1 - a / a = 0 and In(1)
            // = 1 for any amplitude of 1 or more. With a = 2 the shift is p / 12.
            s = p / kTwoPi * std::asin(1.f / a);
        }
    }
    float In(float t) const {
        return -(a * std::exp2(10.f * (t - 1.f)) * std::sin((t - 1.f - s) * kTwoPi / p));
    }
    float Out(float t) const { return a * std::exp2(-10.f * t) * std::sin((t - s) * kTwoPi / p) + 1.f; }
};

float Overshoot(EaseParams params) {
    // The default is marked by NaN because 0 is a usable overshoot: it turns InBack into plain t *
    // t * t. NaN never equals itself, so it needs isnan.
    return std::isnan(params.overshootOrAmplitude) ? kDefaultOvershoot : params.overshootOrAmplitude;
}

// Indexed by the enum's value, so the order must match the Ease declaration.
constexpr std::array<std::string_view, 32> kNames = {
    "Unset",     "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",
    "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart",
    "InQuint",   "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",
    "OutCirc",   "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",
    "InOutBack", "InBounce",  "OutBounce",  "InOutBounce",
};
// Ties the table's length to InOutBounce but cannot notice two swapped names.
static_assert(static_cast<size_t>(Ease::InOutBounce) + 1 == kNames.size());

}  // namespace

// The first test is written as a negation so that a NaN progress also gives 0.
float EaseValue(Ease ease, float t, EaseParams params) {
    // Guard: the ends are exact for every curve, so loops and completions land on their values.
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;

    switch (ease) {
        case Ease::Unset:
            // Recurses once at most, since kDefaultEase is a real curve.
            return EaseValue(kDefaultEase, t, params);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.f) / 2.f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.f - t);
        case Ease::InOutQuad:
            // The factor 2 makes both halves reach 0.5 at t = 0.5. The higher powers use 4, 8 and
            // 16 for the same reason.
            return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            const float u = 1.f - t;
            return 1.f - 4.f * u * u * u;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = 1.f - t;
            return 1.f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.f * t * t * t * t;
            const float u = 1.f - t;
            return 1.f - 8.f * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = 1.f - t;
            return 1.f - u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.f * t * t * t * t * t;
            const float u = 1.f - t;
            return 1.f - 16.f * u * u * u * u * u;
        }
        case Ease::InExpo:
            // The formula alone would start at 2^-10, about 0.001; the guard above supplies the
            // exact 0.
            return std::exp2(10.f * t - 10.f);
        case Ease::OutExpo:
            return 1.f - std::exp2(-10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.f * t - 10.f) / 2.f : (2.f - std::exp2(-20.f * t + 10.f)) / 2.f;
        case Ease::InCirc:
            // With t inside 0..1 the value under the root cannot be negative.
            return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                            : (std::sqrt(1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f)) + 1.f) / 2.f;
        case Ease::InElastic:
            return Elastic(params, kDefaultElasticPeriod).In(t);
        case Ease::OutElastic:
            return Elastic(params, kDefaultElasticPeriod).Out(t);
        case Ease::InOutElastic: {
            // Each half runs at double speed, so the longer period keeps the swings from getting
            // too tight.
            const Elastic e(params, kDefaultElasticPeriod * 1.5f);
            return t < 0.5f ? e.In(2.f * t) / 2.f : e.Out(2.f * t - 1.f) / 2.f + 0.5f;
        }
        case Ease::InBack: {
            const float s = Overshoot(params);
            // Dips below 0 first: with the default overshoot the lowest value is about -0.1, near
            // t = 0.42.
            return t * t * ((s + 1.f) * t - s);
        }
        case Ease::OutBack: {
            const float s = Overshoot(params);
            const float u = t - 1.f;
            // InBack turned around both ends: 1 - InBack(1 - t).
            return u * u * ((s + 1.f) * u + s) + 1.f;
        }
        case Ease::InOutBack: {
            // Both halves are scaled by 1/2, which would halve the overshoot. Raising 1.70158 to
            // about 2.595 makes the dip -0.2 before halving, so it stays near -0.1 as in InBack.
            const float s = Overshoot(params) * 1.525f;
            if (t < 0.5f) {
                const float u = 2.f * t;
                return u * u * ((s + 1.f) * u - s) / 2.f;
            }
            const float u = 2.f * t - 2.f;
            return (u * u * ((s + 1.f) * u + s) + 2.f) / 2.f;
        }
        case Ease::InBounce:
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    }
    // Reached only by a value outside the enum, which then plays linearly.
    return t;
}

std::string_view EaseName(Ease ease) {
    const auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("Unset");
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // The position in the table is the enum value, so a match converts straight back.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace engine::tween
