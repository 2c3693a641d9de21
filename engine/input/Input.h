#pragma once
// What the player is doing with keyboard, mouse and fingers in this frame. Read anywhere on the
// main thread; the state changes only at the frame loop's Input stage, when the installed
// backend's events for the frame are applied.
//
// Keys and mouse buttons: GetKey is true while held, GetKeyDown / GetKeyUp only in the frame the
// key went down / up (a press and release within one frame gives both, with GetKey false).
// Positions are screen pixels with the origin at the bottom-left corner, +y up.
//
// Touches: real fingers by fingerId (the lowest free number when a finger lands). A touch that
// begins and ends inside one frame is reported as Began in that frame and Ended in the next.
// On desktop the left mouse button stands in for one finger (simulateTouchWithMouse, on by
// default): while no real finger is down, pressing it begins a touch, moving it moves the touch,
// releasing ends it; a real finger landing cancels the mouse's touch. The other way round, the
// first real finger also drives mouse button 0 and the mouse position, so code reading the mouse
// works on phones.
//
// Focus and pause: losing focus releases every held key and button and cancels every touch (the
// release shows as GetKeyUp in that frame). Focus and pause changes are told, after the frame's
// state is complete, to every active component (OnApplicationFocus / OnApplicationPause through
// the active Scene) and then to OnFocusChanged / OnPauseChanged listeners.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Any key or mouse button held now.
    static bool anyKey();
    /// Any key or mouse button went down this frame.
    static bool anyKeyDown();

    static constexpr int kMouseButtonCount = 5;
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Screen pixels, origin bottom-left.
    static Vec2 mousePosition();
    /// Wheel steps this frame (+y away from the user).
    static Vec2 mouseScrollDelta();

    static int touchCount();
    /// The i-th touch of this frame (in landing order); a default Touch for a bad index (logged).
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    /// The left mouse button stands in for a finger while no real finger is down.
    static bool simulateTouchWithMouse();
    static void SetSimulateTouchWithMouse(bool on);

    /// Smoothed axis value in -1..1 ("Horizontal", "Vertical"); 0 for an unknown name (logged once).
    static float GetAxis(std::string_view axisName);
    /// -1, 0 or 1 from the keys held now.
    static float GetAxisRaw(std::string_view axisName);

    /// UTF-8 text typed this frame; Backspace adds '\b', Return and keypad Enter add '\n'.
    static const std::string& inputString();

    static bool hasFocus();
    static bool isPaused();
    /// The window was asked to close (sticky until Reset).
    static bool quitRequested();
    /// Raised at the Input stage after components were told (argument: has focus / paused now).
    static Event<bool>& OnFocusChanged();
    static Event<bool>& OnPauseChanged();
    static Event<>& OnQuitRequested();
    /// Every frame's events after they were applied (argument: the events; the recorder uses it).
    static Event<const std::vector<InputEvent>&>& OnFrameEvents();

    // -- Platform side -------------------------------------------------------------------
    /// Installs the backend read at the Input stage (not owned; nullptr: no input). The first
    /// call adds Input to the frame loop's Input stage.
    static void SetBackend(InputBackend* backend);
    static InputBackend* backend();
    /// What the Input stage runs: this frame's events from the backend, applied.
    static void ProcessFrame();
    /// Applies one frame of events (`unscaledDelta` seconds long, for axis smoothing).
    static void ApplyFrame(const std::vector<InputEvent>& events, float unscaledDelta);
    /// Frames processed since the last Reset.
    static std::int64_t frameIndex();
    /// Back to nothing held, focus on, no touches (tests, new runs). Keeps the backend.
    static void Reset();
};

}  // namespace engine
