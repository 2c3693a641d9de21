/*
 * Plays a fixed sequence: the loading screen, then the background screens by name, then one ad
 * chosen by text. Start picks the ad and hands over to a coroutine once loading has closed.
 */
#include "services/ServicesPreview.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "services/ads/AdManager.h"
#include "services/loading/LoadingGUI.h"
#include "services/sdk/LocalAdScreen.h"
#include "toolkit/GUI/GUIController.h"

namespace API {

using OrvikExtension::GUI::GUIController;

void ServicesPreview::Start() {
    std::string which = ad;
    // A variable that is set but empty still replaces the scene's value, which gives a run without
    // an ad.
    if (const char* env = std::getenv("OBBY_PREVIEW_AD")) which = env;
    LoadingGUI* loading = GUIController::Ins()->Open<LoadingGUI>();
    if (!loading) return;
    // The choice is captured by value because Start has returned by the time the screen closes.
    loading->SetWait([] { return true; })->OnCloseThen([this, which] {
        for (const std::string& name : background) GUIController::Ins()->Open(name);
        StartCoroutine(IEShowAd(which));
    });
}

engine::Routine ServicesPreview::IEShowAd(std::string which) {
    co_await engine::WaitForSecondsRealtime(adDelay);
    Ads::AdManager* ads = Ads::AdManager::Ins();
    if (!ads || which.empty()) co_return;
    // The start-up app-open ad may still be up: the player closes it.
    if (auto* screen = GUIController::Ins()->GetGUI<Sdk::LocalAdScreen>(); screen && screen->IsPresenting()) {
        screen->CloseAd();
        // A second delay separates closing the start-up ad from asking for the next one.
        co_await engine::WaitForSecondsRealtime(adDelay);
    }
    // The interstitial's spacing counts from start-up; the preview wants it at once.
    ads->lastTimeShowFull = -1e9;
    // The names must match exactly; an unknown one passes through all branches and shows nothing.
    if (which == "interstitial") {
        ads->ShowFull("replay_Stage", [] { engine::Log::Info("preview: interstitial completed"); });
    } else if (which == "rewarded") {
        ads->ShowRewardedVideo("revive_1", [](bool ok) {
            engine::Log::Info("preview: rewarded {}", ok ? "granted" : "not granted");
        });
    } else if (which == "banner") {
        ads->ShowBanner();
    }
}

}  // namespace API
