#pragma once
// Lays out spiral stairs: child i gets local Euler angles (0, stepAngle * i, 0) and local
// position (0, stepHeight * i, 0), children in order from 0. An editing operation (the route
// tool's `spiral` action runs it on a land template); nothing calls it while the game plays.
#include "engine/core/Component.h"

class SpiralSortC2 : public engine::Component {
public:
    /// Rise per step, in units. Default 0.
    float stepHeight = 0.f;
    /// Turn per step, in degrees. Default 0.
    float stepAngle = 0.f;

    void Sort();
};
