// Replay scripts: a hand-written file and a recording both reproduce live SDL input frame by frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/input/SdlInputBackend.h"
#include "tests/engine/input/InputTestSupport.h"

namespace engine::test {
namespace {

using FrameEvents = std::vector<std::vector<SDL_Event>>;

// Both helpers run the real frame loop and take one InputDigest per frame, so a live run and a
// replay can be compared element by element. PlaySdl does not reset Input and counts on the fresh
// state from SetUp, so the tests play the live run first.
class ScriptTest : public InputTest {
protected:
    /// Plays SDL events frame by frame and returns the digest of every frame.
    std::vector<std::string> PlaySdl(const FrameEvents& frames, int extraFrames = 2) {
        SdlInputBackend sdl;
        Input::SetBackend(&sdl);
        std::vector<std::string> digests;
        // The extra frames carry no events. They bring the aftermath into the comparison, such as
        // edges clearing, ended touches vanishing and axes still falling back.
        for (size_t f = 0; f < frames.size() + static_cast<size_t>(extraFrames); ++f) {
            if (f < frames.size())
                for (const SDL_Event& e : frames[f]) sdl.HandleEvent(e);
            // Events are handed over before the frame runs, so they show up in the digest of that
            // same frame.
            Frame();
            digests.push_back(InputDigest());
        }
        // The backend is a local of this helper, so Input has to let go of it before the return.
        Input::SetBackend(nullptr);
        return digests;
    }
    std::vector<std::string> PlayScript(ScriptedInputBackend& script, size_t frameCount) {
        // The live run leaves state behind, such as the mouse position and partly smoothed axes.
        // Without this reset it would show in the first replay digests.
        Input::Reset();
        Input::SetBackend(&script);
        std::vector<std::string> digests;
        for (size_t f = 0; f < frameCount; ++f) {
            Frame();
            digests.push_back(InputDigest());
        }
        Input::SetBackend(nullptr);
        return digests;
    }
};

// A walk to the right with a mouse drag, a jump, a one-finger drag and a focus loss.
FrameEvents Session() {
    // The position in the outer list is the frame number, here 0 to 7. Frame 2 is empty on
    // purpose: the drag is held without moving, and a script simply has no line for it.
    return {
        {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_D),
         MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200)},
        {MouseMotionEvent(110, 190)},
        {},
        {KeyEvent(SDL_KEYUP, SDL_SCANCODE_D), MouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 190),
         KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE), FingerEvent(SDL_FINGERDOWN, 9001, 0.5f, 0.25f)},
        {FingerEvent(SDL_FINGERMOTION, 9001, 0.5f, 0.5f), KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE)},
        {FingerEvent(SDL_FINGERUP, 9001, 0.5f, 0.5f)},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
    };
}

// Script positions are in screen pixels with y pointing up, while SDL mouse events count y from
// the top. On the 720x1280 test screen the press at y 200 becomes 1280 - 200 = 1080, and the
// finger at (0.5, 0.25) becomes (360, 960). The touch has id 0, the id the game sees, instead of
// the device id 9001.
constexpr const char* kSessionScript = R"(# The same session, written by hand.
{"frame": 0, "down": ["D"], "mouse": [100, 1080], "mouseDown": [0]}
{"frame": 1, "mouse": [110, 1090]}

# Two lines for frame 3: the mouse is released before the finger lands.
{"frame": 3, "mouseUp": [0], "up": ["D"]}
{"frame": 3, "down": ["Space"], "touches": [{"id": 0, "phase": "Began", "x": 360, "y": 960}]}
{"frame": 4, "touches": [{"id": 0, "phase": "Moved", "x": 360, "y": 640}], "up": ["Space"]}
{"frame": 5, "touches": [{"id": 0, "phase": "Ended"}]}
{"frame": 6, "focus": false}
{"frame": 7, "focus": true}
)";

TEST_F(ScriptTest, HandWrittenScriptGivesTheSameStateAsLiveInput) {
    const std::vector<std::string> live = PlaySdl(Session());
    ScriptedInputBackend script;
    script.LoadText(kSessionScript, "session.jsonl");
    // The message is only evaluated when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Live play gave ten digests, eight session frames plus two quiet ones, and the replay runs
    // for just as many.
    const std::vector<std::string> replay = PlayScript(script, live.size());
    ASSERT_EQ(replay.size(), live.size());
    for (size_t f = 0; f < live.size(); ++f) EXPECT_EQ(replay[f], live[f]) << "frame " << f;
    EXPECT_TRUE(script.finished());
}

