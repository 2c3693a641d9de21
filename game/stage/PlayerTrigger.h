#pragma once
// Base of the trigger volumes that react to the character itself (stage gates, traps): an entry
// of a collider tagged "Player" whose object carries a living PlayerW calls OnPlayerEnter; other
// entries (other tags, no PlayerW, a dead character) are ignored.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine {
class Collider;
}
class PlayerW;

class PlayerTrigger : public engine::Component {
public:
    /// The object's own collider, taken from the same object when the component is created.
    engine::WeakRef<engine::Collider> mainCollider;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    virtual void OnPlayerEnter(PlayerW* player) = 0;
};
