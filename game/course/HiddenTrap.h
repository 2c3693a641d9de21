#pragma once
// A trap that looks like nothing until it fires: its effect is hidden at start; when the
// character enters and the trap isActive, the effect shows (and stays shown) and the character
// dies (a revive is offered).
#include "engine/core/WeakRef.h"
#include "game/stage/PlayerTrigger.h"

class HiddenTrap : public PlayerTrigger {
public:
    /// Whether the trap kills at all. Default true.
    bool isActive = true;
    /// Hidden at start, shown when the trap fires; optional.
    engine::WeakRef<engine::GameObject> effect;

    void Start() override;
    void OnPlayerEnter(PlayerW* player) override;
};
