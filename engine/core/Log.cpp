#include "engine/core/Log.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
    Event<LogLevel, std::string_view> onLine;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warn] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}
}  // namespace

std::string Log::MarkupToAnsi(std::string_view line) {
    std::string out;
    size_t i = 0;
    while (i < line.size()) {
        if (line.compare(i, 8, "<color=#") == 0 && i + 15 <= line.size() && line[i + 14] == '>') {
            const std::string hex(line.substr(i + 8, 6));
            char* end = nullptr;
            const unsigned long rgb = std::strtoul(hex.c_str(), &end, 16);
            if (end == hex.c_str() + 6) {
                out += Format("\x1b[38;2;{};{};{}m", (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
                i += 15;
                continue;
            }
        }
        if (line.compare(i, 8, "</color>") == 0) {
            out += "\x1b[0m";
            i += 8;
            continue;
        }
        out += line[i++];
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (s.consoleEnabled && level >= s.consoleLevel) {
            static const bool tty = isatty(STDERR_FILENO) != 0;
            const std::string text = tty ? MarkupToAnsi(line) : std::string(line);
            std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
        }
        if (s.file) {
            std::fprintf(s.file, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
            std::fflush(s.file);
        }
    }
    // Sinks are game-side listeners: main thread only.
    s.onLine.Invoke(level, line);
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    return s.file != nullptr || path.empty();
}

void Log::CloseFile() { OpenFile(""); }
void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }
Event<LogLevel, std::string_view>& Log::OnLine() { return State().onLine; }

}  // namespace engine
