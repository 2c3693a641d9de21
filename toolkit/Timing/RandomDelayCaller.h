#pragma once
// A gate whose gap is drawn anew after each success, uniformly between the two bounds (both
// included), from the game's seeded random source.
#include "toolkit/Timing/Caller.h"

namespace OrvikExtension {

class RandomDelayCaller : public Caller {
public:
    /// Shortest gap, in seconds of game time.
    float timeDelayMin = 0.f;
    /// Longest gap, in seconds of game time.
    float timeDelayMax = 0.f;

    RandomDelayCaller() = default;
    RandomDelayCaller(float delayMin, float delayMax) : timeDelayMin(delayMin), timeDelayMax(delayMax) {}

    float TimeDelayMin() const { return timeDelayMin; }
    float TimeDelayMax() const { return timeDelayMax; }
    void SetTime(float timeMin, float timeMax) {
        timeDelayMin = timeMin;
        timeDelayMax = timeMax;
    }
    /// nextTime = game time + a uniform random gap in [timeDelayMin, timeDelayMax].
    void ResetNextTime() override;
};

}  // namespace OrvikExtension
