#pragma once
// A zone that carries the character: while the character is inside the zone's trigger it is a
// child of the zone (the controller rides whatever it is parented to), so it moves with the
// zone's mover without sliding; when it leaves it is put back under the gameplay manager at its
// world position. A zone that is switched off or destroyed with the character still on it lets
// go of it first (under the gameplay manager), so the character never goes down with a land.
#include "engine/core/Component.h"

class MovingZoneC2 : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;

private:
    /// Back under the gameplay manager (the scene root without one), world transform kept, if it
    /// is still carried by this zone.
    void Release(engine::Transform* carried);
};
