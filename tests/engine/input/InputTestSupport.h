/*
 * Builds zeroed SDL events with only the fields the tests need, and runs them against an Input
 * that is reset before and after each test. A test hands events to a backend, runs a frame of the
 * real loop and then reads Input directly or through the text digest. Errors logged on the way are
 * collected, so tests can check both their number and their wording.
 */
#pragma once
// Synthetic SDL events, a fresh Input per test, and a printable digest of the input state so
// two ways of producing input can be compared frame by frame.
#include <SDL.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {

inline SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}
// Positions are window pixels counted from the top left. The last argument names the device, and
// SDL_TOUCH_MOUSEID there marks an event that SDL made up from a finger.
inline SDL_Event MouseButtonEvent(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}
inline SDL_Event MouseMotionEvent(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}
// Finger positions are fractions of the window from 0 to 1, not pixels.
inline SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
inline SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
inline SDL_Event PlainEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

class InputTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Expected positions in the tests are worked out from this size, for example window y 200
        // reads as 1080.
        Screen::SetSize(720, 1280);
        Input::Reset();
        lines = Log::OnLine().Subscribe([this](LogLevel level, std::string_view line) {
            // The line is only a view, so its text is copied into a string of its own.
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        // Backends often belong to the derived fixture, which is destroyed after TearDown, so
        // Input drops the pointer here.
        Input::SetBackend(nullptr);
        Input::Reset();
        SceneTest::TearDown();
    }
    /// Runs one frame of the real frame loop.
    void Frame() { Frames(1); }

    std::vector<std::string> errors;
    Connection lines;
};

/// Everything game code can read from Input, as text.
inline std::string InputDigest() {
    // Marks after a name are + for held, v for the down edge and ^ for the up edge, so "A+v^" is a
    // key released and pressed again in one frame. Idle keys and buttons are left out, while
    // position, axes, text and flags are printed every time.
    std::ostringstream out;
    for (int k = 1; k < kKeyCodeCount; ++k) {
        const KeyCode key = static_cast<KeyCode>(k);
        if (Input::GetKey(key) || Input::GetKeyDown(key) || Input::GetKeyUp(key))
            out << KeyCodeName(key) << (Input::GetKey(key) ? "+" : "") << (Input::GetKeyDown(key) ? "v" : "")
                << (Input::GetKeyUp(key) ? "^" : "") << ' ';
    }
    for (int b = 0; b < Input::kMouseButtonCount; ++b)
        if (Input::GetMouseButton(b) || Input::GetMouseButtonDown(b) || Input::GetMouseButtonUp(b))
            out << "mouse" << b << (Input::GetMouseButton(b) ? "+" : "")
                << (Input::GetMouseButtonDown(b) ? "v" : "") << (Input::GetMouseButtonUp(b) ? "^" : "")
                << ' ';
    out << "at(" << Input::mousePosition().x << ',' << Input::mousePosition().y << ") ";
    for (const Touch& t : Input::touches())
        out << "touch" << t.fingerId << ':' << static_cast<int>(t.phase) << '(' << t.position.x << ','
            << t.position.y << ")d(" << t.deltaPosition.x << ',' << t.deltaPosition.y << ") ";
    out << "axes(" << Input::GetAxis("Horizontal") << ',' << Input::GetAxis("Vertical") << ") ";
    out << "text[" << Input::inputString() << "] focus" << Input::hasFocus() << " pause" << Input::isPaused();
    return out.str();
}

}  // namespace engine::test
