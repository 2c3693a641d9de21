/*
 * Turns the events that Input reports for each frame into replay lines, kept in text_ and, after
 * Start, also written to a file. Start and StartInMemory both end any running recording and go
 * through Begin, which subscribes OnFrame; OnFrame and WriteDigest then both end in Append. The
 * subscription doubles as the recording state, so Stop ends a recording by dropping it.
 */
#include "engine/input/InputRecorder.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
constexpr const char* kHeader =
    "# obby input replay: one JSON object per frame with input (see engine/input/README.md)\n";
}

bool InputRecorder::Start(const std::string& path, std::string_view header) {
    Stop();
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (!file_) {
        Log::Error("Input recorder: cannot write {}", path);
        return false;
    }
    path_ = path;
    Begin();
    text_ += header;
    file_ << kHeader << header << std::flush;
    return true;
}

void InputRecorder::StartInMemory() {
    Stop();
    Begin();
}

void InputRecorder::Begin() {
    text_ = kHeader;
    // A fresh writer assumes the mouse is at (0, 0), just as a new reader does.
    writer_ = InputScriptWriter{};
    // Recorded frames count from here: with startFrame_ 100, a callback that sees frameIndex() 101
    // writes frame 0.
    startFrame_ = Input::frameIndex();
    subscription_ =
        Input::OnFrameEvents().Subscribe([this](const std::vector<InputEvent>& e) { OnFrame(e); });
}

void InputRecorder::Stop() {
    subscription_.Disconnect();
    if (file_.is_open()) file_.close();
}

void InputRecorder::OnFrame(const std::vector<InputEvent>& events) {
    // The frame that was just applied is frameIndex() - 1.
    const std::int64_t frame = Input::frameIndex() - 1 - startFrame_;
    const std::string lines = writer_.WriteFrame(frame, events);
    if (lines.empty()) return;
    Append(lines);
}

void InputRecorder::WriteDigest(std::string_view digest) {
    if (!isRecording()) return;
    const std::int64_t frame = Input::frameIndex() - 1 - startFrame_;
    Append("{\"frame\": " + std::to_string(frame) + ", \"digest\": \"" + std::string(digest) + "\"}\n");
}

void InputRecorder::Append(const std::string& lines) {
    text_ += lines;
    if (file_.is_open()) {
        file_ << lines << std::flush;
        if (!file_) {
            Log::Error("Input recorder: writing {} failed; recording stopped", path_);
            Stop();
        }
    }
}

}  // namespace engine
