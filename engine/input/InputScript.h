#pragma once
// The replay / test-script format: JSON lines, one line per frame that has input. See
// engine/input/README.md for the full description. A line:
//   {"frame": 12, "down": ["Space"], "up": [], "touches": [{"id": 0, "phase": "Began", "x": 100, "y": 200}]}
// Fields are applied in this order: focus, pause, mouse, down, mouseDown, touches, wheel, text,
// mouseUp, up, quit. Several lines may share a frame number; they apply in file order.
// Blank lines and lines starting with '#' are skipped.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

struct InputScriptLine {
    /// Frame index counted from the start of the replay (the first frame is 0).
    std::int64_t frame = 0;
    std::vector<InputEvent> events;
    /// The optional "digest" field, for replay checkers; the input side ignores it.
    std::string digest;
};

/// Parses lines in file order (it remembers the mouse and finger positions between lines).
class InputScriptReader {
public:
    explicit InputScriptReader(std::string sourceName) : source_(std::move(sourceName)) {}
    /// The line's events; nothing for a blank or comment line. A bad line or field is logged
    /// with the source name, line number and field, and skipped (the rest of the line still
    /// applies when only one field is bad).
    std::optional<InputScriptLine> ParseLine(std::string_view line, int lineNumber);

private:
    std::string source_;
    Vec2 mouse_{0.f, 0.f};
    std::map<std::int64_t, Vec2> fingers_;
    std::int64_t lastFrame_ = -1;
};

/// Writes frames of events as lines that read back into the same events.
class InputScriptWriter {
public:
    /// The lines for one frame (each ending in '\n'); empty for a frame without events.
    std::string WriteFrame(std::int64_t frame, const std::vector<InputEvent>& events);

private:
    Vec2 mouse_{0.f, 0.f};
};

}  // namespace engine
