#pragma once
// Volume in decibels and as a linear gain: gain = 10^(dB / 20), so 0 dB is 1, -6 dB about 0.5.
// Mixer groups count anything at or below kSilenceDb as silent (the -120 dB a switched-off group
// is written with is silent too); the top is clamped at kMaxDb.
#include <cmath>

namespace engine {

/// At or below this a group is silent (gain 0).
inline constexpr float kSilenceDb = -80.f;
/// Loudest boost a group may apply.
inline constexpr float kMaxDb = 20.f;

inline float DecibelsToGain(float db) {
    if (!(db > kSilenceDb)) return 0.f;  // also NaN
    return std::pow(10.f, std::fmin(db, kMaxDb) / 20.f);
}

/// Decibels of a linear gain; kSilenceDb for silence or less.
inline float GainToDecibels(float gain) {
    if (!(gain > 0.f)) return kSilenceDb;
    return std::fmax(20.f * std::log10(gain), kSilenceDb);
}

}  // namespace engine
