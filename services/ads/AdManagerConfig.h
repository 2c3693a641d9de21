#pragma once
// The ad manager's identifiers: which remote key carries the limits and the mediation unit ids.
// The SDK key and unit ids come from content/config/ads.json (API::Sdk::AdsConfig); the scene
// may set the unit ids itself.
#include <string>

#include "services/sdk/IMediationSdk.h"

namespace API::Ads {

/// Banner background: Black gives opaque black, NoColor transparent white.
enum class BannerColor { Black = 0, NoColor = 1 };

struct ApplovinConfigs {
    /// Mediation SDK key; empty: the SDK is never initialised. A setting, never logged.
    std::string SdkKey;
    std::string AppOpenAdsID;
    std::string InterID;
    std::string BannerID;
    std::string RewardedID;
    Sdk::BannerPosition BannerPosition = Sdk::BannerPosition::BottomCenter;
    Ads::BannerColor BannerColor = Ads::BannerColor::NoColor;
};

struct AdManagerConfig {
    /// Remote key whose text value is the JSON of AdsRemoteSetting.
    std::string RemoteConfigKey = "test_android";
    ApplovinConfigs Applovin;
};

}  // namespace API::Ads
