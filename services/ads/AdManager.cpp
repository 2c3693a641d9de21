/*
 * Drives four ad formats through one mediation SDK: it starts the SDK, requests and shows ads, and
 * turns SDK events into the callbacks that game code passed in. SetUp puts stored limits in force,
 * fills missing ids, starts the SDK and begins the start-up wait for an app-open ad; the SDK's
 * answer then leads to OnSdkInitialized, which subscribes to the formats and loads them. Remote
 * limits may arrive later and replace those in force. The formats share lastTimeShowFull, which
 * spaces out interstitials, and isAdsLeaveApp_, which keeps a return from an ad from triggering
 * another one. Click counters and the stored ads-removed flag decide what may still be requested.
 */
#include "services/ads/AdManager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"
#include "services/ServiceLog.h"
#include "services/ServicesClock.h"
#include "services/ads/AdPrefsKeys.h"
#include "services/ads/AdSavedSettings.h"
#include "services/connectivity/MyAPIExtention.h"
#include "services/remoteconfig/RemoteConfigHelper.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "services/sdk/AdsConfig.h"

namespace API::Ads {

using Sdk::AdFormat;
using Sdk::AdInfo;
using Sdk::ErrorInfo;

namespace {
// Unscaled time keeps the interstitial spacing running while the game is paused with time scale 0.
double Now() {
    return ServicesClock::UnscaledNow();
}

std::string AdLine(std::string_view what, const std::string& unitId, const AdInfo& info) {
    std::string line(what);
    line += " " + unitId + " " + info.NetworkName + " " + info.AdFormat + " " + unitId;
    return line;
}
}  // namespace

void AdManager::Log(std::string_view text) const {
    ServiceLog(showLog, "[Ad Manager] ", kAdLogColor, text);
}

double AdManager::RetryDelayFull(int failures) {
    // The delay doubles with each failure and is held between 1 and 64 seconds: 1 failure gives 2,
    // 3 give 8, and 6 or more give 64.
    return std::pow(2.0, std::min(6, std::max(0, failures)));
}

// -- Start-up --------------------------------------------------------------------------------

void AdManager::SetUp() {
    Singleton::SetUp();
    listeners() +=
        RemoteConfig::RemoteConfigManager::OnFetchComplete.Subscribe([this] { OnFirebaseInitComplete(); });
    // Must come before WaitAOA below, which reads its time limit from the settings in force.
    if (auto stored = AdSavedSettings::Settings()) PutInForce(*stored, "stored");

    // The key and any unit id the scene leaves empty come from the ad settings file.
    if (auto config = engine::Resources::TryLoad<Sdk::AdsConfig>(Sdk::AdsConfig::kPath)) {
        // This is a reference, so the ids are filled in the manager's own settings, and InitAds,
        // called afterwards, sees them. Values set in the scene are kept.
        ApplovinConfigs& ids = AndroidConfigs.Applovin;
        if (ids.SdkKey.empty()) ids.SdkKey = config->sdkKey;
        if (ids.InterID.empty()) ids.InterID = config->interstitialId;
        if (ids.RewardedID.empty()) ids.RewardedID = config->rewardedId;
        if (ids.BannerID.empty()) ids.BannerID = config->bannerId;
        if (ids.AppOpenAdsID.empty()) ids.AppOpenAdsID = config->appOpenId;
    }
    InitAds();
    WaitAOA();
}

void AdManager::PutInForce(AdsRemoteSetting setting, std::string_view origin) {
    // The parameter is a copy, so clamping does not touch the caller's record. Each field that had
    // to be corrected is logged with its origin.
    const std::vector<std::string> clamped = setting.Clamp();
    for (const std::string& field : clamped)
        Log(engine::Format("{} limits: {} out of range, clamped", origin, field));
    RemoteSettings = setting;
}

void AdManager::InitAds() {
    const ApplovinConfigs& ids = AndroidConfigs.Applovin;
    Log("InitAds");
    Log("Show full id: " + ids.InterID);
    Log("RV id: " + ids.RewardedID);
    Log("Banner id: " + ids.BannerID);
    Log("AOA id: " + ids.AppOpenAdsID);
    // Counting from start-up means the first interstitial also has to wait for a full spacing.
    lastTimeShowFull = Now();
    // Without a key sdk_ stays null, the readiness queries answer false, and ShowFull still
    // completes its callers through the path without an ad.
    if (ids.SdkKey.empty()) return;

    sdk_ = Sdk::MediationSdk::Get();
    if (!sdk_) {
        engine::Log::Error("[Ad Manager] no mediation SDK is available; ads stay off in this run");
        return;
    }
    sdk_->SetSdkKey(ids.SdkKey);
    // The SDK may answer after this component is gone; the weak reference turns that late answer
    // into a no-op.
    engine::WeakRef<AdManager> self(this);
    sdk_->Initialize([self](const Sdk::SdkConfiguration&) {
        if (AdManager* manager = self.Get()) manager->OnSdkInitialized();
    });
}

void AdManager::OnSdkInitialized() {
    // The request methods use sdk_ without a null check, which holds here because InitAds stored
    // it before asking for initialization.
    RequestRewardBasedVideo();
    RequestFull();
    RequestApplovinBanner();
    if (RemoteSettings.IsBannerInStart && !IsHideBanner) Log("IsBannerInStart");
    RequestApplovinAppOpen();
    // Set before OnInitilized is raised, so a listener that calls ShowFull at once already finds
    // ads initialized.
    isAdsInited_ = true;
    Log("AdsInited");
    OnInitilized.Invoke();
}

// -- Remote limits ---------------------------------------------------------------------------

void AdManager::OnFirebaseInitComplete() {
    const std::string& key = AndroidConfigs.RemoteConfigKey;
    const std::string text = MyAPIExtention::CheckCorrect(RemoteConfig::RemoteConfigHelper::GetString(key));
    Log("Firebase init complete");
    Log("Key " + key + ": " + text);
    // No remote text means the last stored limits are applied again; if there are none, the
    // current ones stay.
    if (text.empty()) {
        if (auto stored = AdSavedSettings::Settings()) PutInForce(*stored, "stored");
    } else {
        std::string why;
        if (auto remote = AdsRemoteSetting::Parse(text, &why)) {
            PutInForce(*remote, "remote");
            // Saves the member rather than the parsed record, so the clamped values are what the
            // next start reads back.
            AdSavedSettings::SetSettings(RemoteSettings);
        } else {
            // A broken remote text keeps the limits in force; processing goes on.
            engine::Log::Error(
                "[Ad Manager] remote limits under \"{}\" are not readable ({}); the limits in force stay",
                key, why);
        }
    }
    // The spacing starts again here: with 30 seconds between ads, start-up at 2 and the fetch done
    // at 5, the earliest interstitial is at 35, not 32.
    lastTimeShowFull = Now();
    settingComplete_ = true;
}

// -- Queries ---------------------------------------------------------------------------------

bool AdManager::IsInterReady() const {
    return sdk_ && sdk_->IsReady(AdFormat::Interstitial, AndroidConfigs.Applovin.InterID);
}
bool AdManager::IsRewardedReady() const {
    return sdk_ && sdk_->IsReady(AdFormat::Rewarded, AndroidConfigs.Applovin.RewardedID);
}
bool AdManager::IsAppOpenReady() const {
    return sdk_ && sdk_->IsReady(AdFormat::AppOpen, AndroidConfigs.Applovin.AppOpenAdsID);
}

bool AdManager::CanRequestFull() const {
    // The limit is exclusive: with MaxClickFull at 3, requests are allowed after two clicks and
    // refused after the third.
    return numClickFull < RemoteSettings.MaxClickFull && !AdSavedSettings::IsRemovedAds();
}

bool AdManager::CanShowFull() {
    // The spacing check comes last because it writes a log line; it is skipped while ads are off
    // or not initialized.
    return !IsCheating && isAdsInited_ && CheckTimeBetweenShowFull();
}

bool AdManager::CanRequestVideo() const {
    // The ads-removed flag is not consulted: rewarded videos remain available after RemoveAds.
    return numClickReward < RemoteSettings.MaxClickVideo;
}

bool AdManager::CheckTimeBetweenShowFull() {
    const double now = Now();
    // Clamped at zero for the log only; the decision below uses the unclamped difference.
    const double remaining = std::max(lastTimeShowFull + RemoteSettings.TimeBetweenShowFull - now, 0.0);
    Log(engine::Format("Show full available in {} ", remaining));
    // The small tolerance keeps rounding in the subtraction from refusing an ad at exactly the
    // spacing.
    return now - lastTimeShowFull >= RemoteSettings.TimeBetweenShowFull - 1e-6;
}

void AdManager::ResetTimeShowFull() {
    lastTimeShowFull = Now();
}

// -- Interstitial ----------------------------------------------------------------------------

void AdManager::ShowFull(const std::string& location, std::function<void()> callback) {
    // The callback is owed on every path. With an ad it waits in OnFullClosed until the ad is
    // hidden or fails to display; otherwise it runs on the next frame.
    if (isAdsInited_ && !IsCheating && !AdSavedSettings::IsRemovedAds()) {
        const bool ready = IsInterReady();
        // Raised even when no ad is ready, so listeners can count attempts as well as shows.
        OnCallShowAds.Invoke(kInterstitial, location, ready);
        if (CanShowFull() && ready) {
            // A completion still waiting for an earlier ad keeps its promise: it runs next frame.
            if (OnFullClosed) StartCoroutine(CompleteMethodfull(std::exchange(OnFullClosed, {})));
            // Stored before Show is called, so an event raised during that call already finds it.
            OnFullClosed = std::move(callback);
            // Marks that the app is about to lose focus to an ad; OnApplicationPause uses the mark
            // to skip one app-open ad.
            isAdsLeaveApp_ = true;
            lastTimeShowFull = Now();
            Log("Show inter: " + AndroidConfigs.Applovin.InterID);
            sdk_->Show(AdFormat::Interstitial, AndroidConfigs.Applovin.InterID, location);
            return;
        }
    }
    // No ad: this call's own callback runs one frame later, so two calls in one frame both
    // complete.
    StartCoroutine(CompleteMethodfull(std::move(callback)));
}

engine::Routine AdManager::CompleteMethodfull(std::function<void()> own) {
    co_await engine::NextFrame();
    // A caller passes either its own callback or an empty one, which means the stored one.
    // Exchanging empties OnFullClosed before the call, so the callback can start another
    // interstitial without its new completion being lost.
    std::function<void()> callback = own ? std::move(own) : std::exchange(OnFullClosed, {});
    if (callback) callback();
}

void AdManager::LoadFull() {
    if (sdk_) sdk_->Load(AdFormat::Interstitial, AndroidConfigs.Applovin.InterID);
}

engine::Routine AdManager::WaitLoadFull(double seconds) {
    // Waits in game time, so a retry does not advance while the time scale is 0.
    co_await engine::WaitForSeconds(seconds);
    LoadFull();
}

void AdManager::RequestFull() {
    if (!CanRequestFull() || IsInterReady()) return;
    // The handlers are attached once however often this is called; a second set would count each
    // click and each show twice.
    if (!fullSubscribed_) {
        fullSubscribed_ = true;
        Sdk::AdFormatEvents& events = sdk_->Events(AdFormat::Interstitial);
        listeners() += events.OnLoaded.Subscribe([this](const std::string& unit, const AdInfo& info) {
            // A successful load resets the backoff, so the next failure waits 2 seconds again.
            curRetryFull = 0;
            Log(AdLine("AdLoaded", unit, info));
        });
        listeners() += events.OnLoadFailed.Subscribe([this](const std::string&, const ErrorInfo&) {
            Log("Interstitial AppLovin load failed");
            // Counted before the delay is computed, so consecutive failures wait 2, 4, 8 and so on
            // up to 64 seconds.
            curRetryFull += 1;
            StartCoroutine(WaitLoadFull(RetryDelayFull(curRetryFull)));
        });
        listeners() += events.OnDisplayed.Subscribe([this](const std::string& unit, const AdInfo& info) {
            lastTimeShowFull = Now();
            OnInterShowed.Invoke();
            OnShowAdsSucess.Invoke(kInterstitial, info.Placement);
            Log(AdLine("AdDisplayed", unit, info));
        });
        listeners() += events.OnClicked.Subscribe([this](const std::string&, const AdInfo& info) {
            OnClickAds.Invoke(kInterstitial, info.Placement);
            isAdsLeaveApp_ = true;
            numClickFull += 1;
        });
        listeners() += events.OnHidden.Subscribe([this](const std::string&, const AdInfo&) {
            // The spacing is measured from the closing of the ad, not from its opening, so time
            // spent watching does not count towards it.
            lastTimeShowFull = Now();
            LoadFull();
            // The empty argument makes the routine take the callback that ShowFull stored.
            StartCoroutine(CompleteMethodfull({}));
            if (AdSavedSettings::NumInterShowed() < AdPrefsKeys::kMaxShowCount)
                AdSavedSettings::SetNumInterShowed(AdSavedSettings::NumInterShowed() + 1);
        });
        listeners() += events.OnDisplayFailed.Subscribe(
            [this](const std::string&, const ErrorInfo& error, const AdInfo&) {
                engine::Log::Error("{}", error.Message);
                // A failed display still loads a replacement and completes the caller, so game
                // flow waiting on the ad goes on.
                LoadFull();
                StartCoroutine(CompleteMethodfull({}));
            });
        listeners() += events.OnRevenuePaid.Subscribe(
            [](const std::string&, const AdInfo& info) { OnApplovinAdsRevenuePaid.Invoke(info); });
    }
    LoadFull();
}

// -- Rewarded --------------------------------------------------------------------------------

void AdManager::ShowRewardedVideo(const std::string& location, std::function<void(bool)> callback) {
    OnCompleteMethod = callback;
    // True means the caller is still owed an answer. The first handler to settle the outcome
    // clears it, so later events for the same ad do not answer again.
    triggerCompleteMethod = true;
    const bool ready = IsRewardedReady();
    OnCallShowAds.Invoke(kRewarded, location, ready);
    if (IsCheating) {
        OnCompleteMethod = {};
        triggerCompleteMethod = false;
        // Local state is cleared first, so the callback may itself ask for another video.
        if (callback) callback(true);
        return;
    }
    if (ready) {
        isAdsLeaveApp_ = true;
        Log("Show vd: " + AndroidConfigs.Applovin.RewardedID);
        sdk_->Show(AdFormat::Rewarded, AndroidConfigs.Applovin.RewardedID, location);
        return;
    }
    // Nothing to show now: a load is started for the next attempt, and the caller hears false
    // within this call, not a frame later.
    LoadRewarded();
    OnCompleteMethod = {};
    triggerCompleteMethod = false;
    if (callback) callback(false);
}

engine::Routine AdManager::CompleteMethodRewardedVideo(bool value) {
    lastTimeShowFull = Now();
    co_await engine::NextFrame();
    // The stored callback is taken out before it runs, so one that requests a new video does not
    // have its new callback wiped.
    std::function<void(bool)> callback = std::exchange(OnCompleteMethod, {});
    if (callback) callback(value);
}

void AdManager::LoadRewarded() {
    if (sdk_) sdk_->Load(AdFormat::Rewarded, AndroidConfigs.Applovin.RewardedID);
}

void AdManager::RequestRewardBasedVideo() {
    if (numClickReward >= RemoteSettings.MaxClickVideo || IsRewardedReady()) return;
    if (!rewardedSubscribed_) {
        rewardedSubscribed_ = true;
        Sdk::AdFormatEvents& events = sdk_->Events(AdFormat::Rewarded);
        listeners() += events.OnLoaded.Subscribe(
            [this](const std::string&, const AdInfo&) { currentRetryRewardedVideo = 0; });
        // Retries follow at once, without a delay, until maxRetryCount failures in a row; a
        // successful load resets the count.
        listeners() += events.OnLoadFailed.Subscribe([this](const std::string&, const ErrorInfo& error) {
            Log("Rewarded ad failed to load with error code: " + error.CodeName);
            if (currentRetryRewardedVideo < maxRetryCount) {
                currentRetryRewardedVideo += 1;
                LoadRewarded();
            }
        });
        listeners() += events.OnDisplayed.Subscribe([this](const std::string&, const AdInfo& info) {
            OnVideoShowed.Invoke();
            OnShowAdsSucess.Invoke(kRewarded, info.Placement);
            lastTimeShowFull = Now();
        });
        listeners() += events.OnRewardReceived.Subscribe([this](const std::string&, const AdInfo&) {
            // Clearing the flag here is what keeps OnHidden from reporting false after the reward
            // was granted.
            triggerCompleteMethod = false;
            LoadRewarded();
            StartCoroutine(CompleteMethodRewardedVideo(true));
            if (AdSavedSettings::NumRewardShowed() < AdPrefsKeys::kMaxShowCount)
                AdSavedSettings::SetNumRewardShowed(AdSavedSettings::NumRewardShowed() + 1);
        });
        listeners() += events.OnHidden.Subscribe([this](const std::string&, const AdInfo&) {
            lastTimeShowFull = Now();
            LoadRewarded();
            // Still set at this point means the video closed with no reward, so the caller is told
            // false.
            if (triggerCompleteMethod) {
                triggerCompleteMethod = false;
                StartCoroutine(CompleteMethodRewardedVideo(false));
            }
        });
        listeners() += events.OnClicked.Subscribe([this](const std::string&, const AdInfo& info) {
            OnClickAds.Invoke(kRewarded, info.Placement);
            isAdsLeaveApp_ = true;
            numClickReward += 1;
        });
        listeners() += events.OnDisplayFailed.Subscribe(
            [this](const std::string&, const ErrorInfo& error, const AdInfo&) {
                Log("Rewarded ad failed to display with error code: " + error.CodeName);
                LoadRewarded();
                // The caller is told: no reward, one frame later.
                if (triggerCompleteMethod) {
                    triggerCompleteMethod = false;
                    StartCoroutine(CompleteMethodRewardedVideo(false));
                }
            });
        listeners() += events.OnRevenuePaid.Subscribe(
            [](const std::string&, const AdInfo& info) { OnApplovinAdsRevenuePaid.Invoke(info); });
    }
    LoadRewarded();
}

void AdManager::RemoveAds() {
    // The flag is stored, and interstitials, banners and app-open ads check it; the banner already
    // on screen has to be hidden separately.
    AdSavedSettings::SetIsRemovedAds(true);
    HideBanner();
}

// -- Banner ----------------------------------------------------------------------------------

void AdManager::RequestApplovinBanner() {
    if (AdSavedSettings::IsRemovedAds()) {
        Log("RequestCan'tShow");
        return;
    }
    if (numClickBanner >= RemoteSettings.MaxClickBanner) {
        Log("RequestCan'tRequest");
        return;
    }
    const ApplovinConfigs& ids = AndroidConfigs.Applovin;
    // The subscriptions have no once-only guard as the other formats' do, so this belongs in the
    // single initialization path.
    Sdk::AdFormatEvents& events = sdk_->Events(AdFormat::Banner);
    listeners() += events.OnLoaded.Subscribe([](const std::string&, const AdInfo&) {});
    listeners() += events.OnLoadFailed.Subscribe(
        [this](const std::string&, const ErrorInfo&) { Log("FailLoadBanner"); });
    listeners() += events.OnClicked.Subscribe([this](const std::string&, const AdInfo&) {
        isAdsLeaveApp_ = true;
        numClickBanner += 1;
        // Equality makes the hide happen on the one click that reaches the limit: with a limit of
        // 5, the fifth click. ShowBanner refuses from then on.
        if (numClickBanner == RemoteSettings.MaxClickBanner) HideBanner();
    });
    listeners() += events.OnRevenuePaid.Subscribe(
        [](const std::string&, const AdInfo& info) { OnApplovinAdsRevenuePaid.Invoke(info); });
    // The banner is created first because the colour call refers to it by its id. NoColor becomes
    // white with zero alpha, which is fully transparent.
    sdk_->CreateBanner(ids.BannerID, ids.BannerPosition);
    sdk_->SetBannerBackgroundColor(ids.BannerID, ids.BannerColor == BannerColor::Black
                                                     ? engine::Color(0, 0, 0, 1)
                                                     : engine::Color(1, 1, 1, 0));
}

void AdManager::ShowBanner() {
    if (IsCheating) return;
    if (!AdSavedSettings::IsRemovedAds() && RemoteSettings.IsShowBanner) {
        if (numClickBanner >= RemoteSettings.MaxClickBanner) {
            Log("Can't Request Banner");
            return;
        }
        Log("ShowBanner: " + AndroidConfigs.Applovin.BannerID);
        if (sdk_) sdk_->ShowBanner(AndroidConfigs.Applovin.BannerID);
        return;
    }
    Log("Can't Show Banner");
}

void AdManager::HideBanner() {
    Log("Hide banner");
    // Before initialization there is no banner to hide, so only the wish is recorded.
    if (isAdsInited_ && sdk_)
        sdk_->HideBanner(AndroidConfigs.Applovin.BannerID);
    else
        IsHideBanner = true;
}

// -- App-open --------------------------------------------------------------------------------

void AdManager::WaitAOA() {
    timeFirstLoadAOA = ServicesClock::GameNow();
    StartCoroutine(IEWaitAOA(RemoteSettings.MaxTimeLoadAOAInStart));
}

engine::Routine AdManager::IEWaitAOA(double seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    // The time-out and the first load compete for firstShowAOACalled, and whichever sets it first
    // wins. With a limit of 5 seconds, an ad loaded at 3 may show, while one loaded at 6 finds the
    // flag taken.
    if (firstShowAOACalled) co_return;
    Log("Cant show AOA. Time Over!");
    isAOAShowed_ = true;
    firstShowAOACalled = true;
}

void AdManager::LoadAppOpen() {
    if (sdk_) sdk_->Load(AdFormat::AppOpen, AndroidConfigs.Applovin.AppOpenAdsID);
}

void AdManager::RequestApplovinAppOpen() {
    Sdk::AdFormatEvents& events = sdk_->Events(AdFormat::AppOpen);
    // Each load lands here, including reloads after an ad is hidden, but firstShowAOACalled lets
    // only the first one go on to show.
    listeners() +=
        events.OnLoaded.Subscribe([this](const std::string&, const AdInfo&) { CheckShowFirstAOA(); });
    listeners() += events.OnDisplayed.Subscribe(
        [](const std::string&, const AdInfo& info) { OnShowAdsSucess.Invoke(kAppOpen, info.Placement); });
    listeners() += events.OnClicked.Subscribe([this](const std::string&, const AdInfo& info) {
        OnClickAds.Invoke(kAppOpen, info.Placement);
        // A click takes the player out of the game; coming back from it is no reason for
        // another app-open ad.
        isAdsLeaveApp_ = true;
    });
    listeners() += events.OnLoadFailed.Subscribe([this](const std::string&, const ErrorInfo& error) {
        Log(engine::Format("LoadAOAFailed: {} {} - {}", error.Code, error.AdLoadFailureInfo,
                           error.CodeName + ": " + error.Message));
        LoadAppOpen();
    });
    listeners() +=
        events.OnDisplayFailed.Subscribe([this](const std::string&, const ErrorInfo&, const AdInfo&) {
            Log("ShowAOAFailed");
            LoadAppOpen();
        });
    listeners() += events.OnHidden.Subscribe([this](const std::string&, const AdInfo&) {
        LoadAppOpen();
        isAOAShowed_ = true;
        Log("AOA Hidden");
    });
    listeners() += events.OnRevenuePaid.Subscribe(
        [](const std::string&, const AdInfo& info) { OnApplovinAdsRevenuePaid.Invoke(info); });
    LoadAppOpen();
}

void AdManager::CheckShowFirstAOA() {
    const double now = ServicesClock::GameNow();
    Log(engine::Format("Check show AOA: Total time Load: {}. Max time load: {}", now - timeFirstLoadAOA,
                       RemoteSettings.MaxTimeLoadAOAInStart));
    if (firstShowAOACalled) return;
    firstShowAOACalled = true;
    if (now > timeFirstLoadAOA + RemoteSettings.MaxTimeLoadAOAInStart) {
        Log("Skip AOA");
        return;
    }
    // When the setting is on, the first run to get this far stores a mark and shows nothing; later
    // runs find the mark and show the ad.
    if (!RemoteSettings.SkipAOAInFirstTimeLogin || AdSavedSettings::IsSkippedAOA()) {
        ShowAppOpen("first_open");
        return;
    }
    AdSavedSettings::SetIsSkippedAOA(true);
}

void AdManager::ShowAppOpen(const std::string& location) {
    Log("Show AOA: " + location);
    if (IsCheating || AdSavedSettings::IsRemovedAds() || !RemoteSettings.IsShowAOA) {
        Log("Cant show aoa (Cheating/RemoveAds/RemoteSettings).");
        isAOAShowed_ = true;
        return;
    }
    const bool ready = IsAppOpenReady();
    // Reported before the readiness check, so attempts without an ad reach listeners too.
    OnCallShowAds.Invoke(kAppOpen, location, ready);
    if (!ready) return;
    sdk_->Show(AdFormat::AppOpen, AndroidConfigs.Applovin.AppOpenAdsID, location);
    isAdsLeaveApp_ = true;
}

void AdManager::OnApplicationPause(bool pause) {
    // Runs for both leaving and returning; only a return with pause false can get past the checks
    // below.
    if (!RemoteSettings.IsRefocusShowAds) return;
    const OrvikExtension::DateTime now = ServicesClock::WallNow();
    // Ticks are divided down to seconds. The wall clock is needed because the last time is stored
    // and may come from an earlier run.
    const double elapsed = static_cast<double>(now.Ticks() - AdSavedSettings::LastTimeRefocusShow().Ticks()) /
                           OrvikExtension::DateTime::kTicksPerSecond;
    if (elapsed < RemoteSettings.TimeBetweenRefocusShow || pause) return;
    // The mark is used up by one return, so coming back from an ad or a click shows nothing and
    // the next return is judged normally.
    if (isAdsLeaveApp_) {
        isAdsLeaveApp_ = false;
        return;
    }
    ShowAppOpen("app_unpause");
    // The attempt is recorded whether or not an ad was ready, so the next one waits for the full
    // interval again.
    AdSavedSettings::SetLastTimeRefocusShow(now);
}

}  // namespace API::Ads
