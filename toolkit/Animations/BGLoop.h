#pragma once
// A scrolling background: when it starts, its anchored position moves from where it is to
// (0, -height of its own rectangle) in timeMove real seconds, linear, starting over forever.
// Lay the picture out twice its visible height so the jump back is not seen. The scroll holds
// while the object is disabled and goes on when it is enabled again.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace OrvikExtension::Animation {

class BGLoop : public engine::Component {
public:
    /// Real seconds of one pass. Default 0.
    float timeMove = 0.f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::tween::Tween scroll_;
};

}  // namespace OrvikExtension::Animation
