#pragma once
// Eases this object's rotation toward another transform's rotation every frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

class LookatUpdateParkour : public engine::Component {
public:
    /// Carried; does not change the result.
    engine::WeakRef<engine::GameObject> cameraRotator;
    /// The transform whose rotation this object follows.
    engine::WeakRef<engine::GameObject> characterTrans;
    /// Carried; does not change the result.
    float clampAngle = 60.f;
    /// Easing rate, per second.
    float speed = 10.f;

    void Update();

private:
    engine::Quat targetQ{1.f, 0.f, 0.f, 0.f};
};
