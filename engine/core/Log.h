#pragma once
// The engine's log: information, warning and error lines to stderr and to a log file. Lines may
// carry colour markup "<color=#RRGGBB>text</color>"; the markup stays in the line (file, sinks)
// and becomes terminal colour when stderr is a terminal.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Format.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Write(LogLevel level, std::string_view line);

    template <class... A>
    static void Info(std::string_view fmt, const A&... a) { Write(LogLevel::Info, Format(fmt, a...)); }
    template <class... A>
    static void Warning(std::string_view fmt, const A&... a) { Write(LogLevel::Warning, Format(fmt, a...)); }
    template <class... A>
    static void Error(std::string_view fmt, const A&... a) { Write(LogLevel::Error, Format(fmt, a...)); }

    /// Appends every line to this file from now on (empty path: no file).
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    /// Lines below this level are dropped from stderr (file and sinks still get them).
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);
    /// Every line, for tests and in-game consoles.
    static Event<LogLevel, std::string_view>& OnLine();

    /// Replaces colour markup with ANSI colour escapes (for terminals).
    static std::string MarkupToAnsi(std::string_view line);
};

}  // namespace engine
