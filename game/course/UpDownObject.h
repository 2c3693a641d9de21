#pragma once
// Editor data of an object that moves up and down: the travel and its marker. No behaviour while
// the game plays (the moving itself is a patrol or a looping animation placed beside it).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class UpDownObject : public engine::Component {
public:
    /// Travel, in units. Default 0.
    float distance = 0.f;
    /// Radius, in units, of the marker of an editing view. Default 0.1.
    float gizmosSize = 0.1f;
    /// Direction of the travel. Default (0, 1, 0).
    engine::Vec3 Path{0.f, 1.f, 0.f};
};
