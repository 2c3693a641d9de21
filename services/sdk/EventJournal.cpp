/*
 * Keeps events on disk and in memory until they are acknowledged. Opening reads the previous file,
 * takes the lines past the acknowledged offset as pending and copies them to a new file under a
 * new id. Append then adds each event to the pending list and the file, Pending hands out the
 * oldest, and Acknowledge drops them from the list and moves the offset in the acknowledgement
 * file. The offset is right only while the pending lines match the file's bytes in the same order.
 */
#include "services/sdk/EventJournal.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"

namespace API::Sdk {

namespace fs = std::filesystem;

namespace {
std::string NewFileId() {
    std::random_device device;
    std::uniform_int_distribution<unsigned> hex(0, 15);
    std::string id;
    for (int i = 0; i < 12; ++i) id += "0123456789abcdef"[hex(device)];
    return id;
}

std::string HeaderLine(const std::string& fileId) {
    return nlohmann::json{{"journal", fileId}}.dump();
}
}  // namespace

EventJournal::EventJournal(std::string name, std::string directory) {
    if (directory.empty()) directory = engine::DataDirectory::Path();
    path_ = (fs::path(directory) / (name + ".jsonl")).string();
    ackPath_ = (fs::path(directory) / (name + ".ack")).string();
    Open();
}

EventJournal::~EventJournal() {
    if (file_) std::fclose(file_);
}

void EventJournal::Open() {
    // What was acknowledged, and in which file.
    std::string ackedId;
    std::uint64_t ackedOffset = 0;
    // A missing or empty file leaves the id empty and the offset 0, so nothing counts as
    // acknowledged.
    if (std::ifstream ack(ackPath_); ack) ack >> ackedId >> ackedOffset;

    std::string content;
    // Binary mode keeps positions in the text equal to byte offsets in the file, which is what the
    // acknowledgement counts in.
    if (std::ifstream in(path_, std::ios::binary); in) {
        std::ostringstream all;
        all << in.rdbuf();
        content = all.str();
    }

    // The header names the file; an acknowledgement of another file does not count here.
    std::vector<std::string> unsent;
    bool cutShort = false;
    size_t lineStart = 0;
    std::string headerId;
    while (lineStart < content.size()) {
        const size_t end = content.find('\n', lineStart);
        if (end == std::string::npos) {
            cutShort = true;  // the last line was being written when the game stopped
            break;
        }
        const std::string line = content.substr(lineStart, end - lineStart);
        const size_t next = end + 1;
        if (headerId.empty()) {
            const nlohmann::json header = nlohmann::json::parse(line, nullptr, false);
            if (header.is_object() && header.contains("journal") && header["journal"].is_string())
                headerId = header["journal"].get<std::string>();
            else
                headerId = "?";  // no header: every line is unsent
            if (headerId != "?") {
                lineStart = next;
                continue;
            }
        }
        // A line counts only when its newline also lies before the offset: after a 27-byte header
        // line, a 40-byte event ends at 68, so offset 68 covers it and not the next one.
        const bool acknowledged = headerId == ackedId && next <= ackedOffset;
        if (!acknowledged && !line.empty()) {
            if (nlohmann::json::accept(line))
                unsent.push_back(line);
            else
                engine::Log::Error("[Analytics] {}: an unreadable line was dropped", path_);
        }
        lineStart = next;
    }
    if (cutShort) engine::Log::Warning("[Analytics] {}: a line cut short by a stop was dropped", path_);

    // Start a fresh file holding only the unsent events (new id: the old acknowledgement no
    // longer applies, and ids of this run's events cannot meet earlier ones).
    fileId_ = NewFileId();
    // When the new file cannot be put in place, file_ stays null: old and new events wait in
    // memory and Append returns false.
    if (!WriteFresh(unsent)) {
        pending_ = std::move(unsent);
        return;
    }
    pending_ = std::move(unsent);
    file_ = std::fopen(path_.c_str(), "ab");
    if (!file_) engine::Log::Error("[Analytics] {} cannot be opened for writing", path_);
}

bool EventJournal::WriteFresh(const std::vector<std::string>& lines) {
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    const std::string aside = path_ + ".tmp";
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        if (!out) {
            engine::Log::Error("[Analytics] {} cannot be written", aside);
            return false;
        }
        out << HeaderLine(fileId_) << '\n';
        for (const std::string& line : lines) out << line << '\n';
        out.flush();
        if (!out) return false;
    }
    // The block above has closed the stream, so a finished file takes the old one's place; a
    // failure before this point leaves the old journal as it was.
    fs::rename(aside, path_, ec);
    if (ec) {
        engine::Log::Error("[Analytics] {} cannot be replaced: {}", path_, ec.message());
        return false;
    }
    // The first event starts after the header and its newline, 26 + 1 = 27 bytes with a 12-digit
    // id. If the game stops before the acknowledgement is written, the old one names another file,
    // and all lines here rightly count as unsent.
    ackedOffset_ = HeaderLine(fileId_).size() + 1;
    WriteAck();
    return true;
}

bool EventJournal::Append(nlohmann::json event) {
    event["id"] = fileId_ + "-" + std::to_string(nextSequence_++);
    // The compact form escapes line breaks inside strings, so an event stays on one line; invalid
    // UTF-8 is replaced instead of throwing.
    const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Queued before the write, so Pending still hands the event out when the file fails.
    pending_.push_back(line);
    if (!file_) return false;
    const std::string withNewline = line + '\n';
    const bool written =
        std::fwrite(withNewline.data(), 1, withNewline.size(), file_) == withNewline.size() &&
        std::fflush(file_) == 0;
    if (!written && !reportedWriteFailure_) {
        reportedWriteFailure_ = true;
        engine::Log::Error("[Analytics] {}: events cannot be written; they are kept until the game ends",
                           path_);
    }
    return written;
}

std::vector<std::string> EventJournal::Pending(size_t max) const {
    const size_t count = std::min(max, pending_.size());
    return {pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count)};
}

void EventJournal::Acknowledge(size_t count) {
    count = std::min(count, pending_.size());
    // Each line takes its length plus the newline: from 27, events of 40 and 50 bytes move the
    // offset to 27 + 41 + 51 = 119. This must precede the erase, which discards the lengths.
    for (size_t i = 0; i < count; ++i) ackedOffset_ += pending_[i].size() + 1;
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
    WriteAck();
}

void EventJournal::WriteAck() {
    const std::string aside = ackPath_ + ".tmp";
    {
        std::ofstream out(aside, std::ios::trunc);
        out << fileId_ << ' ' << ackedOffset_ << '\n';
        out.flush();
        if (!out) {
            engine::Log::Error("[Analytics] {} cannot be written", aside);
            return;
        }
    }
    std::error_code ec;
    fs::rename(aside, ackPath_, ec);
    if (ec) engine::Log::Error("[Analytics] {} cannot be replaced: {}", ackPath_, ec.message());
}

}  // namespace API::Sdk