// The session fills frames 0 to 7, and the frames added here are 8 to 11. They hold several events
// for the same key, finger or button in one frame, where a recording that lost the order would end
// in a different state.
TEST_F(ScriptTest, RecordingReplaysTheSameStateIncludingSameFrameReorderings) {
    FrameEvents frames = Session();
    // Release and press again inside one frame, two taps, wheel and text.
    SDL_Event text = PlainEvent(SDL_TEXTINPUT);
    SDL_strlcpy(text.text.text, "ok", sizeof(text.text.text));
    SDL_Event wheel = PlainEvent(SDL_MOUSEWHEEL);
    wheel.wheel.preciseY = 1.f;
    frames.push_back({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A)});
    // Up before down leaves A held at the end of the frame. Replayed as down before up, the key
    // would end released.
    frames.push_back(
        {KeyEvent(SDL_KEYUP, SDL_SCANCODE_A), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A), text, wheel});
    // Finger 1 lands and lifts while finger 2 lands and moves, all in one frame, so both the
    // finger ids and the phases depend on the event order.
    frames.push_back({FingerEvent(SDL_FINGERDOWN, 1, 0.1f, 0.1f), FingerEvent(SDL_FINGERUP, 1, 0.1f, 0.1f),
                      FingerEvent(SDL_FINGERDOWN, 2, 0.2f, 0.2f),
                      FingerEvent(SDL_FINGERMOTION, 2, 0.3f, 0.3f)});
    // Press, move and release happen at three different positions, and the digest shows the last
    // one along with both button edges.
    frames.push_back({MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), MouseMotionEvent(6, 6),
                      MouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 7, 7),
                      KeyEvent(SDL_KEYUP, SDL_SCANCODE_A)});

    InputRecorder recorder;
    // Recording starts before the first live frame, so the script's frame numbers match the digest
    // indices. It stops before the replay, which would otherwise be recorded as well.
    recorder.StartInMemory();
    const std::vector<std::string> live = PlaySdl(frames);
    recorder.Stop();

    ScriptedInputBackend script;
    script.LoadText(recorder.text(), "recording");
    EXPECT_TRUE(errors.empty()) << errors.front();
    const std::vector<std::string> replay = PlayScript(script, live.size());
    for (size_t f = 0; f < live.size(); ++f)
        EXPECT_EQ(replay[f], live[f]) << "frame " << f << "\n" << recorder.text();
}

TEST_F(ScriptTest, RecorderWritesAFileThatLoadsBack) {
    const std::string path = std::string(OBBY_BINARY_DIR) + "/input_recorder_test.jsonl";
    InputRecorder recorder;
    ASSERT_TRUE(recorder.Start(path));
    const std::vector<std::string> live = PlaySdl(Session());
    recorder.Stop();

    ScriptedInputBackend script;
    ASSERT_TRUE(script.LoadFile(path));
    EXPECT_EQ(script.lines().size(), 8u) << recorder.text();  // frames 0, 1, 3 (two lines), 4, 5, 6, 7
    EXPECT_EQ(PlayScript(script, live.size()), live);
    // With the file gone, the second load has to fail and name the path. The count of one error
    // also shows that recording, loading and replaying logged none.
    std::remove(path.c_str());

    EXPECT_FALSE(script.LoadFile(path));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos);
}

TEST_F(ScriptTest, HeldKeysStayHeldUntilUpAndMissingFramesChangeNothing) {
    ScriptedInputBackend script;
    script.LoadText(R"({"frame": 1, "down": ["W"]}
{"frame": 10, "up": ["W"]})");
    Input::SetBackend(&script);
    // This is frame 0, which has no line, so W is still up. The next frame is number 1 and presses
    // it.
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    // These are frames 2 to 9. The key stays held across the gap, but its down edge was over after
    // frame 1.
    Frames(8);
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    // The line for frame 10 is still waiting, so the script does not count as finished until the
    // next frame has played it.
    EXPECT_FALSE(script.finished());
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(script.finished());

    // Direct calls apply in the next frame, and Restart plays the script again.
    script.PressKey(KeyCode::G);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::G));
    script.Restart();
    // After Restart the count begins at frame 0 again, so the line for frame 1 applies in the
    // second of these frames.
    Frames(2);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
}

TEST_F(ScriptTest, BadLinesAndFieldsAreLoggedWithLineAndFieldAndSkipped) {
    ScriptedInputBackend script;
    script.LoadText(R"({"frame": 0, "down": ["Space", "Spaceship"]}
this is not json
{"down": ["A"]}
{"frame": 3, "touches": [{"id": 1, "phase": "Wiggle"}, {"id": 2, "phase": "Began"}], "jump": true}
{"frame": 2, "down": ["B"]}
{"frame": 4, "mouse": "here", "mouseDown": [9], "up": ["Space"]})"
                    "\n{\"frame\": 5, \"" +
                        std::string(5000, 'k') + "\": 1}\n{\"frame\": 6, \"text\": \"" +
                        std::string(ScriptedInputBackend::kMaxLineBytes, 'x') + "\"}",
                    "bad.jsonl");
    const std::vector<std::string> expected = {
        "bad.jsonl:1: field \"down\": unknown key \"Spaceship\"",
        "bad.jsonl:2: not a JSON object",
        "bad.jsonl:3: field \"frame\": missing or not a non-negative integer",
        "bad.jsonl:4: field \"jump\": unknown field (ignored)",
        "bad.jsonl:4: field \"touches\": each touch needs",
        "bad.jsonl:4: field \"touches\": a Began or Moved touch needs",
        "bad.jsonl:5: field \"frame\": goes back in time",
        "bad.jsonl:6: field \"mouse\": expected [x, y]",
        "bad.jsonl:6: field \"mouseDown\": bad mouse button 9",
        // Values from the file are echoed as a short prefix only.
        "bad.jsonl:7: field \"" + std::string(80, 'k') + "... (5000 bytes)\": unknown field (ignored)",
        "bad.jsonl:8: line longer than 1048576 bytes; skipped",
    };
    ASSERT_EQ(errors.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(errors[i].rfind(expected[i], 0), 0u) << "got: " << errors[i];
    EXPECT_LT(errors[9].size(), 200u);

    // The good parts still play.
    Input::SetBackend(&script);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Frames(4);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::B));
}

