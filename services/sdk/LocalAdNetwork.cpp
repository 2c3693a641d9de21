/*
 * Imitates an ad network inside the game: delayed calls play the part of latency, and a random
 * draw decides whether a request is filled. Load fills the one slot its format has, and the
 * outcome is announced through that format's events. Show spends a filled slot on LocalAdScreen
 * and turns the screen's handlers back into events, with showing_ keeping a second full-screen ad
 * out. The banner instead keeps its slot and is steered by flags, so it can be requested before
 * its load has finished. Initialize must have completed before IsReady, and therefore Show, can
 * succeed.
 */
#include "services/sdk/LocalAdNetwork.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/tween/DelayedCall.h"
#include "services/sdk/LocalAdScreen.h"
#include "toolkit/GUI/GUIController.h"

namespace API::Sdk {

using OrvikExtension::GUI::GUIController;

namespace {
// The enum value is used directly as an index into slots_, so the formats must stay numbered from
// 0 to kAdFormatCount - 1.
int Index(AdFormat format) {
    return static_cast<int>(format);
}

/// Runs `fn` after `seconds` of real time, unless the network is gone by then.
void After(float seconds, const std::shared_ptr<bool>& alive, std::function<void()> fn) {
    // The callbacks capture a raw `this`. Only the network owns alive_, so the weak pointer
    // expires with it and the call is skipped instead of touching a destroyed object.
    std::weak_ptr<bool> token = alive;
    engine::tween::DelayedCall(
        seconds,
        [token, fn = std::move(fn)] {
            if (!token.expired()) fn();
        },
        true);
}

/// The background / foreground notice a full-screen ad causes on a phone.
void TellPause(bool paused) {
    engine::Scene::Active().BroadcastApplicationPause(paused);
}
}  // namespace

LocalAdNetwork::LocalAdNetwork(std::shared_ptr<const AdsConfig> config) : config_(std::move(config)) {
    configuration_.CountryCode = config_->countryCode;
    unsigned seed = config_->seed;
    // A seed of 0 means none was chosen: headless runs then use 1, so their sequence of fills
    // repeats, while other runs differ each time. A nonzero seed is used as it is in both.
    if (seed == 0) seed = engine::Application::isHeadless() ? 1u : std::random_device{}();
    random_.seed(seed);
}

std::unique_ptr<LocalAdNetwork> LocalAdNetwork::FromSettings() {
    auto config = engine::Resources::TryLoad<AdsConfig>(AdsConfig::kPath);
    if (!config) {
        engine::Log::Error("[Ad Manager] content/{}.json is missing: no ad network in this run",
                           AdsConfig::kPath);
        return nullptr;
    }
    return std::make_unique<LocalAdNetwork>(config);
}

const AdFormatSettings& LocalAdNetwork::Settings(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial:
            return config_->interstitial;
        case AdFormat::Rewarded:
            return config_->rewarded;
        case AdFormat::Banner:
            return config_->banner;
        case AdFormat::AppOpen:
            return config_->appOpen;
    }
    return config_->interstitial;
}

AdInfo LocalAdNetwork::Info(AdFormat format, const std::string& unitId, const std::string& placement) const {
    AdInfo info;
    info.AdUnitIdentifier = unitId;
    info.NetworkName = config_->networkName;
    info.AdFormat = AdFormatLabel(format);
    info.Placement = placement;
    // The setting is a price per thousand impressions: an ecpm of 5 gives 0.005 for one.
    info.Revenue = Settings(format).ecpm / 1000.0;
    return info;
}

void LocalAdNetwork::Initialize(std::function<void(const SdkConfiguration&)> onInitialized) {
    // Without a key onInitialized is never called and initialized_ stays false, so IsReady keeps
    // answering false.
    if (sdkKey_.empty()) {
        engine::Log::Error("[Ad Manager] the ad network needs an SDK key; it stays off");
        return;
    }
    After(kInitSeconds, alive_, [this, onInitialized] {
        // Set before the callback, which may already ask IsInitialized or IsReady.
        initialized_ = true;
        if (onInitialized) onInitialized(configuration_);
    });
}

// -- Loading ---------------------------------------------------------------------------------

void LocalAdNetwork::Load(AdFormat format, const std::string& unitId) {
    Slot& slot = slots_[Index(format)];
    // One request per format at a time: a call made while one is pending is ignored, as is a
    // repeat for a unit whose ad is ready, and neither raises an event. Asking for a different
    // unit discards the ready ad.
    if (slot.loading || (slot.ready && slot.unitId == unitId)) return;
    slot.unitId = unitId;
    slot.loading = true;
    slot.ready = false;
    After(Settings(format).loadLatency, alive_, [this, format, unitId] { FinishLoad(format, unitId); });
}

void LocalAdNetwork::FinishLoad(AdFormat format, std::string unitId) {
    Slot& slot = slots_[Index(format)];
    // Cleared before any event is raised, so a failure handler can call Load again straight away.
    // Nothing here retries by itself.
    slot.loading = false;
    // The draw starts at 0 and the comparison is strict, so a rate of 0 never fills; a rate of 0.8
    // fills about four requests in five.
    const bool filled = std::uniform_real_distribution<float>(0.f, 1.f)(random_) < Settings(format).fillRate;
    if (!filled) {
        ErrorInfo error{204, "NoFill", "No ad to show for this request", config_->networkName + ": no fill"};
        Events(format).OnLoadFailed.Invoke(unitId, error);
        return;
    }
    // Set before OnLoaded, so a handler may show the ad from inside the event.
    slot.ready = true;
    Events(format).OnLoaded.Invoke(unitId, Info(format, unitId, {}));
    // ShowBanner may have been called while the load was running; its request is met here.
    if (format == AdFormat::Banner && bannerWanted_) OpenBanner();
}

