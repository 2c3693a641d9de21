/*
 * Rearms the gate from the current game time; each reset, even one made by hand, takes one random
 * draw.
 */
#include "toolkit/Timing/RandomDelayCaller.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace OrvikExtension {

void RandomDelayCaller::ResetNextTime() {
    nextTime = engine::Time::time() + engine::Random::Range(timeDelayMin, timeDelayMax);
}

}  // namespace OrvikExtension
