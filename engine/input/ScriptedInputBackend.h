#pragma once
// Input from a script: a JSON-lines replay file (format in engine/input/README.md) and/or calls
// made by tests and the autopilot. Frames are counted from 0, one per Input stage; a line for
// frame N is applied in the N-th frame after the backend was installed (or Restart was called).
// Frames without a line change nothing: held keys stay held until an "up", fingers stay down
// until "Ended". Direct calls (PressKey, BeginTouch, ...) apply in the next frame, after that
// frame's script lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/input/InputScript.h"

namespace engine {

class ScriptedInputBackend final : public InputBackend {
public:
    /// Adds the lines of a replay file; false (logged) if it cannot be read, is not a regular file
    /// or is larger than kMaxFileBytes. Bad lines (and lines longer than kMaxLineBytes) are
    /// logged and skipped.
    bool LoadFile(const std::string& path);
    static constexpr size_t kMaxFileBytes = 64u << 20;
    static constexpr size_t kMaxLineBytes = 1u << 20;
    /// Adds lines from text; `sourceName` names it in error messages.
    void LoadText(std::string_view text, std::string_view sourceName = "input script");
    /// Plays the script again from frame 0.
    void Restart();
    /// Every script line has been applied.
    bool finished() const { return next_ >= lines_.size(); }
    /// The next frame to be collected.
    std::int64_t frame() const { return frame_; }
    const std::vector<InputScriptLine>& lines() const { return lines_; }

    // Direct control, applied in the next frame (positions in screen pixels, bottom-left origin).
    void PressKey(KeyCode key) { Push(InputEvent::KeyDownEvent(key)); }
    void ReleaseKey(KeyCode key) { Push(InputEvent::KeyUpEvent(key)); }
    void MoveMouse(Vec2 position) { Push(InputEvent::Mouse(InputEventType::MouseMove, 0, position)); }
    void PressMouseButton(int button, Vec2 position) {
        Push(InputEvent::Mouse(InputEventType::MouseDown, button, position));
    }
    void ReleaseMouseButton(int button, Vec2 position) {
        Push(InputEvent::Mouse(InputEventType::MouseUp, button, position));
    }
    void BeginTouch(std::int64_t finger, Vec2 position) {
        Push(InputEvent::TouchEvent(InputEventType::TouchBegan, finger, position));
    }
    void MoveTouch(std::int64_t finger, Vec2 position) {
        Push(InputEvent::TouchEvent(InputEventType::TouchMoved, finger, position));
    }
    void EndTouch(std::int64_t finger, Vec2 position) {
        Push(InputEvent::TouchEvent(InputEventType::TouchEnded, finger, position));
    }
    void CancelTouch(std::int64_t finger, Vec2 position) {
        Push(InputEvent::TouchEvent(InputEventType::TouchCanceled, finger, position));
    }
    void TypeText(std::string text) { Push(InputEvent::TextEvent(std::move(text))); }
    void SetFocus(bool hasFocus) { Push(InputEvent::Flag(InputEventType::FocusChanged, hasFocus)); }
    void SetPause(bool paused) { Push(InputEvent::Flag(InputEventType::PauseChanged, paused)); }
    void RequestQuit() { Push(InputEvent{InputEventType::QuitRequested}); }
    void Push(InputEvent event) { queued_.push_back(std::move(event)); }

    void CollectFrameEvents(std::vector<InputEvent>& out) override;

private:
    std::vector<InputScriptLine> lines_;
    size_t next_ = 0;
    std::int64_t frame_ = 0;
    std::vector<InputEvent> queued_;
};

}  // namespace engine
