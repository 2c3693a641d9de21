#pragma once
// Sends a journal's events in batches by POST and acknowledges them in the journal only when the
// server answered with a success status, so an upload cut off by a stop, a refusal or a time-out
// is simply sent again later (with the same event ids) and an acknowledged one never.
//   POST <url>  {"events": [<event>, ...]}      (at most batchSize events, oldest first)
// One upload at a time, at most one every `interval` real seconds while events are waiting.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "services/sdk/EventJournal.h"

namespace API::Sdk {

class EventUploader {
public:
    /// Sends `body` to `url`; `done(acknowledged)` runs on the main thread.
    using Post =
        std::function<void(const std::string& url, const std::string& body, std::function<void(bool)> done)>;

    /// Uploads from `journal` (which must outlive the uploader) to `url` (empty: never).
    EventUploader(EventJournal& journal, std::string url, int batchSize, float interval, Post post);
    ~EventUploader();

    /// Starts an upload when one is due (the frame loop calls it once per frame).
    void Tick(double now);
    bool IsUploading() const { return uploading_; }
    /// The body of the next batch (at most batchSize events); "" when none wait.
    std::string NextBody(size_t* count = nullptr) const;

private:
    EventJournal& journal_;
    std::string url_;
    size_t batchSize_;
    float interval_;
    Post post_;
    bool uploading_ = false;
    double lastAttempt_ = -1e9;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    engine::Connection frame_;
};

}  // namespace API::Sdk
