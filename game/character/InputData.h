#pragma once
// The state of one named on-screen button ("Up", "Down", "Jump") as the input manager keeps it.
struct InputData {
    /// Held now (copied every frame from the button).
    bool IsPressing = false;
    /// Released this frame.
    bool IsPressUp = false;
    /// Pressed this frame.
    bool IsPressDown = false;
};
