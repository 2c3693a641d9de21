#pragma once
// A mover that waits at its start until the character enters its trigger, then carries it:
// LiftC2 to a destination, ShipC2 along a route. A reset trigger (TransportReseterC2) or the
// character's revive puts it back at its start.
//
//   waiting (isMoved false, guide shown)  --"Player" enters-->  moving (isMoved true, guide hidden)
//   --> arrived (stays)  --ResetPosition-->  waiting
//
// The transporter itself does not hold the character: a MovingZoneC2 on its deck does (the
// character rides whatever it is parented to). Transporters move on game time, so they stand
// still while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

class TransporterC2 : public engine::Component {
public:
    /// Marker shown while the transporter waits for the character.
    engine::WeakRef<engine::GameObject> guide;
    /// Started (or sent back) and ignoring its trigger.
    bool isMoved = false;

    /// ResetPosition, and from then on again on every revive of the character.
    void Start() override;
    /// A "Player" collider entering while waiting: Go().
    void OnTriggerEnter(engine::Collider& other) override;

    /// Back to waiting: isMoved false, guide shown.
    virtual void ResetPosition();
    /// Starts the run: isMoved true, guide hidden.
    virtual void Go();
    /// Sent back: isMoved true, guide hidden.
    virtual void Back();

protected:
    void SetGuide(bool shown);
};
