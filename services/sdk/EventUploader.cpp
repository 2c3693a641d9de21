/*
 * Checks once per frame whether a batch is due, posts it, and acknowledges it in the journal only
 * after a positive answer.
 */
#include "services/sdk/EventUploader.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"

namespace API::Sdk {

// A batch size below 1 is raised to 1. Without a url or a post function no frame callback is
// registered.
EventUploader::EventUploader(EventJournal& journal, std::string url, int batchSize, float interval, Post post)
    : journal_(journal),
      url_(std::move(url)),
      batchSize_(static_cast<size_t>(std::max(1, batchSize))),
      interval_(interval),
      post_(std::move(post)) {
    if (!url_.empty() && post_)
        frame_ = engine::FrameLoop::Get().AddSystem(engine::LoopStage::EndOfFrame,
                                                    [this] { Tick(engine::Time::unscaledTime()); });
}

EventUploader::~EventUploader() = default;

std::string EventUploader::NextBody(size_t* count) const {
    const std::vector<std::string> batch = journal_.Pending(batchSize_);
    if (count) *count = batch.size();
    if (batch.empty()) return {};
    // The lines are JSON objects already: joined, not parsed again.
    std::string body = "{\"events\": [";
    for (size_t i = 0; i < batch.size(); ++i) {
        if (i) body += ',';
        body += batch[i];
    }
    return body + "]}";
}

void EventUploader::Tick(double now) {
    if (url_.empty() || !post_ || uploading_ || journal_.PendingCount() == 0) return;
    if (now - lastAttempt_ < interval_) return;
    // Set when an attempt starts, so a refused upload is also retried only after the interval.
    lastAttempt_ = now;
    size_t count = 0;
    const std::string body = NextBody(&count);
    uploading_ = true;
    std::weak_ptr<bool> alive = alive_;
    post_(url_, body, [this, alive, count](bool acknowledged) {
        // The answer may arrive after the uploader is gone, so this comes before any member is
        // touched.
        if (alive.expired()) return;
        uploading_ = false;
        // Events appended meanwhile join the end, so the first count are still those sent.
        if (acknowledged) journal_.Acknowledge(count);
    });
}

}  // namespace API::Sdk
