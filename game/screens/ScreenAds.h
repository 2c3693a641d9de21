#pragma once
// The screens' calls to the ad manager, for scenes that may have none (previews, tests): an
// interstitial then completes at once, a rewarded ad counts as not watched. Each missing
// manager is logged.
#include <functional>
#include <string>

namespace ScreenAds {

/// AdManager::ShowFull; `done` runs once in every case.
void ShowFull(const std::string& placement, std::function<void()> done);
/// AdManager::ShowRewardedVideo; `done(true)` only when the ad was watched to the end.
void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> done);

}  // namespace ScreenAds
