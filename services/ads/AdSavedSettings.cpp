/*
 * Reads and writes the ad manager's stored values, going straight to engine::Prefs for counters
 * and text and through PrefsExtension for flags and date-times. This code keeps no copy, so each
 * getter asks the store again. The limits are stored as one JSON text, which Settings turns back
 * into a record and SetSettings replaces as a whole.
 */
#include "services/ads/AdSavedSettings.h"

#include "engine/platform/Prefs.h"
#include "services/ServicesClock.h"
#include "services/ads/AdPrefsKeys.h"
#include "toolkit/Datas/PrefsExtension.h"

namespace API::Ads {

using OrvikExtension::PrefsExtension;
using Keys = AdPrefsKeys;

bool AdSavedSettings::IsRemovedAds() {
    return PrefsExtension::GetBool(Keys::IsRemovedAds.key, Keys::IsRemovedAds.defaultValue);
}
void AdSavedSettings::SetIsRemovedAds(bool value) {
    PrefsExtension::SetBool(Keys::IsRemovedAds.key, value);
}

int AdSavedSettings::NumInterShowed() {
    return engine::Prefs::GetInt(Keys::NumInterShowed.key, Keys::NumInterShowed.defaultValue);
}
void AdSavedSettings::SetNumInterShowed(int value) {
    engine::Prefs::SetInt(Keys::NumInterShowed.key, value);
}

int AdSavedSettings::NumRewardShowed() {
    return engine::Prefs::GetInt(Keys::NumRewardShowed.key, Keys::NumRewardShowed.defaultValue);
}
void AdSavedSettings::SetNumRewardShowed(int value) {
    engine::Prefs::SetInt(Keys::NumRewardShowed.key, value);
}

// Empty text means nothing is stored and is not reported. Text that Parse rejects is reported with
// its reason and also gives nothing, so callers fall back the same way. The limits come back as
// parsed, without Clamp.
std::optional<AdsRemoteSetting> AdSavedSettings::Settings() {
    const std::string text = SettingsText();
    if (text.empty()) return std::nullopt;
    std::string why;
    auto setting = AdsRemoteSetting::Parse(text, &why);
    if (!setting) PrefsExtension::ReportUnreadable(Keys::Settings, "ad limits", why);
    return setting;
}

std::string AdSavedSettings::SettingsText() {
    return engine::Prefs::GetString(Keys::Settings);
}

void AdSavedSettings::SetSettings(const AdsRemoteSetting& value) {
    engine::Prefs::SetString(Keys::Settings, value.ToJson());
}

bool AdSavedSettings::IsSkippedAOA() {
    return PrefsExtension::GetBool(Keys::IsSkippedAOA.key, Keys::IsSkippedAOA.defaultValue);
}
void AdSavedSettings::SetIsSkippedAOA(bool value) {
    PrefsExtension::SetBool(Keys::IsSkippedAOA.key, value);
}

// The default is worked out anew at each call. One day is 86400 s, equal to
// kMaxTimeBetweenRefocusShow, so an absent value already looks as old as the longest spacing Clamp
// allows.
OrvikExtension::DateTime AdSavedSettings::LastTimeRefocusShow() {
    return PrefsExtension::GetDateTime(Keys::LastTimeRefocusShow, ServicesClock::WallNow().AddDays(-1));
}
void AdSavedSettings::SetLastTimeRefocusShow(const OrvikExtension::DateTime& value) {
    PrefsExtension::SetDateTime(Keys::LastTimeRefocusShow, value);
}

}  // namespace API::Ads
