#pragma once
// A booster: an item with a duration whose effect switches a flag or state of the character on
// (Boost) and off (RemoveBoost). The booster manager calls the two, TimeUse seconds apart.
#include "engine/assets/AssetRef.h"
#include "engine/core/GameObject.h"
#include "game/stage/BaseData.h"

class PlayerW;

class BoosterW : public BaseData {
public:
    /// How long the booster lasts once used, seconds of game time.
    int TimeUse = 10;
    /// Price shown on the booster's offer and button.
    int Price = 0;
    /// Model shown at a booster pickup point.
    engine::AssetRef<engine::GameObject> ModelPrefab;

    virtual void Boost(PlayerW* player) = 0;
    virtual void RemoveBoost(PlayerW* player) = 0;
};

/// The character may jump twice before landing.
class DoubleJumpBoosterW : public BoosterW {
public:
    void Boost(PlayerW* player) override;
    void RemoveBoost(PlayerW* player) override;
};

/// Jumps use the high jump force.
class HighJumpBoosterW : public BoosterW {
public:
    void Boost(PlayerW* player) override;
    void RemoveBoost(PlayerW* player) override;
};

/// The character is invincible and shows its shield.
class ShieldBooster : public BoosterW {
public:
    void Boost(PlayerW* player) override;
    void RemoveBoost(PlayerW* player) override;
};
