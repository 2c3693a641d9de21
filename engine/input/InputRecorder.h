#pragma once
// Records live input in the replay format (engine/input/README.md): one line per frame that had
// events, frames counted from the first frame after Start. Lines are flushed as they are written,
// so a crash keeps everything up to the last frame.
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/Event.h"
#include "engine/input/InputScript.h"

namespace engine {

class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder() { Stop(); }
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Records to a file (replaced); false (logged) if it cannot be written.
    bool Start(const std::string& path);
    /// Records into text() only.
    void StartInMemory();
    void Stop();
    bool isRecording() const { return subscription_.IsConnected(); }
    /// Everything recorded since the last Start.
    const std::string& text() const { return text_; }

private:
    void Begin();
    void OnFrame(const std::vector<InputEvent>& events);

    Connection subscription_;
    std::ofstream file_;
    std::string path_;
    std::string text_;
    InputScriptWriter writer_;
    std::int64_t startFrame_ = 0;
};

}  // namespace engine