TEST_F(ScriptTest, ALineWithThousandsOfTouchesGivesEachItsOwnFinger) {
    std::string line = R"({"frame": 0, "touches": [)";
    constexpr int kTouches = 3000;
    // Ids run from 100 to 3099, so none of them equals the finger id expected in the game. Doubled
    // braces are literal ones in the format string, and a comma precedes each touch but the first.
    for (int i = 0; i < kTouches; ++i)
        line += (i ? "," : "") + Format(R"({{"id": {}, "phase": "Began", "x": {}, "y": 5}})", 100 + i, i);
    line += "]}";
    ScriptedInputBackend script;
    script.LoadText(line, "many.jsonl");
    ASSERT_TRUE(errors.empty()) << errors.front();
    Input::SetBackend(&script);
    Frame();
    ASSERT_EQ(Input::touchCount(), kTouches);
    // With exactly kTouches touches, ids limited to 0..2999 and no repeats, each id must be used
    // once.
    std::vector<bool> seen(kTouches, false);
    for (const Touch& t : Input::touches()) {
        ASSERT_GE(t.fingerId, 0);
        ASSERT_LT(t.fingerId, kTouches);
        EXPECT_FALSE(seen[static_cast<size_t>(t.fingerId)]) << t.fingerId;
        seen[static_cast<size_t>(t.fingerId)] = true;
    }
    Input::SetBackend(nullptr);
}

TEST(InputScriptWriter, ReadsBackTheSameEventsInTheSameOrder) {
    // The list mixes orders that are easy to lose: a key released before it is pressed, focus lost
    // before it is regained, and a touch that begins and ends at once.
    const std::vector<InputEvent> events = {
        InputEvent::KeyUpEvent(KeyCode::A),
        InputEvent::KeyDownEvent(KeyCode::A),
        InputEvent::Flag(InputEventType::FocusChanged, false),
        InputEvent::Flag(InputEventType::FocusChanged, true),
        InputEvent::Mouse(InputEventType::MouseDown, 1, {3.25f, 4.5f}),
        InputEvent::TouchEvent(InputEventType::TouchBegan, 12, {1.f, 2.f}),
        InputEvent::TouchEvent(InputEventType::TouchEnded, 12, {1.f, 2.f}),
        InputEvent::TextEvent("\xE2\x82\xAC"),
        InputEvent{InputEventType::QuitRequested},
    };
    InputScriptWriter writer;
    const std::string text = writer.WriteFrame(7, events);
    InputScriptReader reader("written");
    std::vector<InputEvent> back;
    size_t start = 0;
    int n = 0;
    // One frame may be written as several lines to keep its order, so the text is split and each
    // piece parsed by itself with a line number from 1. The loop relies on every written line
    // ending in a newline.
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        auto line = reader.ParseLine(std::string_view(text).substr(start, end - start), ++n);
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(line->frame, 7);
        back.insert(back.end(), line->events.begin(), line->events.end());
        start = end + 1;
    }
    // The mouse press brings a move to its position first.
    ASSERT_EQ(back.size(), events.size() + 1) << text;
    std::vector<InputEvent> expected = events;
    // Index 4 is where MouseDown stands in the list, so the extra move goes directly before it,
    // with the same position.
    expected.insert(expected.begin() + 4, InputEvent::Mouse(InputEventType::MouseMove, 0, {3.25f, 4.5f}));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(back[i].type, expected[i].type) << i << "\n" << text;
        EXPECT_EQ(back[i].key, expected[i].key) << i;
        EXPECT_EQ(back[i].flag, expected[i].flag) << i;
        EXPECT_EQ(back[i].position, expected[i].position) << i;
        EXPECT_EQ(back[i].finger, expected[i].finger) << i;
        EXPECT_EQ(back[i].text, expected[i].text) << i;
    }
    // A frame without events writes nothing, which fits the reader's rule that missing frames
    // change nothing.
    EXPECT_EQ(writer.WriteFrame(8, {}), "");
}

}  // namespace
}  // namespace engine::test
