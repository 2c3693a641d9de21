// The SDL backend turns raw SDL events into the per-frame state game code reads.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/SdlInputBackend.h"
#include "tests/engine/input/InputTestSupport.h"

namespace engine::test {
namespace {

// Tests feed raw events first and then run a frame, since the edges and phases they check are
// those of a whole frame.
class SdlInputTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        Input::SetBackend(&sdl);
    }
    void Feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) sdl.HandleEvent(e);
    }
    SdlInputBackend sdl;
};

// The events go in before one frame, and the three flags are what Input must report after it.
struct KeyStep {
    std::vector<SDL_Event> events;
    bool held, down, up;
};

TEST_F(SdlInputTest, KeyIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    const std::vector<KeyStep> steps = {
        {{KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE)}, true, true, false},
        {{KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE, /*repeat=*/1)}, true, false, false},  // auto-repeat
        {{}, true, false, false},
        {{KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE)}, false, false, true},
        {{}, false, false, false},
        // Press and release inside one frame: both edges, not held.
        {{KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE), KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE)},
         false,
         true,
         true},
        {{}, false, false, false},
    };
    // The steps share one Input and build on each other, so the order of the table matters. The
    // auto-repeat step, for instance, only makes sense with the key already held.
    for (size_t i = 0; i < steps.size(); ++i) {
        for (const SDL_Event& e : steps[i].events) sdl.HandleEvent(e);
        Frame();
        EXPECT_EQ(Input::GetKey(KeyCode::Space), steps[i].held) << "step " << i;
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), steps[i].down) << "step " << i;
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), steps[i].up) << "step " << i;
        // anyKey follows the held state, not the edges. When Space is pressed and released inside
        // one frame it stays false, although GetKeyDown is true.
        EXPECT_EQ(Input::anyKey(), steps[i].held) << "step " << i;
    }
}

TEST_F(SdlInputTest, ScancodesMapToEngineKeys) {
    const std::pair<SDL_Scancode, KeyCode> cases[] = {
        {SDL_SCANCODE_A, KeyCode::A},
        {SDL_SCANCODE_Z, KeyCode::Z},
        {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_1, KeyCode::Alpha1},
        {SDL_SCANCODE_9, KeyCode::Alpha9},
        {SDL_SCANCODE_F1, KeyCode::F1},
        {SDL_SCANCODE_F12, KeyCode::F12},
        {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
        {SDL_SCANCODE_KP_7, KeyCode::Keypad7},
        {SDL_SCANCODE_UP, KeyCode::UpArrow},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
        {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_RETURN, KeyCode::Return},
    };
    for (auto [code, key] : cases) EXPECT_EQ(SdlInputBackend::KeyFromScancode(code), key) << KeyCodeName(key);
    // A key without an engine counterpart maps to None, and HandleEvent reports its event as not
    // handled by returning false.
    EXPECT_EQ(SdlInputBackend::KeyFromScancode(SDL_SCANCODE_APPLICATION), KeyCode::None);
    EXPECT_FALSE(sdl.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_APPLICATION)));
}

