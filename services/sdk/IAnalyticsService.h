#pragma once
// The analytics service as FirebaseLogger sees it. The game never includes this header; it logs
// through API::LogEvent::FirebaseLogger.
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace API::Sdk {

/// A parameter: a name with a text or a number.
struct EventParameter {
    std::string Name;
    std::variant<std::string, double> Value;
};

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    /// Inactivity after which a new visit begins, seconds.
    virtual void SetSessionTimeoutDuration(double seconds) = 0;
    /// `name` is already in the service's form; events logged while collection is off are dropped.
    virtual void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) = 0;
};

/// The service in use: installed by tests, or on first use the journal in the data directory
/// (EventJournal, "analytics").
class AnalyticsService {
public:
    static IAnalyticsService& Get();
    static void Install(std::unique_ptr<IAnalyticsService> service);
};

}  // namespace API::Sdk
