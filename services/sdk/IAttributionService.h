#pragma once
// The attribution service as AdjustLogger sees it: start with the app token, then report ad
// revenue. The token is a setting: it never reaches a log line or a file.
#include <memory>
#include <string>

namespace API::Sdk {

enum class AttributionEnvironment { Sandbox, Production };

struct AdRevenue {
    /// Where the revenue comes from ("applovin_max_sdk").
    std::string Source;
    double Revenue = 0;
    std::string Currency = "USD";
    std::string AdRevenueNetwork;
    std::string AdRevenueUnit;
    std::string AdRevenuePlacement;
};

class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    virtual void Start(const std::string& appToken, AttributionEnvironment environment) = 0;
    virtual bool IsStarted() const = 0;
    virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;
};

/// The service in use: installed by tests, or on first use the journal in the data directory
/// (EventJournal, "attribution").
class AttributionService {
public:
    static IAttributionService& Get();
    static void Install(std::unique_ptr<IAttributionService> service);
};

}  // namespace API::Sdk