TEST_F(SdlInputTest, MouseStandsInForOneFingerWithYFlipped) {
    Feed({MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200)});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // SDL counts y from the top and the engine from the bottom, so 1280 - 200 gives 1080.
    EXPECT_EQ(Input::mousePosition(), Vec2(100, 1080));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 1080));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));

    // Two moves in one frame become a single Moved touch. Its delta spans the whole frame, from
    // (100, 1080) to (110, 1090), and not just the last step of 5.
    Feed({MouseMotionEvent(105, 195), MouseMotionEvent(110, 190)});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(110, 1090));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, 10));

    // A held finger without events stays in the list as Stationary, with its delta back at zero.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));

    Feed({MouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 190)});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    // The Ended touch is reported for one frame and is gone in the next.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, RightButtonAndPlainMovesMakeNoTouch) {
    Feed({MouseMotionEvent(10, 10), MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 20, 30)});
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(1));
    // The press carries a position of its own, so the mouse is at (20, 1280 - 30) and not at the
    // earlier move.
    EXPECT_EQ(Input::mousePosition(), Vec2(20, 1250));
    EXPECT_EQ(Input::touchCount(), 0);

    // With the simulation off, even the left button makes no touch, while the button state itself
    // still works.
    Input::SetSimulateTouchWithMouse(false);
    Feed({MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 30)});
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, RealTouchesKeepTheirFingerIdsAndTheFirstDrivesTheMouse) {
    // Device finger ids are arbitrary; the game sees 0, 1, ... in landing order.
    Feed({FingerEvent(SDL_FINGERDOWN, 9001, 0.5f, 0.25f)});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // 0.5 * 720 gives 360, and y is flipped, so (1 - 0.25) * 1280 gives 960.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(360, 960));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(360, 960));

    // Two fingers at once; SDL's mouse events faked from the fingers are ignored.
    Feed({FingerEvent(SDL_FINGERDOWN, 77, 0.25f, 0.5f), MouseMotionEvent(1, 1, SDL_TOUCH_MOUSEID),
          FingerEvent(SDL_FINGERMOTION, 9001, 0.5f, 0.5f)});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The finger went from y 960 to 640. Down the window is negative in engine coordinates.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, -320));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(180, 640));
    // The mouse follows the first finger only. Neither the second finger nor the faked move to (1,
    // 1) shifts it.
    EXPECT_EQ(Input::mousePosition(), Vec2(360, 640));

    // The first finger lifts: the second keeps id 1, and a new finger takes the free 0.
    Feed({FingerEvent(SDL_FINGERUP, 9001, 0.5f, 0.5f)});
    Frame();
    // Lifting the driving finger releases the button. The finger still on the screen does not take
    // the mouse over.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

    Feed({FingerEvent(SDL_FINGERDOWN, 5, 0.1f, 0.1f)});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Touches are listed in landing order, not by id, so the older finger with id 1 comes before
    // the new one with id 0. Look a finger up by its fingerId, because its index can change from
    // frame to frame.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "with the mouse released, the next finger to land drives it";
    // 0.1 * 720 is 72, and 0.9 * 1280 is 1152.
    EXPECT_EQ(Input::mousePosition(), Vec2(72, 1152));
}

// A touch has one phase per frame, so the lift is held back until the next frame and game code
// gets to see both Began and Ended. Keys differ here, as both their edges can show in the same
// frame.
TEST_F(SdlInputTest, ATapInsideOneFrameBeginsThenEndsNextFrame) {
    Feed({FingerEvent(SDL_FINGERDOWN, 3, 0.5f, 0.5f), FingerEvent(SDL_FINGERUP, 3, 0.5f, 0.5f)});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, ARealFingerCancelsTheMouseTouch) {
    Feed({MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10)});
    Frame();
    Feed({FingerEvent(SDL_FINGERDOWN, 42, 0.5f, 0.5f)});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1) << "the cancelled touch still holds id 0 in this frame";
    Frame();
    // The id stays 1 after the cancelled touch has gone. A finger keeps its id for as long as it
    // is down, even when a lower one becomes free.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(SdlInputTest, FingerCoordinatesFollowTheScreenSize) {
    // The size changes before any finger lands, so the fractions have to be scaled by 1280x720 and
    // not by the fixture's portrait size.
    Screen::SetSize(1280, 720);
    Feed({FingerEvent(SDL_FINGERDOWN, 1, 0.f, 0.f), FingerEvent(SDL_FINGERDOWN, 2, 1.f, 1.f)});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(0, 720)) << "top-left of the window";
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(1280, 0)) << "bottom-right of the window";
}

TEST_F(SdlInputTest, TextInputAndEditingKeysFillInputString) {
    SDL_Event text = PlainEvent(SDL_TEXTINPUT);
    SDL_strlcpy(text.text.text, "h\xC3\xA9", sizeof(text.text.text));
    // Backspace and Return are added to the string as \b and \n, in event order. Backspace erases
    // nothing here, so whoever reads the string has to apply it. The two-byte letter checks that
    // text arrives as whole UTF-8.
    Feed({text, KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN)});
    Frame();
    EXPECT_EQ(Input::inputString(), "h\xC3\xA9\b\n");
    Frame();
    EXPECT_EQ(Input::inputString(), "");
}

