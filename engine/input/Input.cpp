/*
 * Turns each frame's device events into the keyboard, mouse, touch, axis and focus state that game
 * code polls. ProcessFrame collects the backend's events and hands them to ApplyFrame, which
 * clears the one-frame state, applies the events in order, takes the touch snapshot, steps the
 * axes and only then tells listeners. The getters read one shared state object, while listeners
 * live in a second one that Reset leaves alone. Fingers and mouse can each stand in for the other,
 * and the rules that stop them from driving each other at once are in ApplyMouse and ApplyFinger.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputAxis.h"

namespace engine {

// Uninstalls itself so that the next ProcessFrame doesn't call a destroyed object. A backend that
// has already been replaced leaves its successor installed.
InputBackend::~InputBackend() {
    if (Input::backend() == this) Input::SetBackend(nullptr);
}

namespace {

enum class TouchSource { Finger, Mouse };

// A touch plus what is needed to follow it between frames. A live touch is identified by
// `deviceFinger` together with `source`, because the mouse's touch uses id 0 and a real finger may
// have that id too.
struct TouchSlot {
    Touch touch;
    std::int64_t deviceFinger = 0;
    TouchSource source = TouchSource::Finger;
    Vec2 frameStartPosition{0.f, 0.f};
    /// Ended or Canceled arrived in the frame the touch began: reported next frame.
    std::optional<TouchPhase> deferredEnd;
};

struct Notice {
    enum Kind { Focus, Pause, Quit } kind;
    bool value;
};

struct InputState {
    std::array<bool, kKeyCodeCount> held{}, down{}, up{};
    std::array<bool, Input::kMouseButtonCount> mouseHeld{}, mouseDown{}, mouseUp{};
    Vec2 mousePosition{0.f, 0.f};
    Vec2 scroll{0.f, 0.f};
    // `slots` is the working list that events change; `touches` is the copy EndFrame makes for
    // readers.
    std::vector<TouchSlot> slots;
    std::vector<Touch> touches;
    /// The real finger that drives mouse button 0, if any.
    std::optional<std::int64_t> mouseFinger;
    bool simulateTouchWithMouse = true;
    // Runs parallel to DefaultInputAxes: the same index names the same axis in both, so the sizes
    // must match.
    std::vector<float> axisValues = std::vector<float>(DefaultInputAxes().size(), 0.f);
    // The transparent comparator lets FindAxis look up a string_view without building a string.
    std::set<std::string, std::less<>> unknownAxesLogged;
    std::string text;
    bool hasFocus = true;
    bool paused = false;
    bool quitRequested = false;
    std::int64_t frameIndex = 0;
    std::vector<Notice> notices;
    InputBackend* backend = nullptr;
    Connection stage;
    std::vector<InputEvent> frameEvents;
};

// Built on first use, so a call from another file's static initializer still finds it constructed.
InputState& S() {
    static InputState state;
    return state;
}

// Kept apart from InputState because Reset replaces that whole object, and listeners must stay
// subscribed across it.
struct InputEvents {
    Event<bool> focus, pause;
    Event<> quit;
    Event<const std::vector<InputEvent>&> frame;
};
InputEvents& Events() {
    static InputEvents events;
    return events;
}

// Also the bounds check for the key arrays: it must pass before Idx(k) is used as an index with a
// key from outside.
bool ValidKey(KeyCode k) {
    return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeyCodeCount;
}
bool ValidButton(int b) {
    return b >= 0 && b < Input::kMouseButtonCount;
}
size_t Idx(KeyCode k) {
    return static_cast<size_t>(k);
}
size_t Idx(int b) {
    return static_cast<size_t>(b);
}

// A slot with a deferred end still shows Began, yet its finger has already lifted. Treating it as
// not live lets the same device finger land again in the same frame as a new touch.
bool IsLive(const TouchSlot& s) {
    return !s.deferredEnd && s.touch.phase != TouchPhase::Ended && s.touch.phase != TouchPhase::Canceled;
}

// The pointer leads into `slots`, so it must not be used after BeginTouch, whose push_back may
// reallocate the vector.
TouchSlot* FindLive(std::int64_t deviceFinger, TouchSource source) {
    for (auto& s : S().slots)
        if (s.source == source && s.deviceFinger == deviceFinger && IsLive(s)) return &s;
    return nullptr;
}

bool AnyLiveFinger() {
    return std::any_of(S().slots.begin(), S().slots.end(),
                       [](const TouchSlot& s) { return s.source == TouchSource::Finger && IsLive(s); });
}

int LowestFreeFingerId() {
    // One pass over the slots: among n slots some id in 0..n is free (a line of a replay may
    // hold thousands of touches, so no search per id).
    const auto& slots = S().slots;
    // With ids 0 and 2 taken by two slots, `used` is {true, false, true} and the result is 1. Ids
    // beyond the array can be skipped, as they can't be the lowest free one. Ended slots keep
    // their id until BeginFrame erases them, so no two touches reported in one frame share an id.
    std::vector<bool> used(slots.size() + 1, false);
    for (const TouchSlot& s : slots)
        if (s.touch.fingerId >= 0 && static_cast<size_t>(s.touch.fingerId) < used.size())
            used[static_cast<size_t>(s.touch.fingerId)] = true;
    return static_cast<int>(std::find(used.begin(), used.end(), false) - used.begin());
}

// -- Touches -------------------------------------------------------------------------------

void BeginTouch(std::int64_t deviceFinger, TouchSource source, Vec2 position) {
    TouchSlot slot;
    slot.deviceFinger = deviceFinger;
    slot.source = source;
    slot.touch.fingerId = LowestFreeFingerId();
    slot.touch.position = position;
    slot.touch.phase = TouchPhase::Began;
    slot.frameStartPosition = position;
    S().slots.push_back(slot);
}

// Only Stationary turns into Moved. A touch that lands and moves in one frame stays Began,
// otherwise readers would never see it begin.
void MoveTouch(TouchSlot& slot, Vec2 position) {
    slot.touch.position = position;
    if (slot.touch.phase == TouchPhase::Stationary) slot.touch.phase = TouchPhase::Moved;
}

// Expects a live slot. For a touch that began this frame the end is put aside, so Began is still
// reported; the position is updated at once either way, so that frame already shows where the
// finger lifted.
void EndTouch(TouchSlot& slot, Vec2 position, TouchPhase how) {
    slot.touch.position = position;
    if (slot.touch.phase == TouchPhase::Began)
        slot.deferredEnd = how;
    else
        slot.touch.phase = how;
}

// -- Mouse ---------------------------------------------------------------------------------

void SetMouseButton(int button, bool pressed) {
    auto& st = S();
    // Repeats set no edge. ReleaseEverything relies on this when it releases all buttons without
    // asking which are held.
    if (st.mouseHeld[Idx(button)] == pressed) return;
    st.mouseHeld[Idx(button)] = pressed;
    (pressed ? st.mouseDown : st.mouseUp)[Idx(button)] = true;
}

void ApplyMouse(const InputEvent& e) {
    auto& st = S();
    const bool buttonEvent = e.type == InputEventType::MouseDown || e.type == InputEventType::MouseUp;
    if (buttonEvent && !ValidButton(e.button)) {
        Log::Error("Input: mouse button {} is out of range 0..{}", e.button, Input::kMouseButtonCount - 1);
        return;
    }
    // While a real finger drives the mouse, the device's own pointer events would fight it.
    if (st.mouseFinger) return;
    st.mousePosition = e.position;
    if (buttonEvent) SetMouseButton(e.button, e.type == InputEventType::MouseDown);

    // The mouse state above is updated whether or not the mouse also acts as a finger.
    if (!st.simulateTouchWithMouse) return;
    // A live finger can exist here even though none drives the mouse: it landed while button 0 was
    // held, or it stayed down after the driving finger lifted. A press then moves the mouse state
    // but begins no touch.
    TouchSlot* mouseTouch = FindLive(0, TouchSource::Mouse);
    if (e.type == InputEventType::MouseDown && e.button == 0 && !mouseTouch && !AnyLiveFinger())
        BeginTouch(0, TouchSource::Mouse, e.position);
    else if (e.type == InputEventType::MouseMove && mouseTouch)
        MoveTouch(*mouseTouch, e.position);
    else if (e.type == InputEventType::MouseUp && e.button == 0 && mouseTouch)
        EndTouch(*mouseTouch, e.position, TouchPhase::Ended);
}

void ApplyFinger(const InputEvent& e) {
    auto& st = S();
    TouchSlot* slot = FindLive(e.finger, TouchSource::Finger);
    switch (e.type) {
        case InputEventType::TouchBegan:
            if (slot) {  // a repeated landing of a finger already down: treat as a move
                MoveTouch(*slot, e.position);
                break;
            }
            // The canceled touch keeps its last position, and its slot stays until a later
            // BeginFrame. If it holds id 0, the finger landing now therefore gets id 1.
            if (TouchSlot* mouseTouch = FindLive(0, TouchSource::Mouse))
                EndTouch(*mouseTouch, mouseTouch->touch.position, TouchPhase::Canceled);
            BeginTouch(e.finger, TouchSource::Finger, e.position);
            // A finger takes the mouse only if no other finger has it and button 0 is up;
            // otherwise lifting the finger would release a button the device still holds. When the
            // driving finger lifts, fingers still down don't inherit the mouse; the next one to
            // land may take it.
            if (!st.mouseFinger && !st.mouseHeld[0]) {
                st.mouseFinger = e.finger;
                st.mousePosition = e.position;
                SetMouseButton(0, true);
            }
            break;
        case InputEventType::TouchMoved:
            // A finger without a live touch is ignored, for example one still on the screen after
            // losing focus canceled its touch.
            if (!slot) break;
            MoveTouch(*slot, e.position);
            if (st.mouseFinger == e.finger) st.mousePosition = e.position;
            break;
        default:  // Ended or Canceled
            if (!slot) break;
            EndTouch(*slot, e.position,
                     e.type == InputEventType::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled);
            // Sets the button directly, because ApplyMouse ignores events for as long as
            // `mouseFinger` is set.
            if (st.mouseFinger == e.finger) {
                st.mousePosition = e.position;
                SetMouseButton(0, false);
                st.mouseFinger.reset();
            }
            break;
    }
}

// -- Keys, focus ---------------------------------------------------------------------------

void ApplyKey(const InputEvent& e) {
    auto& st = S();
    if (!ValidKey(e.key)) {
        Log::Error("Input: key event without a valid key ({})", static_cast<int>(e.key));
        return;
    }
    const bool pressed = e.type == InputEventType::KeyDown;
    if (st.held[Idx(e.key)] == pressed) return;  // auto-repeat, or a release of a key not held
    st.held[Idx(e.key)] = pressed;
    (pressed ? st.down : st.up)[Idx(e.key)] = true;
    // Appended as events arrive, so these characters keep their place among Text events: "a",
    // Backspace, "b" gives "a\bb". Holding the key adds just one character, since repeats have
    // returned above.
    if (pressed && e.key == KeyCode::Backspace) st.text += '\b';
    if (pressed && (e.key == KeyCode::Return || e.key == KeyCode::KeypadEnter)) st.text += '\n';
}

// Uses the same routines as real releases, so up edges are set for what was held, and a touch that
// began this frame still shows Began before its Canceled. With `mouseFinger` cleared, the device's
// mouse events count again.
void ReleaseEverything() {
    auto& st = S();
    for (int k = 1; k < kKeyCodeCount; ++k)
        if (st.held[Idx(KeyCode(k))]) ApplyKey(InputEvent::KeyUpEvent(KeyCode(k)));
    for (int b = 0; b < Input::kMouseButtonCount; ++b) SetMouseButton(b, false);
    st.mouseFinger.reset();
    for (auto& s : st.slots)
        if (IsLive(s)) EndTouch(s, s.touch.position, TouchPhase::Canceled);
}

void ApplyEvent(const InputEvent& e) {
    auto& st = S();
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            ApplyKey(e);
            break;
        case InputEventType::MouseDown:
        case InputEventType::MouseUp:
        case InputEventType::MouseMove:
            ApplyMouse(e);
            break;
        case InputEventType::MouseWheel:
            // Adds up, since several wheel events may arrive in one frame; `position` carries
            // wheel steps here.
            st.scroll += e.position;
            break;
        case InputEventType::TouchBegan:
        case InputEventType::TouchMoved:
        case InputEventType::TouchEnded:
        case InputEventType::TouchCanceled:
            ApplyFinger(e);
            break;
        case InputEventType::Text:
            st.text += e.text;
            break;
        case InputEventType::FocusChanged:
            // An unchanged value is dropped, so listeners hear of real changes only. The notice is
            // queued, not sent, because later events of this frame may still change the state.
            if (st.hasFocus == e.flag) break;
            st.hasFocus = e.flag;
            if (!e.flag) ReleaseEverything();
            st.notices.push_back({Notice::Focus, e.flag});
            break;
        case InputEventType::PauseChanged:
            if (st.paused == e.flag) break;
            st.paused = e.flag;
            st.notices.push_back({Notice::Pause, e.flag});
            break;
        case InputEventType::QuitRequested:
            // Unlike focus and pause, repeated requests aren't filtered: each one queues a notice.
            st.quitRequested = true;
            st.notices.push_back({Notice::Quit, true});
            break;
    }
}

// -- Frame steps ---------------------------------------------------------------------------

void BeginFrame() {
    auto& st = S();
    // Edges, scroll, text and notices last one frame. The held arrays, mouse position and focus
    // carry over.
    st.down.fill(false);
    st.up.fill(false);
    st.mouseDown.fill(false);
    st.mouseUp.fill(false);
    st.scroll = {0.f, 0.f};
    st.text.clear();
    st.notices.clear();

    // Touches that ended were reported last frame; deferred ends are reported now.
    std::erase_if(st.slots, [](const TouchSlot& s) {
        return !s.deferredEnd &&
               (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled);
    });
    // Must come after the erase: the other way round, a deferred end would turn into Ended and be
    // erased unseen, and finished touches would come back as Stationary. A tap within frame 5
    // reads Began in 5 and Ended in 6, and is gone in 7.
    for (auto& s : st.slots) {
        s.frameStartPosition = s.touch.position;
        if (s.deferredEnd) {
            s.touch.phase = *s.deferredEnd;
            s.deferredEnd.reset();
        } else {
            s.touch.phase = TouchPhase::Stationary;
        }
    }
}

void EndFrame(float unscaledDelta) {
    auto& st = S();
    st.touches.clear();
    for (auto& s : st.slots) {
        // Movement in the landing frame isn't reported as a delta, then or later. Landing at x =
        // 100 and moving to 110 gives 0; moving on to 115 in the next frame gives 5, as that frame
        // starts from 110.
        s.touch.deltaPosition =
            s.touch.phase == TouchPhase::Began ? Vec2(0.f) : s.touch.position - s.frameStartPosition;
        st.touches.push_back(s.touch);
    }
    const auto& axes = DefaultInputAxes();
    // Uses the keys held after all events, so a key pressed and released within one frame doesn't
    // move the axis.
    for (size_t i = 0; i < axes.size(); ++i)
        st.axisValues[i] = axes[i].Step(st.axisValues[i], axes[i].RawValue(st.held.data()), unscaledDelta);
    ++st.frameIndex;
}

void DeliverNotices() {
    // Copy: a listener may start a new frame's bookkeeping (tests) while we iterate.
    const std::vector<Notice> notices = S().notices;
    // Each notice carries its own value, which may differ from the final state: if focus is lost
    // and regained in one frame, listeners get false and then true, while hasFocus() already
    // returns true for both.
    for (const Notice& n : notices) {
        switch (n.kind) {
            case Notice::Focus:
                Scene::Active().BroadcastApplicationFocus(n.value);
                Events().focus.Invoke(n.value);
                break;
            case Notice::Pause:
                Scene::Active().BroadcastApplicationPause(n.value);
                Events().pause.Invoke(n.value);
                break;
            case Notice::Quit:
                Events().quit.Invoke();
                break;
        }
    }
}

// Leaves `*index` untouched when the name is unknown. The error is logged once per name, until
// Reset empties the set.
const InputAxis* FindAxis(std::string_view name, size_t* index) {
    const auto& axes = DefaultInputAxes();
    for (size_t i = 0; i < axes.size(); ++i)
        if (axes[i].name == name) {
            *index = i;
            return &axes[i];
        }
    auto& logged = S().unknownAxesLogged;
    if (logged.find(name) == logged.end()) {
        logged.emplace(name);
        Log::Error("Input: no axis named \"{}\" (known: Horizontal, Vertical)", name);
    }
    return nullptr;
}

}  // namespace

// An invalid key reads as not held and logs nothing; the other key and mouse button getters do the
// same.
bool Input::GetKey(KeyCode key) {
    return ValidKey(key) && S().held[Idx(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return ValidKey(key) && S().down[Idx(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return ValidKey(key) && S().up[Idx(key)];
}

bool Input::anyKey() {
    auto& st = S();
    return std::find(st.held.begin(), st.held.end(), true) != st.held.end() ||
           std::find(st.mouseHeld.begin(), st.mouseHeld.end(), true) != st.mouseHeld.end();
}
bool Input::anyKeyDown() {
    auto& st = S();
    return std::find(st.down.begin(), st.down.end(), true) != st.down.end() ||
           std::find(st.mouseDown.begin(), st.mouseDown.end(), true) != st.mouseDown.end();
}

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && S().mouseHeld[Idx(button)];
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && S().mouseDown[Idx(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && S().mouseUp[Idx(button)];
}
Vec2 Input::mousePosition() {
    return S().mousePosition;
}
Vec2 Input::mouseScrollDelta() {
    return S().scroll;
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Log::Error("Input: GetTouch({}) with {} touches", index, touchCount());
        return {};
    }
    return S().touches[static_cast<size_t>(index)];
}
// Refers to the live list, which the next frame refills; copy it to compare touches across frames.
const std::vector<Touch>& Input::touches() {
    return S().touches;
}
bool Input::simulateTouchWithMouse() {
    return S().simulateTouchWithMouse;
}
void Input::SetSimulateTouchWithMouse(bool on) {
    S().simulateTouchWithMouse = on;
}

float Input::GetAxis(std::string_view axisName) {
    size_t i = 0;
    return FindAxis(axisName, &i) ? S().axisValues[i] : 0.f;
}
// Worked out from the held keys on each call, so it jumps at once where GetAxis ramps.
float Input::GetAxisRaw(std::string_view axisName) {
    size_t i = 0;
    const InputAxis* axis = FindAxis(axisName, &i);
    return axis ? axis->RawValue(S().held.data()) : 0.f;
}

const std::string& Input::inputString() {
    return S().text;
}
bool Input::hasFocus() {
    return S().hasFocus;
}
bool Input::isPaused() {
    return S().paused;
}
bool Input::quitRequested() {
    return S().quitRequested;
}
Event<bool>& Input::OnFocusChanged() {
    return Events().focus;
}
Event<bool>& Input::OnPauseChanged() {
    return Events().pause;
}
Event<>& Input::OnQuitRequested() {
    return Events().quit;
}
Event<const std::vector<InputEvent>&>& Input::OnFrameEvents() {
    return Events().frame;
}

// The loop system is added only if it isn't connected yet, and it stays when `backend` is null.
// Frames then run without events: edges clear, axes fall back to 0 and frameIndex keeps counting.
void Input::SetBackend(InputBackend* backend) {
    auto& st = S();
    st.backend = backend;
    if (!st.stage.IsConnected())
        st.stage =
            FrameLoop::Get().AddSystem(LoopStage::Input, SystemOrder::InputDevices, [] { ProcessFrame(); });
}
InputBackend* Input::backend() {
    return S().backend;
}

void Input::ProcessFrame() {
    auto& st = S();
    // Also needed because the vector was moved from last frame, which leaves its contents
    // unspecified.
    st.frameEvents.clear();
    if (st.backend) st.backend->CollectFrameEvents(st.frameEvents);
    // Move out first: a listener below may start another frame (nested loops in tests).
    std::vector<InputEvent> events = std::move(st.frameEvents);
    ApplyFrame(events, Time::unscaledDeltaTime());
}

void Input::ApplyFrame(const std::vector<InputEvent>& events, float unscaledDelta) {
    // BeginFrame has to come before the events, or it would wipe the edges they set. EndFrame has
    // to follow them, so the touch copy and axes include this frame's input.
    BeginFrame();
    for (const InputEvent& e : events) ApplyEvent(e);
    EndFrame(unscaledDelta);
    DeliverNotices();
    Events().frame.Invoke(events);
}

std::int64_t Input::frameIndex() {
    return S().frameIndex;
}

// Held keys and touches vanish without up edges, Canceled phases or notices, and
// simulateTouchWithMouse returns to on. The loop connection is carried over with the backend, so
// frames keep running without another SetBackend call.
void Input::Reset() {
    auto& st = S();
    InputBackend* backend = st.backend;
    Connection stage = std::move(st.stage);
    st = InputState{};
    st.backend = backend;
    st.stage = std::move(stage);
}

}  // namespace engine
