#pragma once
// The only component that talks to the ad-mediation SDK (API::Sdk::IMediationSdk). It handles
// the interstitial ("full", ad type "interstitial"), the rewarded video ("rewarded"), one banner
// and the app-open ad ("aoa"), under the limits of AdsRemoteSetting that arrive through remote
// configuration and are kept in the settings store.
//
// The game calls:
//   AdManager::Ins()->ShowFull("replay_Stage", [] { ... });        // runs once, in every case
//   AdManager::Ins()->ShowRewardedVideo("revive_12", [](bool ok) { ... });
// ShowFull's callback runs one frame after the ad closes or fails to display, or one frame after
// the call when no ad is shown. Two calls in the same frame each get their own callback, once.
// ShowRewardedVideo's callback gets true when the reward was granted (once, one frame after the
// reward), false when the ad closed early or failed to display (one frame later), or false at
// once, inside the call, when no ad is ready; in development mode (IsCheating) true at once.
//
// The banner is shown by the loading screen when it closes (ShowBanner); the app-open ad at
// start-up (while the loading screen waits, IsAOAShowed) and on return to the foreground.
// Every line of the log starts with "[Ad Manager] " in magenta; the SDK key is never written.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "services/ads/AdManagerConfig.h"
#include "services/ads/AdsRemoteSetting.h"
#include "services/sdk/IMediationSdk.h"
#include "toolkit/Common/Singleton.h"

namespace API::Ads {

class AdManager : public OrvikExtension::Singleton<AdManager> {
public:
    // -- Settings (set in the scene) ---------------------------------------------------------
    /// Development switch: no interstitial, banner or app-open ad; rewarded requests succeed at
    /// once.
    bool IsCheating = false;
    /// Write the manager's log lines.
    bool showLog = true;
    /// Remote key and mediation ids; empty ids and the SDK key come from content/config/ads.json.
    AdManagerConfig AndroidConfigs;
    /// The limits in force: replaced at start by the stored copy and later by the remote one.
    AdsRemoteSetting RemoteSettings;
    /// Set when a banner hide is asked for before the SDK is initialised.
    bool IsHideBanner = false;

    // -- Static events -----------------------------------------------------------------------
    static inline engine::Event<> OnInterShowed;
    static inline engine::Event<> OnVideoShowed;
    /// The SDK is initialised and every format has been requested.
    static inline engine::Event<> OnInitilized;
    /// A show was asked for: ad type, placement, whether an ad was ready.
    static inline engine::Event<const std::string&, const std::string&, bool> OnCallShowAds;
    /// An ad was displayed: ad type, placement.
    static inline engine::Event<const std::string&, const std::string&> OnShowAdsSucess;
    /// An ad was clicked: ad type, placement.
    static inline engine::Event<const std::string&, const std::string&> OnClickAds;
    /// A paid impression of any format.
    static inline engine::Event<const Sdk::AdInfo&> OnApplovinAdsRevenuePaid;

    static constexpr const char* kInterstitial = "interstitial";
    static constexpr const char* kRewarded = "rewarded";
    static constexpr const char* kAppOpen = "aoa";

    // -- Operations --------------------------------------------------------------------------
    void ShowFull(const std::string& location, std::function<void()> callback);
    void ShowRewardedVideo(const std::string& location, std::function<void(bool)> callback);
    /// Stores "IsRemovedAds" and hides the banner.
    void RemoveAds();
    bool IsInterReady() const;
    bool IsRewardedReady() const;
    bool IsAppOpenReady() const;
    bool CanRequestFull() const;
    bool CanShowFull();
    bool CanRequestVideo() const;
    /// Logs the remaining wait, then whether the spacing of interstitials has passed.
    bool CheckTimeBetweenShowFull();
    void ResetTimeShowFull();
    const AdManagerConfig& Configs() const { return AndroidConfigs; }

    void ShowBanner();
    void HideBanner();
    void ShowAppOpen(const std::string& location);

    // -- State -------------------------------------------------------------------------------
    bool SettingComplete() const { return settingComplete_; }
    bool IsAdsInited() const { return isAdsInited_; }
    bool IsAdsLeaveApp() const { return isAdsLeaveApp_; }
    /// The start-up app-open ad is settled (closed, refused or timed out).
    bool IsAOAShowed() const { return isAOAShowed_; }

    int curRetryFull = 0;
    double lastTimeShowFull = 0;
    int numClickFull = 0;
    std::function<void()> OnFullClosed;
    int numClickReward = 0;
    bool triggerCompleteMethod = false;
    int currentRetryRewardedVideo = 0;
    int maxRetryCount = 3;
    std::function<void(bool)> OnCompleteMethod;
    int numClickBanner = 0;
    double timeFirstLoadAOA = 0;
    bool firstShowAOACalled = false;

    /// Called by RemoteConfigManager after each processed fetch.
    void OnFirebaseInitComplete();
    void OnApplicationPause(bool pause) override;

    /// The interstitial's retry wait after `failures` consecutive load failures, seconds.
    static double RetryDelayFull(int failures);

protected:
    void SetUp() override;

private:
    void Log(std::string_view text) const;
    void PutInForce(AdsRemoteSetting setting, std::string_view origin);
    void InitAds();
    void OnSdkInitialized();
    void RequestRewardBasedVideo();
    void RequestFull();
    void RequestApplovinBanner();
    void RequestApplovinAppOpen();
    void WaitAOA();
    void CheckShowFirstAOA();
    void LoadFull();
    void LoadRewarded();
    void LoadAppOpen();

    engine::Routine CompleteMethodfull(std::function<void()> own);
    engine::Routine CompleteMethodRewardedVideo(bool value);
    engine::Routine WaitLoadFull(double seconds);
    engine::Routine IEWaitAOA(double seconds);

    Sdk::IMediationSdk* sdk_ = nullptr;
    bool settingComplete_ = false;
    bool isAdsInited_ = false;
    bool isAdsLeaveApp_ = false;
    bool isAOAShowed_ = false;
    bool rewardedSubscribed_ = false;
    bool fullSubscribed_ = false;
};

}  // namespace API::Ads
