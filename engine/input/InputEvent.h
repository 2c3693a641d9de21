#pragma once
// One thing that happened to the input devices, in engine terms: screen pixels with the origin at
// the bottom-left corner, keys as KeyCode. Backends (SDL, scripted replays) produce these; Input
// turns a frame's worth of them into the state game code reads.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class InputEventType {
    KeyDown,
    KeyUp,
    MouseDown,
    MouseUp,
    MouseMove,
    MouseWheel,
    TouchBegan,
    TouchMoved,
    TouchEnded,
    TouchCanceled,
    Text,
    FocusChanged,
    PauseChanged,
    QuitRequested,
};

struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    KeyCode key = KeyCode::None;
    /// Mouse button: 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
    int button = 0;
    /// The device's id of a finger (any number, stable while the finger is down).
    std::int64_t finger = 0;
    /// Mouse and touch position in screen pixels (bottom-left origin); wheel steps for MouseWheel.
    Vec2 position{0.f, 0.f};
    /// FocusChanged: the window has focus now. PauseChanged: the application is paused now.
    bool flag = false;
    /// Text: UTF-8 characters typed.
    std::string text;

    static InputEvent KeyDownEvent(KeyCode k) { return {InputEventType::KeyDown, k}; }
    static InputEvent KeyUpEvent(KeyCode k) { return {InputEventType::KeyUp, k}; }
    static InputEvent Mouse(InputEventType type, int button, Vec2 position) {
        InputEvent e{type};
        e.button = button;
        e.position = position;
        return e;
    }
    static InputEvent TouchEvent(InputEventType type, std::int64_t finger, Vec2 position) {
        InputEvent e{type};
        e.finger = finger;
        e.position = position;
        return e;
    }
    static InputEvent Flag(InputEventType type, bool value) {
        InputEvent e{type};
        e.flag = value;
        return e;
    }
    static InputEvent TextEvent(std::string text) {
        InputEvent e{InputEventType::Text};
        e.text = std::move(text);
        return e;
    }
};

}  // namespace engine