bool LocalAdNetwork::IsReady(AdFormat format, const std::string& unitId) const {
    const Slot& slot = slots_[Index(format)];
    return initialized_ && slot.ready && slot.unitId == unitId;
}

// -- Full-screen ads -------------------------------------------------------------------------

void LocalAdNetwork::Show(AdFormat format, const std::string& unitId, const std::string& placement) {
    const AdInfo info = Info(format, unitId, placement);
    // The screen is looked up only when no ad is showing, so a null pointer stands for both a busy
    // display and a missing screen.
    LocalAdScreen* screen = showing_ ? nullptr : GUIController::Ins()->GetGUI<LocalAdScreen>();
    if (!IsReady(format, unitId) || !screen) {
        ErrorInfo error{-24, "AdNotReady",
                        showing_ ? "another ad is on screen" : "no ad is ready for this unit", ""};
        Events(format).OnDisplayFailed.Invoke(unitId, error, info);
        return;
    }
    // Showing an ad uses it up, even if it is closed early; the next Show of this format needs a
    // new Load.
    slots_[Index(format)].ready = false;
    showing_ = true;

    LocalAdScreen::Handlers handlers;
    // The handlers copy `info` because they run on later taps, when the caller's strings may be
    // gone.
    handlers.clicked = [this, format, info] {
        Events(format).OnClicked.Invoke(info.AdUnitIdentifier, info);
        engine::Application::OpenURL(config_->advertiserUrl);
    };
    handlers.rewarded = [this, info] {
        Events(AdFormat::Rewarded).OnRewardReceived.Invoke(info.AdUnitIdentifier, info);
    };
    handlers.closed = [this, format, info] { ClosedFullScreen(format, info); };

    // Only an interstitial holds back its close button. A rewarded ad can be closed at any moment,
    // but before the watch time is over that forfeits the reward.
    const float closeDelay = format == AdFormat::Interstitial ? config_->interstitialCloseDelay : 0.f;
    const float watch = format == AdFormat::Rewarded ? config_->rewardedDuration : 0.f;
    screen->autoClose = engine::Application::isHeadless();
    // The pause notice goes out before the ad opens, and its counterpart in ClosedFullScreen comes
    // after OnHidden.
    TellPause(true);
    screen->Present(format, placement, closeDelay, watch, std::move(handlers));
    Events(format).OnDisplayed.Invoke(unitId, info);
    // Paid for the impression itself, whether or not the player clicks or watches to the end.
    Events(format).OnRevenuePaid.Invoke(unitId, info);
}

void LocalAdNetwork::ClosedFullScreen(AdFormat format, AdInfo info) {
    // Cleared first, so OnHidden handlers already see IsShowing as false.
    showing_ = false;
    Events(format).OnHidden.Invoke(info.AdUnitIdentifier, info);
    TellPause(false);
}

// -- Banner ----------------------------------------------------------------------------------

void LocalAdNetwork::CreateBanner(const std::string& unitId, BannerPosition) {
    bannerCreated_ = true;
    Load(AdFormat::Banner, unitId);
}

void LocalAdNetwork::SetBannerBackgroundColor(const std::string&, engine::Color color) {
    bannerColor_ = color;
}

void LocalAdNetwork::ShowBanner(const std::string& unitId) {
    if (!bannerCreated_) CreateBanner(unitId, BannerPosition::BottomCenter);
    // Remembered even when no ad is ready, so that FinishLoad can open the banner later.
    bannerWanted_ = true;
    if (slots_[Index(AdFormat::Banner)].ready) OpenBanner();
}

void LocalAdNetwork::OpenBanner() {
    // Keeps a repeated ShowBanner, or a load finishing while the banner is up, from reporting
    // revenue twice.
    if (bannerShown_) return;
    LocalBannerScreen* banner = GUIController::Ins()->GetGUI<LocalBannerScreen>();
    if (!banner) return;
    const Slot& slot = slots_[Index(AdFormat::Banner)];
    const AdInfo info = Info(AdFormat::Banner, slot.unitId, {});
    banner->SetBackground(bannerColor_);
    banner->clicked = [this, info] {
        Events(AdFormat::Banner).OnClicked.Invoke(info.AdUnitIdentifier, info);
        engine::Application::OpenURL(config_->advertiserUrl);
    };
    bannerShown_ = true;
    banner->Open();
    Events(AdFormat::Banner).OnRevenuePaid.Invoke(info.AdUnitIdentifier, info);
}

void LocalAdNetwork::HideBanner(const std::string&) {
    // Cleared even if the banner is not up, so a load still running will not open it. The slot
    // stays ready: a later ShowBanner reopens the same ad without loading and reports revenue
    // again.
    bannerWanted_ = false;
    if (!bannerShown_) return;
    bannerShown_ = false;
    if (LocalBannerScreen* banner = GUIController::Ins()->GetGUI<LocalBannerScreen>()) banner->Close();
}

}  // namespace API::Sdk
