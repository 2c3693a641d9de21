#pragma once
// A gate that tells its owner whether an action may run now, for actions that must not repeat
// too often (footsteps, offers). It holds no timer and runs nothing: the owner asks it from its
// own per-frame work. Time is the engine's scaled game time, so no gate opens while the game
// is paused (time scale 0). Plain data: owners keep callers as fields.
namespace OrvikExtension {

class Caller {
public:
    /// The gate opens once game time is strictly greater than this (game seconds). Kept as a
    /// double like the engine's clock, so long sessions do not lose precision.
    double nextTime = 0.0;

    virtual ~Caller() = default;

    /// Game time > nextTime.
    bool CanCall() const;
    /// If the gate is open: ResetNextTime() and true; otherwise false and nothing changes.
    bool Call();
    /// Sets the next opening after a success; does nothing in the base.
    virtual void ResetNextTime() {}
    void SetNextTime(double time) { nextTime = time; }
    /// nextTime - game time, in seconds (negative once open, and falling while nobody calls).
    float GetTimeLeft() const;
};

}  // namespace OrvikExtension
