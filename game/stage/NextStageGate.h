#pragma once
// The gate at the end of a world: entering it loads the next world (with the loading screen) and
// puts the character on the new world's first checkpoint.
#include <memory>

#include "game/stage/PlayerTrigger.h"
#include "game/stage/WorldDataW.h"

namespace engine {
class GameObject;
}

class NextStageGate : public PlayerTrigger {
public:
    /// Carries an environment force; shown exactly while the gate is closed.
    engine::WeakRef<engine::GameObject> envForce;
    /// The world the gate loads.
    std::shared_ptr<WorldDataW> NextWorld;

    /// Loads NextWorld behind the loading screen, then puts `player` on its first checkpoint.
    void OnPlayerEnter(PlayerW* player) override;
    /// Open: the collider is enabled and the force hidden; closed: the reverse.
    void SetOpen(bool isOpen);
};
