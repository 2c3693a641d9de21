#pragma once
// Records live input in the replay format (engine/input/README.md): one line per frame that had
// events, frames counted from the first frame after Start. Lines are flushed as they are written,
// so a crash keeps everything up to the last frame.
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/input/InputScript.h"

namespace engine {

class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder() { Stop(); }
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Records to a file (replaced); false (logged) if it cannot be written. `header` (lines
    /// starting with "# ") is written after the format line, for the tools that play it back.
    bool Start(const std::string& path, std::string_view header = {});
    /// Records into text() only.
    void StartInMemory();
    void Stop();
    /// Writes a state digest for the frame just played: {"frame": n, "digest": "..."}.
    void WriteDigest(std::string_view digest);
    bool isRecording() const { return subscription_.IsConnected(); }
    /// Everything recorded since the last Start.
    const std::string& text() const { return text_; }

private:
    void Begin();
    void OnFrame(const std::vector<InputEvent>& events);
    void Append(const std::string& lines);

    Connection subscription_;
    std::ofstream file_;
    std::string path_;
    std::string text_;
    InputScriptWriter writer_;
    std::int64_t startFrame_ = 0;
};

}  // namespace engine
