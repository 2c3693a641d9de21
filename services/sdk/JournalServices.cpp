/*
 * Records events and ad revenue as journal entries and, once StartUploads is given an address,
 * passes them in batches to a web server. Each service keeps one journal, and an uploader built on
 * that same journal can be attached later, so recording works before uploads begin or without
 * them. WebPost is the transport for both services: its result tells the uploader whether a batch
 * was acknowledged. The Get and Install pairs share one owning pointer per service, held in a
 * function-local static.
 */
#include "services/sdk/JournalServices.h"

#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "services/ServicesClock.h"

namespace API::Sdk {

namespace {
// The static is built on first call, so other static initialisers may use it in any order.
// Returning the pointer by reference lets Get fill it and Install replace it.
std::unique_ptr<IAnalyticsService>& InstalledAnalytics() {
    static std::unique_ptr<IAnalyticsService> service;
    return service;
}
std::unique_ptr<IAttributionService>& InstalledAttribution() {
    static std::unique_ptr<IAttributionService> service;
    return service;
}
std::string Stamp() {
    return ServicesClock::WallNow().ToUniversalTime().ToIsoString();
}

/// Seconds an upload may take before it counts as failed (and is sent again later).
constexpr float kUploadTimeout = 15.f;

/// Posts a batch as JSON; only a 2xx answer acknowledges it. `headers` are added to each request.
EventUploader::Post WebPost(std::function<engine::WebHeaders()> headers) {
    // `headers` is called again for each request, so a value that changes between batches is
    // picked up. An empty function means no extra headers.
    return [headers = std::move(headers)](const std::string& url, const std::string& body,
                                          std::function<void(bool)> done) {
        engine::WebRequestSpec spec;
        spec.method = "POST";
        spec.url = url;
        spec.body = body;
        spec.timeoutSeconds = kUploadTimeout;
        spec.headers = headers ? headers() : engine::WebHeaders{};
        // Must follow the assignment above, which replaces the whole header list.
        spec.headers.emplace_back("Content-Type", "application/json");
        engine::WebRequest::Send(std::move(spec), [done = std::move(done)](const engine::WebResponse& answer) {
            if (!answer.ok())
                engine::Log::Info("events upload not acknowledged ({}); it is sent again later",
                                  answer.isNetworkError ? answer.error : std::to_string(answer.statusCode));
            // Runs for success and failure alike, so the caller hears the outcome of each answered
            // request.
            done(answer.ok());
        });
    };
}
}  // namespace

IAnalyticsService& AnalyticsService::Get() {
    if (!InstalledAnalytics()) InstalledAnalytics() = std::make_unique<JournalAnalyticsService>();
    return *InstalledAnalytics();
}
// Destroys the service installed before, so references obtained earlier from Get must not be kept
// across this call. Installing a null pointer makes the next Get build the journal service again.
void AnalyticsService::Install(std::unique_ptr<IAnalyticsService> service) {
    InstalledAnalytics() = std::move(service);
}

IAttributionService& AttributionService::Get() {
    if (!InstalledAttribution()) InstalledAttribution() = std::make_unique<JournalAttributionService>();
    return *InstalledAttribution();
}
void AttributionService::Install(std::unique_ptr<IAttributionService> service) {
    InstalledAttribution() = std::move(service);
}

JournalAnalyticsService::JournalAnalyticsService(std::string directory)
    : journal_("analytics", std::move(directory)) {}

void JournalAnalyticsService::StartUploads(const AnalyticsConfig& config) {
    // The old uploader goes before a new one is built, so two never work on the same journal. With
    // an empty address this also stops uploads already running.
    uploader_.reset();
    if (config.uploadUrl.empty()) return;
    uploader_ = std::make_unique<EventUploader>(journal_, config.uploadUrl, config.batchSize,
                                                config.uploadInterval, WebPost({}));
}

void JournalAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    // Applies to events logged from now on; entries already in the journal keep the properties
    // they were written with.
    userProperties_[name] = value;
}

void JournalAnalyticsService::LogEvent(const std::string& name,
                                       const std::vector<EventParameter>& parameters) {
    // Events logged while collection is off are dropped, not held back for later.
    if (!enabled_) return;
    nlohmann::json params = nlohmann::json::object();
    for (const EventParameter& p : parameters) {
        // A value that is not text must be a double, or std::get throws; a new alternative in
        // EventParameter needs its own branch here. When two parameters share a name, the later
        // one wins.
        if (const std::string* text = std::get_if<std::string>(&p.Value))
            params[p.Name] = *text;
        else
            params[p.Name] = std::get<double>(p.Value);
    }
    journal_.Append({{"event", name}, {"params", params}, {"user", userProperties_}, {"time", Stamp()}});
}

JournalAttributionService::JournalAttributionService(std::string directory)
    : journal_("attribution", std::move(directory)) {}

void JournalAttributionService::Start(const std::string& appToken, AttributionEnvironment environment) {
    appToken_ = appToken;
    started_ = true;
    journal_.Append(
        {{"event", "start"},
         {"environment", environment == AttributionEnvironment::Production ? "production" : "sandbox"},
         {"time", Stamp()}});
}

void JournalAttributionService::StartUploads(const AttributionConfig& config) {
    uploader_.reset();
    if (config.uploadUrl.empty()) return;
    // The token is read when each batch goes out: Start may come after the uploads begin.
    uploader_ = std::make_unique<EventUploader>(
        journal_, config.uploadUrl, config.batchSize, config.uploadInterval, WebPost([this] {
            // Until a token is known the header is left out rather than sent empty.
            return appToken_.empty() ? engine::WebHeaders{} : engine::WebHeaders{{"App-Token", appToken_}};
        }));
}

// Each call adds an entry with no check for repeats, so the caller must report a paid impression
// once.
void JournalAttributionService::TrackAdRevenue(const AdRevenue& revenue) {
    journal_.Append({{"event", "ad_revenue"},
                     {"source", revenue.Source},
                     {"revenue", revenue.Revenue},
                     {"currency", revenue.Currency},
                     {"network", revenue.AdRevenueNetwork},
                     {"unit", revenue.AdRevenueUnit},
                     {"placement", revenue.AdRevenuePlacement},
                     {"time", Stamp()}});
}

}  // namespace API::Sdk
