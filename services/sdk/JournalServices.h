#pragma once
// The analytics and attribution services of this game: every event and revenue report is kept
// in an EventJournal in the data directory ("analytics.jsonl", "attribution.jsonl") and sent
// from there in batches by the uploader (EventUploader) when an upload address is set.
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "services/sdk/EventJournal.h"
#include "services/sdk/EventUploader.h"
#include "services/sdk/IAnalyticsService.h"
#include "services/sdk/IAttributionService.h"

namespace API::Sdk {

/// content/config/analytics.json: where analytics batches go.
///   {"type": "AnalyticsConfig", "uploadUrl": "", "batchSize": 50, "uploadInterval": 30}
class AnalyticsConfig : public engine::Asset {
public:
    static constexpr const char* kPath = "config/analytics";
    /// Batches are sent here by POST; empty: events stay in the journal.
    std::string uploadUrl;
    /// Most events per upload.
    int batchSize = 50;
    /// Real seconds between uploads.
    float uploadInterval = 30.f;
};

/// content/config/attribution.json: the attribution app token and upload address.
class AttributionConfig : public engine::Asset {
public:
    static constexpr const char* kPath = "config/attribution";
    /// A setting, never logged or written to the journal.
    std::string appToken;
    std::string uploadUrl;
    int batchSize = 50;
    float uploadInterval = 30.f;
};

class JournalAnalyticsService : public IAnalyticsService {
public:
    explicit JournalAnalyticsService(std::string directory = {});

    void SetAnalyticsCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetSessionTimeoutDuration(double seconds) override { sessionTimeout_ = seconds; }
    void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) override;

    EventJournal& journal() { return journal_; }
    double sessionTimeout() const { return sessionTimeout_; }
    /// Starts sending the journal to `config.uploadUrl` (empty: the events stay in the journal).
    void StartUploads(const AnalyticsConfig& config);
    const EventUploader* uploader() const { return uploader_.get(); }

private:
    EventJournal journal_;
    std::unique_ptr<EventUploader> uploader_;
    bool enabled_ = true;
    double sessionTimeout_ = 1800;
    nlohmann::json userProperties_ = nlohmann::json::object();
};

class JournalAttributionService : public IAttributionService {
public:
    explicit JournalAttributionService(std::string directory = {});

    void Start(const std::string& appToken, AttributionEnvironment environment) override;
    bool IsStarted() const override { return started_; }
    void TrackAdRevenue(const AdRevenue& revenue) override;

    EventJournal& journal() { return journal_; }
    /// Whether a token was given (the token itself stays in memory, for the uploads' header).
    bool HasToken() const { return !appToken_.empty(); }
    /// Starts sending the journal to `config.uploadUrl` (empty: the events stay in the journal);
    /// each batch carries the app token given to Start in its "App-Token" header, never in the
    /// body or the log.
    void StartUploads(const AttributionConfig& config);
    const EventUploader* uploader() const { return uploader_.get(); }

private:
    EventJournal journal_;
    std::unique_ptr<EventUploader> uploader_;
    std::string appToken_;
    bool started_ = false;
};

}  // namespace API::Sdk
