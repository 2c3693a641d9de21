#pragma once
// Typed access to the ad manager's stored values (keys and defaults in AdPrefsKeys).
#include <optional>

#include "services/ads/AdsRemoteSetting.h"
#include "toolkit/Datas/DateTime.h"

namespace API::Ads {

class AdSavedSettings {
public:
    static bool IsRemovedAds();
    static void SetIsRemovedAds(bool value);
    static int NumInterShowed();
    static void SetNumInterShowed(int value);
    static int NumRewardShowed();
    static void SetNumRewardShowed(int value);
    /// The stored limits; nothing when none are stored or the text cannot be read (logged).
    static std::optional<AdsRemoteSetting> Settings();
    /// The stored limits as text ("" when none).
    static std::string SettingsText();
    static void SetSettings(const AdsRemoteSetting& value);
    static bool IsSkippedAOA();
    static void SetIsSkippedAOA(bool value);
    /// Absent: one day before the wall clock's now.
    static OrvikExtension::DateTime LastTimeRefocusShow();
    static void SetLastTimeRefocusShow(const OrvikExtension::DateTime& value);
};

}  // namespace API::Ads
