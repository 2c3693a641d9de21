// The curves against the textbook definitions: each "In" curve by its formula, "Out" as the
// mirror image 1 - In(1 - t), "InOut" as In on the first half and the mirrored Out on the
// second (with the conventional 1.525 overshoot and 1.5 period stretch for Back and Elastic).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/tween/Ease.h"

namespace engine::tween {
namespace {

// Compares the engine's float easing curves with independent double-precision formulas. Each
// family supplies only its "In" formula; Out and InOut derive the other two by mirroring, so one
// table row checks three curves. Further tests cover what the sampled formulas leave out: exact
// end values, clamping outside 0 to 1, the overshoot, amplitude and period parameters, the unset
// default and the name lookup.
constexpr double kPi = std::numbers::pi;

// Four parabolas of equal steepness, joined where each reaches 1. At t = 0.5 the second applies:
// 7.5625 * (0.5 - 0.54545)^2 + 0.75 = 0.765625, the value KnownValues expects.
double OutBounceRef(double t) {
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
    if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
    return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}

// A sine under an envelope that doubles every tenth of the way. At t = 1 the quarter-period shift
// makes the sine -1, so the result is exactly 1; at t = 0 the envelope is still 2^-10, not zero.
double ElasticInRef(double t, double period) {
    // Amplitude 1: the phase shift is a quarter period.
    const double s = period / 4;
    return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPi / period);
}

using Curve = std::function<double(double)>;

// The curve is captured by value because the returned function outlives this call. With t * t, t =
// 0.25 gives 1 - 0.75^2 = 0.4375.
Curve Out(Curve in) {
    return [in](double t) { return 1 - in(1 - t); };
}
// Each half runs the curve at double speed and half height. With t * t, 0.25 gives 0.5^2 / 2 =
// 0.125 and 0.75 gives 1 - 0.125 = 0.875, so the halves meet at 0.5.
Curve InOut(Curve in) {
    return [in](double t) { return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; };
}

struct Family {
    Ease in, out, inOut;
    Curve formula;
    Curve inOutFormula;  // when the InOut member stretches its parameters
};

std::vector<Family> Families() {
    const double s = 1.70158;
    // Captures k by value, as the inner function is stored in the table after this one returns.
    // For k = 0 the formula shrinks to t cubed.
    auto back = [](double k) { return [k](double t) { return t * t * ((k + 1) * t - k); }; };
    return {
        {Ease::InSine,
         Ease::OutSine,
         Ease::InOutSine,
         [](double t) { return 1 - std::cos(t * kPi / 2); },
         {}},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, [](double t) { return t * t; }, {}},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, [](double t) { return t * t * t; }, {}},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, [](double t) { return std::pow(t, 4); }, {}},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, [](double t) { return std::pow(t, 5); }, {}},
        {Ease::InExpo,
         Ease::OutExpo,
         Ease::InOutExpo,
         [](double t) { return std::pow(2, 10 * (t - 1)); },
         {}},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, [](double t) { return 1 - std::sqrt(1 - t * t); }, {}},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, back(s), back(s * 1.525)},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, [](double t) { return ElasticInRef(t, 0.3); },
         [](double t) { return ElasticInRef(t, 0.45); }},
        {Ease::InBounce,
         Ease::OutBounce,
         Ease::InOutBounce,
         [](double t) { return 1 - OutBounceRef(1 - t); },
         {}},
    };
}

// Both ends are left out on purpose: the exponential formula gives 2^-10 at 0, whereas the
// engine's curves must be exactly 0 there.
const double kPoints[] = {0.05, 0.1, 0.2, 0.25, 1.0 / 3.0, 0.4, 0.5, 0.6, 0.7, 0.75, 0.8, 0.9, 0.95};

