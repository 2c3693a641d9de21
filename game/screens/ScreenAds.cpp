/*
 * Passes each ad request on to the ad manager when there is one and otherwise answers the caller
 * itself, so a flow waiting on the callback still goes on.
 */
#include "game/screens/ScreenAds.h"

#include "engine/core/Log.h"
#include "services/ads/AdManager.h"

namespace ScreenAds {

void ShowFull(const std::string& placement, std::function<void()> done) {
    if (API::Ads::AdManager* ads = API::Ads::AdManager::Ins()) {
        ads->ShowFull(placement, std::move(done));
        return;
    }
    engine::Log::Info("No ad manager in the scene: interstitial {} skipped", placement);
    // An empty callback is allowed; calling an empty std::function would throw.
    if (done) done();
}

void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> done) {
    if (API::Ads::AdManager* ads = API::Ads::AdManager::Ins()) {
        ads->ShowRewardedVideo(placement, std::move(done));
        return;
    }
    engine::Log::Info("No ad manager in the scene: rewarded ad {} not shown", placement);
    if (done) done(false);
}

}  // namespace ScreenAds
