#pragma once
// Events kept as JSON lines in the data directory until an upload is acknowledged.
//   <name>.jsonl  a header line {"journal": "<file id>"}, then one JSON object per event, each
//                 written through to the file as it is appended (a crash loses nothing that
//                 Append returned from; a line cut short by a crash is dropped at the next open)
//   <name>.ack    "<file id> <byte offset>": everything before the offset has been acknowledged;
//                 replaced atomically (written aside, then renamed over the old one)
// Every event carries an "id" ("<file id>-<sequence>") that stays the same when it is sent
// again, so a receiver can drop a batch it already has: an upload cut off before its
// acknowledgement is sent again whole at the next chance, an acknowledged one never.
// At open, acknowledged events are dropped by rewriting the unsent tail under a new file id.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace API::Sdk {

class EventJournal {
public:
    /// Opens (or creates) `<directory>/<name>.jsonl`; empty directory: the data directory.
    explicit EventJournal(std::string name, std::string directory = {});
    ~EventJournal();
    EventJournal(const EventJournal&) = delete;
    EventJournal& operator=(const EventJournal&) = delete;

    /// Appends `event` (a JSON object) with its id; false (logged once) when the file cannot be
    /// written, the event is then kept in memory only.
    bool Append(nlohmann::json event);
    /// The unsent events, oldest first (at most `max`), as their JSON lines.
    std::vector<std::string> Pending(size_t max = SIZE_MAX) const;
    size_t PendingCount() const { return pending_.size(); }
    /// The first `count` pending events were delivered: they are never sent again.
    void Acknowledge(size_t count);

    const std::string& path() const { return path_; }
    const std::string& ackPath() const { return ackPath_; }

private:
    void Open();
    void WriteAck();
    bool WriteFresh(const std::vector<std::string>& lines);

    std::string path_, ackPath_;
    std::string fileId_;
    std::uint64_t nextSequence_ = 0;
    /// Byte offset of the first pending event in the file.
    std::uint64_t ackedOffset_ = 0;
    std::vector<std::string> pending_;
    std::FILE* file_ = nullptr;
    bool reportedWriteFailure_ = false;
};

}  // namespace API::Sdk
