/*
 * Translates SDL events into the engine's input events. PumpEvents empties SDL's queue, giving
 * each event to rawEvent_ and then to HandleEvent, which appends the translated ones to pending_;
 * CollectFrameEvents hands pending_ over and clears it. Positions come out in screen pixels with y
 * growing upward from the bottom, whereas SDL counts y downward from the top.
 */
#include "engine/input/SdlInputBackend.h"

#include "engine/core/Screen.h"

namespace engine {

// Runs of neighbouring scancodes are mapped by offset: SDL_SCANCODE_C lies two after A and gives
// KeyCode::C. This holds only while KeyCode keeps A to Z, Alpha1 to Alpha9, F1 to F12 and Keypad1
// to Keypad9 unbroken and in this order.
KeyCode SdlInputBackend::KeyFromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
    // SDL orders the digit row 1..9, 0.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDL_SCANCODE_F1));
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (code - SDL_SCANCODE_KP_1));
    // Both zeros are handled here because SDL puts them after 9, while KeyCode puts them before 1.
    switch (code) {
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_KP_0:
            return KeyCode::Keypad0;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
            return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_DELETE:
            return KeyCode::Delete;
        case SDL_SCANCODE_INSERT:
            return KeyCode::Insert;
        case SDL_SCANCODE_HOME:
            return KeyCode::Home;
        case SDL_SCANCODE_END:
            return KeyCode::End;
        case SDL_SCANCODE_PAGEUP:
            return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return KeyCode::PageDown;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDL_SCANCODE_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDL_SCANCODE_KP_MULTIPLY:
            return KeyCode::KeypadMultiply;
        case SDL_SCANCODE_KP_DIVIDE:
            return KeyCode::KeypadDivide;
        case SDL_SCANCODE_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDL_SCANCODE_MINUS:
            return KeyCode::Minus;
        case SDL_SCANCODE_EQUALS:
            return KeyCode::Equals;
        case SDL_SCANCODE_LEFTBRACKET:
            return KeyCode::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET:
            return KeyCode::RightBracket;
        case SDL_SCANCODE_SEMICOLON:
            return KeyCode::Semicolon;
        case SDL_SCANCODE_APOSTROPHE:
            return KeyCode::Quote;
        case SDL_SCANCODE_COMMA:
            return KeyCode::Comma;
        case SDL_SCANCODE_PERIOD:
            return KeyCode::Period;
        case SDL_SCANCODE_SLASH:
            return KeyCode::Slash;
        case SDL_SCANCODE_BACKSLASH:
            return KeyCode::Backslash;
        case SDL_SCANCODE_GRAVE:
            return KeyCode::BackQuote;
        default:
            // None makes HandleEvent report the key as not handled.
            return KeyCode::None;
    }
}

