#pragma once
// The standard easing curves: each maps a tween's linear progress t in 0..1 to the eased
// progress, 0 at t = 0 and exactly 1 at t = 1. Back and Elastic overshoot (values above 1 or
// below 0 in between); the others stay inside 0..1.
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace engine::tween {

enum class Ease : std::uint8_t {
    /// "No ease chosen": resolves to kDefaultEase when the tween starts.
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The curve of a tween that does not choose one: quick start, gentle stop.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
/// Sequences run their timeline linearly unless told otherwise.
inline constexpr Ease kDefaultSequenceEase = Ease::Linear;
/// How far Back eases overshoot by default (about 10 % past the end for OutBack).
inline constexpr float kDefaultOvershoot = 1.70158f;
/// Elastic eases: default amplitude (1 = the swing just reaches the target distance).
inline constexpr float kDefaultElasticAmplitude = 1.f;
/// Elastic eases: default period of one swing, as a fraction of the tween (In/Out; InOut uses
/// 1.5 times this).
inline constexpr float kDefaultElasticPeriod = 0.3f;

/// Parameters of the curves that take them; other curves ignore both.
struct EaseParams {
    /// Back: overshoot amount (default kDefaultOvershoot). Elastic: amplitude, at least 1
    /// (default kDefaultElasticAmplitude). NaN means "the curve's default".
    float overshootOrAmplitude = kUseDefault;
    /// Elastic: period of one swing in units of t; 0 or less means the curve's default.
    float period = 0.f;

    static constexpr float kUseDefault = std::numeric_limits<float>::quiet_NaN();
};

/// Eased progress of linear progress `t`. t <= 0 gives exactly 0 and t >= 1 exactly 1, for
/// every curve.
float EaseValue(Ease ease, float t, EaseParams params = {});

/// The enum's name ("OutBack"); "Unset" for Unset.
std::string_view EaseName(Ease ease);
/// The ease named `name` (exact, case-sensitive), or nothing.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine::tween
