/*
 * Counts the gap from now, not from the previous opening, so a late call shifts the later ones.
 */
#include "toolkit/Timing/DelayCaller.h"

#include "engine/core/Time.h"

namespace OrvikExtension {

void DelayCaller::ResetNextTime() {
    nextTime = engine::Time::time() + timeDelay;
}

}  // namespace OrvikExtension