// In an 800 x 600 window with a 1600 x 1200 Screen both factors are 2, so the window point (100,
// 50) becomes (200, 1100): y is doubled to 100 and then subtracted from 1200.
Vec2 SdlInputBackend::MousePoint(int x, int y) const {
    // Window points can differ from pixels (high-DPI); Screen holds the pixel size.
    float sx = 1.f, sy = 1.f;
    if (window_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // Without a window, or with a size of zero, the factors stay 1, which also avoids a
        // division by zero.
        if (w > 0 && h > 0) {
            sx = static_cast<float>(Screen::width()) / static_cast<float>(w);
            sy = static_cast<float>(Screen::height()) / static_cast<float>(h);
        }
    }
    return {static_cast<float>(x) * sx, static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
}

namespace {
// SDL numbers the buttons left, middle, right, so right and middle change places here. The results
// 0 to 4 are the range ParseLine accepts for recorded buttons; -1 marks a button that HandleEvent
// leaves alone.
int EngineButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

// SDL reports finger positions as fractions of the window from 0 to 1, so the Screen size alone
// gives pixels. On a 1600 x 1200 Screen, (0.25, 0.25) becomes (400, 900).
Vec2 FingerPoint(const SDL_TouchFingerEvent& f) {
    return {f.x * static_cast<float>(Screen::width()), (1.f - f.y) * static_cast<float>(Screen::height())};
}
}  // namespace

// Returns true for an event that is dealt with, including those dropped on purpose such as key
// repeats, and false for one that has no translation. PumpEvents does not use the result.
bool SdlInputBackend::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;  // Input keeps a held key held; repeats add nothing
            const KeyCode key = KeyFromScancode(e.key.keysym.scancode);
            if (key == KeyCode::None) return false;
            pending_.push_back(e.type == SDL_KEYDOWN ? InputEvent::KeyDownEvent(key)
                                                     : InputEvent::KeyUpEvent(key));
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can create mouse events from touches. The finger events already report the same
            // contact, so passing these on would count it twice. Motion and wheel have the same
            // check.
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            const int button = EngineButton(e.button.button);
            if (button < 0) return false;
            pending_.push_back(InputEvent::Mouse(
                e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp, button,
                MousePoint(e.button.x, e.button.y)));
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            pending_.push_back(
                InputEvent::Mouse(InputEventType::MouseMove, 0, MousePoint(e.motion.x, e.motion.y)));
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // With a flipped ("natural") scroll direction SDL delivers the values with the
            // opposite sign, so multiplying by -1 gives one convention for both settings.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            // The precise values keep the fractions of a step that trackpads and smooth wheels
            // produce.
            pending_.push_back(InputEvent::Mouse(InputEventType::MouseWheel, 0,
                                                 Vec2(e.wheel.preciseX, e.wheel.preciseY) * flip));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse case: touches that SDL creates from the mouse, which the mouse events
            // already cover.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            const InputEventType type = e.type == SDL_FINGERDOWN ? InputEventType::TouchBegan
                                        : e.type == SDL_FINGERUP ? InputEventType::TouchEnded
                                                                 : InputEventType::TouchMoved;
            pending_.push_back(InputEvent::TouchEvent(type, e.tfinger.fingerId, FingerPoint(e.tfinger)));
            return true;
        }
        // Text arrives apart from the key events, because the keyboard layout and input method
        // decide which characters a key produces. One key press can therefore add both a KeyDown
        // and a Text event.
        case SDL_TEXTINPUT:
            pending_.push_back(InputEvent::TextEvent(e.text.text));
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    pending_.push_back(InputEvent::Flag(InputEventType::FocusChanged, true));
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    pending_.push_back(InputEvent::Flag(InputEventType::FocusChanged, false));
                    return true;
                // Minimizing and restoring the window use the same PauseChanged notice as the app
                // background events below.
                case SDL_WINDOWEVENT_MINIMIZED:
                    pending_.push_back(InputEvent::Flag(InputEventType::PauseChanged, true));
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                    pending_.push_back(InputEvent::Flag(InputEventType::PauseChanged, false));
                    return true;
                default:
                    return false;
            }
        // Pausing uses the earlier of SDL's two background events, and resuming the later of its
        // two foreground events.
        case SDL_APP_WILLENTERBACKGROUND:
            pending_.push_back(InputEvent::Flag(InputEventType::PauseChanged, true));
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            pending_.push_back(InputEvent::Flag(InputEventType::PauseChanged, false));
            return true;
        // Both only queue a request; nothing is shut down here.
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            pending_.push_back(InputEvent{InputEventType::QuitRequested});
            return true;
        default:
            return false;
    }
}

void SdlInputBackend::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Comes before the translation and ignores its result, so events that HandleEvent does not
        // know are passed on as well.
        rawEvent_.Invoke(e);
        HandleEvent(e);
    }
}

// Adds to the end of out and leaves its contents in place. Events from several PumpEvents calls
// pile up in arrival order until this runs, and clearing pending_ makes sure each is delivered
// once.
void SdlInputBackend::CollectFrameEvents(std::vector<InputEvent>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

}  // namespace engine
