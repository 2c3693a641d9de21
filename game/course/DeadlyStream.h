#pragma once
// A deadly stream (lava, acid): standing in it kills the character with no revive offered (the
// death screen offers a skip instead). A shielded character stands in it like on a normal floor.
#include "engine/core/Component.h"
#include "game/character/IGroundObject.h"

class DeadlyStream : public engine::Component, public IGroundObject {
public:
    /// player->Die(canRevive = false); ignored by a shielded or dead character.
    void OnPlayerLanded(PlayerW* player) override;
    /// True (not grounding) unless the character is invincible.
    bool IsSkipPlayerLanded(PlayerW* player) override;
};
