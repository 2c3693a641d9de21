#pragma once
// The ad manager's stored keys, each with its default (read and written through AdSavedSettings).
#include "toolkit/Datas/StoredKey.h"

namespace API::Ads {

struct AdPrefsKeys {
    /// Ads removed for good: no interstitial, banner or app-open ad (bool as int 1/0).
    static constexpr OrvikExtension::StoredKey<bool> IsRemovedAds{"IsRemovedAds", false};
    /// Interstitials closed, counted up to kMaxShowCount.
    static constexpr OrvikExtension::StoredKey<int> NumInterShowed{"NumInterShowed", 0};
    /// Rewards granted, counted up to kMaxShowCount.
    static constexpr OrvikExtension::StoredKey<int> NumRewardShowed{"NumRewardShowed", 0};
    /// JSON text of the last AdsRemoteSetting received ("" when none).
    static constexpr const char* Settings = "Settings";
    /// The first run's start-up app-open ad has been skipped.
    static constexpr OrvikExtension::StoredKey<bool> IsSkippedAOA{"IsSkippedAOA", false};
    /// Wall-clock date-time of the last app-open attempt on return to the foreground (absent:
    /// one day before now).
    static constexpr const char* LastTimeRefocusShow = "LastTimeRefocusShow";

    /// Where the show counters stop.
    static constexpr int kMaxShowCount = 3;
};

}  // namespace API::Ads
