#pragma once
// A force volume (on an object with a trigger collider): every physics step the character stays
// inside, it is pushed along this object's forward by constForce per second, and with
// removePlayerGravity its own vertical velocity is held at 0 (it floats along).
#include "engine/core/Component.h"

class EnvironmentForceW : public engine::Component {
public:
    /// Units per second added per second of stay.
    float constForce = 10.f;
    /// Hold the character's own vertical velocity at 0 while inside.
    bool removePlayerGravity = false;

    void OnTriggerStay(engine::Collider& other) override;
};
