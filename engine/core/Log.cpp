/*
 * Sends a line to stderr, the log file and the listeners, all reached through one shared state.
 * Write holds the mutex while it prints and counts the bytes added to the file; when the count
 * reaches the cap, it closes the file and OpenLocked rotates the old ones and opens a new one.
 * Listeners run after the mutex is released, so one that logs does not block on a lock its own
 * thread holds.
 */
#include "engine/core/Log.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    std::string path;
    size_t fileBytes = 0;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
    Event<LogLevel, std::string_view> onLine;
};
// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState s;
    return s;
}
/// Moves "<path>" to "<path>.1", "<path>.1" to "<path>.2" ... dropping the oldest.
void Rotate(const std::string& path) {
    namespace fs = std::filesystem;
    // The error_code overloads do not throw, so gaps in the numbered files, normal in the first
    // runs, are passed over.
    std::error_code ec;
    fs::remove(path + "." + std::to_string(Log::kKeptOldFiles), ec);
    // Goes from the oldest down so no rename lands on a file still to be moved: with three kept,
    // .2 becomes .3, then .1 becomes .2.
    for (int i = Log::kKeptOldFiles - 1; i >= 1; --i)
        fs::rename(path + "." + std::to_string(i), path + "." + std::to_string(i + 1), ec);
    fs::rename(path, path + ".1", ec);
}

/// Opens `s.path` for appending, rotating it first when it is over the cap. Lock held.
void OpenLocked(LogState& s) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(s.path, ec);
    if (!ec && size >= Log::kMaxFileBytes) Rotate(s.path);
    s.file = std::fopen(s.path.c_str(), "a");
    // Measured again after opening, because appending continues whatever the file already holds.
    const auto now = std::filesystem::file_size(s.path, ec);
    s.fileBytes = ec ? 0 : static_cast<size_t>(now);
}

const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warn] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}
}  // namespace

std::string Log::MarkupToAnsi(std::string_view line) {
    std::string out;
    size_t i = 0;
    while (i < line.size()) {
        // The opening tag is 15 characters: 8 up to the hash, 6 digits, and the closing bracket at
        // offset 14. FF8000 becomes 38;2;255;128;0.
        if (line.compare(i, 8, "<color=#") == 0 && i + 15 <= line.size() && line[i + 14] == '>') {
            const std::string hex(line.substr(i + 8, 6));
            char* end = nullptr;
            const unsigned long rgb = std::strtoul(hex.c_str(), &end, 16);
            // strtoul stops at the first character that is no hex digit, so a tag with 12G456
            // fails this test and is copied as plain text.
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
            const int written =
                std::fprintf(s.file, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
            // Flushed per line, so a crash does not lose text still in the stdio buffer.
            std::fflush(s.file);
            // fprintf returns a negative number on failure, which would wrap the unsigned count.
            s.fileBytes += written > 0 ? static_cast<size_t>(written) : 0;
            // A run that writes past the cap continues in a fresh file.
            if (s.fileBytes >= kMaxFileBytes) {
                std::fclose(s.file);
                OpenLocked(s);
            }
        }
    }
    // Sinks are game-side listeners: main thread only.
    s.onLine.Invoke(level, line);
}

// Closes the current file first; an empty path then stops file output and counts as success, which
// is how CloseFile works.
bool Log::OpenFile(const std::string& path, std::string_view runHeader) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path = path;
    if (path.empty()) return true;
    OpenLocked(s);
    if (s.file && !runHeader.empty()) {
        const int written =
            std::fprintf(s.file, "%.*s\n", static_cast<int>(runHeader.size()), runHeader.data());
        std::fflush(s.file);
        s.fileBytes += written > 0 ? static_cast<size_t>(written) : 0;
    }
    return s.file != nullptr;
}

void Log::CloseFile() {
    OpenFile("");
}
void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}
void Log::SetConsoleEnabled(bool enabled) {
    State().consoleEnabled = enabled;
}
Event<LogLevel, std::string_view>& Log::OnLine() {
    return State().onLine;
}

}  // namespace engine
