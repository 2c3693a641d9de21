#pragma once
// A trap volume: the character entering it dies (a revive is offered), then the trap spawns its
// effect (at the character or at the trap) and, with disapearAfterAffect, hides itself until the
// character's next revive. The effect and the hiding happen even when a shielded character
// does not die.
#include "engine/assets/AssetRef.h"
#include "game/stage/PlayerTrigger.h"
#include "toolkit/Pool/RecylableObject.h"

class Trap : public PlayerTrigger {
public:
    /// Poolable effect spawned on contact; optional.
    engine::AssetRef<OrvikExtension::RecylableObject> effect;
    /// Spawn the effect at the character's position instead of the trap's. Default false.
    bool spawnEffectAtPlayer = false;
    /// Hide the trap after it hit, until the next revive. Default false.
    bool disapearAfterAffect = false;

    /// Subscribes to the character's revive.
    void Start() override;
    void OnPlayerEnter(PlayerW* player) override;
};
