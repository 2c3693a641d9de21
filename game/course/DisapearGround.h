#pragma once
// A ground that vanishes on the first contact: the character's first ground check on it spawns
// disapearEffect where the ground stands and hides the ground; it never grounds the character,
// which falls. It comes back on the character's next revive, so a replay of the stage finds it
// in place again.
#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "game/character/IGroundObject.h"
#include "toolkit/Pool/RecylableObject.h"

class DisapearGround : public engine::Component, public IGroundObject {
public:
    /// Poolable effect spawned where the ground vanishes; optional.
    engine::AssetRef<OrvikExtension::RecylableObject> disapearEffect;

    /// Subscribes to the character's revive.
    void Start() override;
    void OnPlayerLanded(PlayerW* player) override;
    /// Always true: the character is never grounded by it.
    bool IsSkipPlayerLanded(PlayerW* player) override;
    /// Shows the ground again.
    void ResetGround();
};