// Writes each callback to a log owned by the test. The pointer has to be set before the first
// frame that changes focus or pause.
class FocusLog : public Component {
public:
    CallLog* log = nullptr;
    void OnApplicationFocus(bool hasFocus) override { log->push_back(hasFocus ? "focus:on" : "focus:off"); }
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause:on" : "pause:off"); }
};

TEST_F(SdlInputTest, FocusAndPauseReachComponentsThenListeners) {
    CallLog log;
    GameObject::Create("listener")->AddComponent<FocusLog>()->log = &log;
    // The listener notes whether W shows as released at the moment it is called. This proves that
    // held keys are let go before the focus event goes out, not after it.
    Connection focus = Input::OnFocusChanged().Subscribe([&](bool f) {
        log.push_back(std::string("event focus:") + (f ? "on" : "off") +
                      (Input::GetKeyUp(KeyCode::W) ? " W released" : ""));
    });
    Connection pause = Input::OnPauseChanged().Subscribe(
        [&](bool p) { log.push_back(std::string("event pause:") + (p ? "on" : "off")); });

    Feed({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W), FingerEvent(SDL_FINGERDOWN, 8, 0.5f, 0.5f)});
    Frame();
    // The second loss of focus changes nothing and must leave no entry in the log. Going to the
    // background pauses the game on top of that.
    Feed({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
          PlainEvent(SDL_APP_WILLENTERBACKGROUND)});
    Frame();
    EXPECT_FALSE(Input::hasFocus());
    EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "losing focus releases held keys";
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // The finger had been driving mouse button 0, so cancelling the touch releases the button too.
    EXPECT_FALSE(Input::GetMouseButton(0));

    // Pause ends before focus returns because the events come in that order, and the log below has
    // to show the same sequence.
    Feed({PlainEvent(SDL_APP_DIDENTERFOREGROUND), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
    Frame();
    EXPECT_TRUE(Input::hasFocus());
    EXPECT_FALSE(Input::isPaused());

    // For each change the component's entry comes before the listener's, and each change appears
    // once.
    const CallLog expected = {"focus:off", "event focus:off W released",
                              "pause:on",  "event pause:on",
                              "pause:off", "event pause:off",
                              "focus:on",  "event focus:on"};
    EXPECT_EQ(log, expected);
}

TEST_F(SdlInputTest, MinimisingPausesAndQuitIsSticky) {
    int quits = 0;
    Connection c = Input::OnQuitRequested().Subscribe([&] { ++quits; });
    Feed({WindowEvent(SDL_WINDOWEVENT_MINIMIZED)});
    Frame();
    EXPECT_TRUE(Input::isPaused());
    Feed({WindowEvent(SDL_WINDOWEVENT_RESTORED), PlainEvent(SDL_QUIT)});
    Frame();
    EXPECT_FALSE(Input::isPaused());
    // A quiet frame follows the quit. The flag has to outlast it, while the event must have fired
    // only once.
    Frame();
    EXPECT_TRUE(Input::quitRequested());
    EXPECT_EQ(quits, 1);
}

TEST_F(SdlInputTest, MouseWheelAddsUpWithinAFrame) {
    SDL_Event wheel = PlainEvent(SDL_MOUSEWHEEL);
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_Event flipped = wheel;
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    flipped.wheel.preciseY = 0.5f;
    // The sum is 1.5 + 1.5 - 0.5 = 2.5, because a flipped wheel counts with the opposite sign. The
    // next frame starts again from zero.
    Feed({wheel, wheel, flipped});
    Frame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 2.5f);
    Frame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 0.f);
}

TEST_F(SdlInputTest, BadQueriesAreLoggedAndHarmless) {
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(9999)));
    const Touch none = Input::GetTouch(3);
    // The returned touch has finger id 0, which a real finger can have as well, so callers should
    // check touchCount and not the id.
    EXPECT_EQ(none.fingerId, 0);
    // Only the touch query logs an error. The unknown button and key just read as not held.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("GetTouch(3)"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
