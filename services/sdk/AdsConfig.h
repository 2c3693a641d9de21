#pragma once
// content/config/ads.json: the mediation key and unit ids, and how our local ad network behaves
// (fill rate, load latency and eCPM per format, the player's country, the advertiser's page).
//   {"type": "AdsConfig", "sdkKey": "...", "interstitialId": "...", ...,
//    "interstitial": {"fillRate": 0.9, "loadLatency": 1.5, "ecpm": 8}, ...}
// The key is a setting: it is never written to a log line or an analytics file.
#include <string>

#include "engine/assets/Asset.h"

namespace API::Sdk {

struct AdFormatSettings {
    /// Share of loads that deliver an ad, 0..1.
    float fillRate = 1.f;
    /// Seconds of real time between a load and its answer.
    float loadLatency = 1.f;
    /// Revenue per thousand impressions, US dollars.
    double ecpm = 5.0;
};

class AdsConfig : public engine::Asset {
public:
    static constexpr const char* kPath = "config/ads";

    std::string sdkKey;
    std::string interstitialId;
    std::string rewardedId;
    std::string bannerId;
    std::string appOpenId;
    /// The player's country as the network reports it.
    std::string countryCode = "US";
    /// Opened by an ad's "learn more" button.
    std::string advertiserUrl = "https://example.com";
    /// Name under which the ads are reported ("LocalNetwork").
    std::string networkName = "LocalNetwork";
    /// Seconds before an interstitial can be closed.
    float interstitialCloseDelay = 5.f;
    /// Length of a rewarded ad, seconds; the reward comes only at its end.
    float rewardedDuration = 15.f;
    AdFormatSettings interstitial;
    AdFormatSettings rewarded{1.f, 1.f, 12.0};
    AdFormatSettings banner{1.f, 0.5f, 1.0};
    AdFormatSettings appOpen{1.f, 1.f, 6.0};
    /// Seed of the fill draws (0: a different sequence every run).
    unsigned seed = 0;
};

}  // namespace API::Sdk
