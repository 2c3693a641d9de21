/*
 * Passes ad events on to the attribution service. Start settles the app token and subscribes to
 * the ad manager; the SDK's initialisation event then starts the service with that token, and each
 * paid impression is turned into a revenue record.
 */
#include "services/analytics/AdjustLogger.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "services/ads/AdManager.h"
#include "services/sdk/IAttributionService.h"
#include "services/sdk/JournalServices.h"

namespace API::LogEvent {

void AdjustLogger::Start() {
    if (auto config = engine::Resources::TryLoad<Sdk::AttributionConfig>(Sdk::AttributionConfig::kPath)) {
        // A token set in the scene wins over the one in the configuration file.
        if (AdjustAppToken.empty()) AdjustAppToken = config->appToken;
        // Uploads are started only when the service in use is the journal implementation; with
        // another one the cast gives null.
        if (auto* journal = dynamic_cast<Sdk::JournalAttributionService*>(&Sdk::AttributionService::Get()))
            journal->StartUploads(*config);
    }
    listeners() += Ads::AdManager::OnApplovinAdsRevenuePaid.Subscribe(
        [this](const Sdk::AdInfo& info) { OnAdsRevenuePaid(info); });
    // Subscribed after the token is settled, since the handler reads AdjustAppToken when the event
    // arrives.
    listeners() += Ads::AdManager::OnInitilized.Subscribe([this] { OnInitilized(); });
}

void AdjustLogger::OnInitilized() {
    engine::Log::Info("Initialize Adjust ");
    Sdk::AttributionService::Get().Start(AdjustAppToken, Sdk::AttributionEnvironment::Production);
}

void AdjustLogger::OnAdsRevenuePaid(const Sdk::AdInfo& info) {
    Sdk::AdRevenue revenue;
    revenue.Source = "applovin_max_sdk";
    revenue.Revenue = info.Revenue;
    revenue.Currency = "USD";
    revenue.AdRevenueNetwork = info.NetworkName;
    revenue.AdRevenueUnit = info.AdUnitIdentifier;
    revenue.AdRevenuePlacement = info.Placement;
    Sdk::AttributionService::Get().TrackAdRevenue(revenue);
}

}  // namespace API::LogEvent
