#include "services/sdk/JournalServices.h"

#include "services/ServicesClock.h"

namespace API::Sdk {

namespace {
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
}  // namespace

IAnalyticsService& AnalyticsService::Get() {
    if (!InstalledAnalytics()) InstalledAnalytics() = std::make_unique<JournalAnalyticsService>();
    return *InstalledAnalytics();
}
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

void JournalAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    userProperties_[name] = value;
}

void JournalAnalyticsService::LogEvent(const std::string& name,
                                       const std::vector<EventParameter>& parameters) {
    if (!enabled_) return;
    nlohmann::json params = nlohmann::json::object();
    for (const EventParameter& p : parameters) {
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
