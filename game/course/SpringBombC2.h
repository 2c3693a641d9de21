#pragma once
// A spring that works once: it throws the character like a spring, then explodes (explosionPrefab
// spawned where it stands) and hides itself until the character's next revive. It does not look
// for a squash animation of its own (one can still be set in the template).
#include "engine/assets/AssetRef.h"
#include "game/course/SpringC2.h"
#include "toolkit/Pool/RecylableObject.h"

class SpringBombC2 : public SpringC2 {
public:
    /// Poolable explosion spawned when the bomb goes off; optional.
    engine::AssetRef<OrvikExtension::RecylableObject> explosionPrefab;

    /// Subscribes OnPlayerRevive to the character's revive.
    void Start() override;
    void OnPlayerLanded(PlayerW* player) override;
    /// Shows the bomb again.
    void OnPlayerRevive();
};
