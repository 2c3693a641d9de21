#pragma once
// Named axes built from keys ("Horizontal": A/D and the left/right arrows, "Vertical": S/W and
// the down/up arrows). The raw value is -1, 0 or 1; the smoothed value moves toward it.
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

struct InputAxis {
    std::string name;
    KeyCode negative = KeyCode::None;
    KeyCode positive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    /// Units per second the value falls back toward 0 with no key held.
    float gravity = 3.f;
    /// Units per second the value moves toward the held direction.
    float sensitivity = 3.f;
    /// When the opposite direction is pressed, jump to 0 first instead of sweeping through it.
    bool snap = true;

    /// -1, 0 or 1 from the keys held now (both directions held: 0).
    float RawValue(const bool* keysHeld) const;
    /// The smoothed value one step of `deltaSeconds` later.
    float Step(float current, float raw, float deltaSeconds) const;
};

/// "Horizontal" and "Vertical" with the usual keys and 3 units/s gravity and sensitivity.
const std::vector<InputAxis>& DefaultInputAxes();

}  // namespace engine
