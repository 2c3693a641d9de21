#pragma once
// A ground that kills: standing on it kills the character (a revive is offered). A shielded
// character stands and walks on it like a normal floor.
#include "engine/core/Component.h"
#include "game/character/IGroundObject.h"

class TrapGround : public engine::Component, public IGroundObject {
public:
    /// player->Die(canRevive = true); ignored by a shielded or dead character.
    void OnPlayerLanded(PlayerW* player) override;
    /// True (not grounding) unless the character is invincible.
    bool IsSkipPlayerLanded(PlayerW* player) override;
};
