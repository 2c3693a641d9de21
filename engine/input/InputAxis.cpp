/*
 * Turns held keys into a direction and eases a value toward it. The caller stores that value and
 * passes it back in, so an axis holds only settings.
 */
#include "engine/input/InputAxis.h"

#include "engine/core/Math.h"

namespace engine {

namespace {
bool Held(const bool* keys, KeyCode k) {
    return k != KeyCode::None && keys[static_cast<int>(k)];
}
}  // namespace

float InputAxis::RawValue(const bool* keysHeld) const {
    const bool pos = Held(keysHeld, positive) || Held(keysHeld, altPositive);
    const bool neg = Held(keysHeld, negative) || Held(keysHeld, altNegative);
    return (pos ? 1.f : 0.f) - (neg ? 1.f : 0.f);
}

// With sensitivity 3, a 0.1 s step from -0.5 toward 1 gives 0.3 with snap and -0.2 without. A
// negative step length counts as 0.
float InputAxis::Step(float current, float raw, float deltaSeconds) const {
    if (deltaSeconds < 0.f) deltaSeconds = 0.f;
    if (raw == 0.f) return MoveTowards(current, 0.f, gravity * deltaSeconds);
    if (snap && current * raw < 0.f) current = 0.f;
    return MoveTowards(current, raw, sensitivity * deltaSeconds);
}

const std::vector<InputAxis>& DefaultInputAxes() {
    static const std::vector<InputAxis> axes = {
        {"Horizontal", KeyCode::A, KeyCode::D, KeyCode::LeftArrow, KeyCode::RightArrow},
        {"Vertical", KeyCode::S, KeyCode::W, KeyCode::DownArrow, KeyCode::UpArrow},
    };
    return axes;
}

}  // namespace engine