TEST(EaseTest, CurvesMatchTheirFormulasAtATableOfPoints) {
    for (const Family& f : Families()) {
        // An empty inOutFormula tests as false, and the family's plain formula is then used for
        // both halves.
        const Curve inOut = InOut(f.inOutFormula ? f.inOutFormula : f.formula);
        for (double t : kPoints) {
            const auto ft = static_cast<float>(t);
            SCOPED_TRACE(std::string(EaseName(f.in)) + " family at t=" + std::to_string(t));
            EXPECT_NEAR(EaseValue(f.in, ft), f.formula(t), 2e-5);
            EXPECT_NEAR(EaseValue(f.out, ft), Out(f.formula)(t), 2e-5);
            EXPECT_NEAR(EaseValue(f.inOut, ft), inOut(t), 2e-5);
        }
    }
    for (double t : kPoints)
        EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, static_cast<float>(t)), static_cast<float>(t));
}

TEST(EaseTest, KnownValues) {
    // Plain numbers, so that a mistake shared by the reference formulas and the engine would still
    // show.
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutBounce, 0.5f), 0.765625f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InOutSine, 0.5f), 0.5f);
    EXPECT_NEAR(EaseValue(Ease::OutSine, 1.f / 3.f), 0.5, 1e-6);
}

TEST(EaseTest, EveryCurveEndsExactlyOnZeroAndOne) {
    // Relies on the enum counting up from zero with InOutBounce last; a curve added after it would
    // not be visited here or in NamesRoundTrip.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_EQ(EaseValue(e, 0.f), 0.f);
        EXPECT_EQ(EaseValue(e, 1.f), 1.f);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.f);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.f);
    }
}

TEST(EaseTest, OutBackOvershootsAboutTenPercentAndFollowsItsParameter) {
    float peak = 0.f;
    // A thousand steps are fine enough to catch the peak, which the formula puts near t = 0.58
    // with a value of about 1.1.
    for (int i = 0; i <= 1000; ++i)
        peak = std::max(peak, EaseValue(Ease::OutBack, static_cast<float>(i) / 1000.f));
    EXPECT_GT(peak, 1.09f);
    EXPECT_LT(peak, 1.11f);
    // A bigger overshoot goes further; none at all is the plain cubic.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f, {3.f, 0.f}), EaseValue(Ease::OutBack, 0.7f));
    // Zero must be taken literally as "no overshoot" and not as a request for the default.
    for (double t : kPoints)
        EXPECT_NEAR(EaseValue(Ease::OutBack, static_cast<float>(t), {0.f, 0.f}),
                    EaseValue(Ease::OutCubic, static_cast<float>(t)), 1e-6);
}

TEST(EaseTest, ElasticTakesAmplitudeAndPeriod) {
    // A shorter period swings more often: count the crossings of 1 for OutElastic.
    auto crossings = [](EaseParams p) {
        int n = 0;
        float prev = 0.f;
        for (int i = 1; i <= 2000; ++i) {
            const float v = EaseValue(Ease::OutElastic, static_cast<float>(i) / 2000.f, p);
            if ((prev - 1.f) * (v - 1.f) < 0.f) ++n;
            prev = v;
        }
        return n;
    };
    EXPECT_GT(crossings({1.f, 0.1f}), crossings({1.f, 0.3f}));
    // A larger amplitude overshoots further on the first swing.
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f, {2.f, 0.3f}), EaseValue(Ease::OutElastic, 0.1f, {1.f, 0.3f}));
}

TEST(EaseTest, UnsetMeansTheDocumentedDefault) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    for (double t : kPoints)
        EXPECT_EQ(EaseValue(Ease::Unset, static_cast<float>(t)),
                  EaseValue(Ease::OutQuad, static_cast<float>(t)));
}

TEST(EaseTest, NamesRoundTrip) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto e = static_cast<Ease>(i);
        // The lookup returns an optional, and an empty one never equals a value, so an unknown
        // name fails here too.
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    EXPECT_EQ(EaseName(Ease::OutBack), "OutBack");
    // Lookup is case-sensitive, and unknown or empty names give no value instead of a default
    // curve.
    EXPECT_FALSE(EaseFromName("outback").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
}

}  // namespace
}  // namespace engine::tween
