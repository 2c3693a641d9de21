/*
 * Plays back parsed replay lines and directly queued events, frame by frame. LoadFile checks and
 * reads a file, then passes its text to LoadText, which parses it into lines_ in frame order; each
 * CollectFrameEvents call hands out what is due and moves on by one frame. next_ divides lines_
 * into lines already played and lines still to come.
 */
#include "engine/input/ScriptedInputBackend.h"

#include <filesystem>
#include <system_error>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

bool ScriptedInputBackend::LoadFile(const std::string& path) {
    // Only a regular file of bounded size: a folder, a device (/dev/zero) or a pipe is refused
    // before anything is read.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        Log::Error("Input script {}: cannot be opened ({})", path, ec ? ec.message() : "no such file");
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        Log::Error("Input script {}: not a regular file", path);
        return false;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileBytes) {
        Log::Error("Input script {}: larger than {} bytes", path, kMaxFileBytes);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Input script {}: cannot be opened", path);
        return false;
    }
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Keeps only the bytes that were really read, in case the file got shorter after its size was
    // taken.
    text.resize(static_cast<size_t>(in.gcount()));
    LoadText(text, path);
    return true;
}

void ScriptedInputBackend::LoadText(std::string_view text, std::string_view sourceName) {
    InputScriptReader reader{std::string(sourceName)};
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        ++lineNumber;
        if (end - start > kMaxLineBytes) {
            Log::Error("{}:{}: line longer than {} bytes; skipped", sourceName, lineNumber, kMaxLineBytes);
        } else if (auto line = reader.ParseLine(text.substr(start, end - start), lineNumber)) {
            // Keep the list in frame order even when several texts are loaded.
            auto at = std::upper_bound(lines_.begin() + static_cast<std::ptrdiff_t>(next_), lines_.end(),
                                       line->frame,
                                       [](std::int64_t f, const InputScriptLine& l) { return f < l.frame; });
            // upper_bound places a line behind others of the same frame, which keeps file order.
            // The search starts at next_, so a line for a frame already past is still pending and
            // goes out with the next collection.
            lines_.insert(at, std::move(*line));
        }
        if (end == text.size()) break;
        start = end + 1;
    }
}

void ScriptedInputBackend::Restart() {
    // The loaded lines stay; events queued but not yet collected are dropped.
    next_ = 0;
    frame_ = 0;
    queued_.clear();
}

void ScriptedInputBackend::CollectFrameEvents(std::vector<InputEvent>& out) {
    while (next_ < lines_.size() && lines_[next_].frame <= frame_) {
        const auto& events = lines_[next_].events;
        out.insert(out.end(), events.begin(), events.end());
        ++next_;
    }
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
    ++frame_;
}

}  // namespace engine
