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
    static void Info(std::string_view fmt, const A&... a) {
        Write(LogLevel::Info, Format(fmt, a...));
    }
    template <class... A>
    static void Warning(std::string_view fmt, const A&... a) {
        Write(LogLevel::Warning, Format(fmt, a...));
    }
    template <class... A>
    static void Error(std::string_view fmt, const A&... a) {
        Write(LogLevel::Error, Format(fmt, a...));
    }

    /// Appends every line to this file from now on (empty path: no file), after `runHeader`
    /// (one line marking where a run starts; file only). A file over kMaxFileBytes, when opened
    /// or while written, moves to "<path>.1" (older ones to ".2" ... up to kKeptOldFiles) and a
    /// fresh one starts, so the last few runs are kept and the folder never fills up.
    static bool OpenFile(const std::string& path, std::string_view runHeader = {});
    static constexpr size_t kMaxFileBytes = 1u << 20;
    static constexpr int kKeptOldFiles = 3;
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
