#pragma once
// One ground of a chain: while activated, the character landing on it hides `target`, spends this
// ground and activates nextGround. A ground is activated only when asked to be and both target
// and nextGround are set, so a chain ends at the last ground that has a next one (A -> B -> C
// with C the end: landing on B hides B's target and C stays inactive); chains that loop back run
// for ever. `effect` marks exactly the activated grounds. On every revive of the character the
// ground is set back: its target shown and its activation what it was at start (defaultActive).
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "game/character/IGroundObject.h"

class DisableObjectGround : public engine::Component, public IGroundObject {
public:
    /// Object hidden when the character lands on this ground while it is activated.
    engine::WeakRef<engine::GameObject> target;
    /// The next ground of the chain.
    engine::WeakRef<DisableObjectGround> nextGround;
    /// Marker shown exactly while this ground is activated; optional.
    engine::WeakRef<engine::GameObject> effect;
    /// Whether the ground starts activated. Default false.
    bool defaultActive = false;

    /// Active(defaultActive), and subscribes to the character's revive.
    void Start() override;
    /// Activated only when `active` and both target and nextGround are set.
    void Active(bool active);
    bool IsActivated() const { return isActivated_; }

    /// While activated: hide target, spend this ground, activate nextGround.
    void OnPlayerLanded(PlayerW* player) override;
    /// Always false: a chain ground is a floor.
    bool IsSkipPlayerLanded(PlayerW* player) override;

    /// Back to the start of the chain: target shown, Active(defaultActive).
    void ResetGround();

private:
    void ShowEffect(bool shown);

    bool isActivated_ = false;
};
