/*
 * Turns a distance into a gain, first putting the range in order (0 <= min <= max) so that neither
 * curve divides by zero.
 */
#include "engine/audio/AudioRolloff.h"

#include <algorithm>
#include <cmath>

namespace engine {

float RolloffGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance) {
    // Guard: bad settings are treated as the nearest sensible ones.
    if (!std::isfinite(distance) || distance < 0.f) distance = std::isfinite(distance) ? 0.f : maxDistance;
    minDistance = std::max(0.f, minDistance);
    maxDistance = std::max(minDistance, maxDistance);
    if (distance <= minDistance) return 1.f;

    switch (mode) {
        case AudioRolloffMode::Linear:
            if (maxDistance <= minDistance) return 0.f;
            return std::clamp(1.f - (distance - minDistance) / (maxDistance - minDistance), 0.f, 1.f);
        case AudioRolloffMode::Logarithmic:
        default:
            // With min 1 and max 500, distance 4 gives 0.25, and 500 or more holds at 0.002.
            return minDistance / std::min(distance, maxDistance > 0.f ? maxDistance : distance);
    }
}

}  // namespace engine
