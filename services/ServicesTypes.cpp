/*
 * Describes the services' enums, records and components to the component registry, pairing each
 * text name with a member and, for some, a short hint. RegisterServicesTypes is the entry point
 * and passes one registry through four helpers, for ads, remote configuration, analytics and
 * screens. Within the ads group, enums and nested records come before the types that hold them.
 * Only members named in a Field call are described here, so a new setting needs its own line.
 */
#include "services/ServicesTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "services/ServicesPreview.h"
#include "services/ads/AdManager.h"
#include "services/analytics/AdjustLogger.h"
#include "services/analytics/FirebaseLogger.h"
#include "services/connectivity/NoInternetGUI.h"
#include "services/loading/LoadingGUI.h"
#include "services/remoteconfig/ApiRemoteData.h"
#include "services/remoteconfig/AppRemoteDatas.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "services/sdk/AdsConfig.h"
#include "services/sdk/JournalServices.h"
#include "services/sdk/LocalAdScreen.h"
#include "services/sdk/WebRemoteConfigService.h"
#include "toolkit/GUI/BaseGUI.h"

namespace API {

namespace {

// Works from the inside out: enums, then ApplovinConfigs, then AdManagerConfig, which contains it,
// then AdManager, which contains that. Keep this order when adding a nested record.
void RegisterAds(engine::ComponentRegistry& r) {
    using namespace Ads;
    // The text on the left is the name a value goes by in data, so renaming one also means
    // changing the content that uses it.
    r.RegisterEnum<Sdk::BannerPosition>("BannerPosition", {{"TopCenter", Sdk::BannerPosition::TopCenter},
                                                           {"BottomCenter", Sdk::BannerPosition::BottomCenter}});
    r.RegisterEnum<BannerColor>("BannerColor", {{"Black", BannerColor::Black}, {"NoColor", BannerColor::NoColor}});
    // SdkKey is also a member of this record but is not described here; AdManager::SetUp fills it
    // from AdsConfig when it is empty. The four unit ids follow the same rule, so a scene value
    // wins over the settings file.
    r.RegisterStruct<ApplovinConfigs>("ApplovinConfigs")
        .Field("AppOpenAdsID", &ApplovinConfigs::AppOpenAdsID, "app-open unit id (empty: from config/ads)")
        .Field("InterID", &ApplovinConfigs::InterID, "interstitial unit id (empty: from config/ads)")
        .Field("BannerID", &ApplovinConfigs::BannerID, "banner unit id (empty: from config/ads)")
        .Field("RewardedID", &ApplovinConfigs::RewardedID, "rewarded unit id (empty: from config/ads)")
        .Field("BannerPosition", &ApplovinConfigs::BannerPosition)
        .Field("BannerColor", &ApplovinConfigs::BannerColor);
    // RemoteConfigKey names the text that AdManager looks up once remote configuration has been
    // fetched; Applovin nests the record registered above.
    r.RegisterStruct<AdManagerConfig>("AdManagerConfig")
        .Field("RemoteConfigKey", &AdManagerConfig::RemoteConfigKey, "remote key of the ad limits' JSON")
        .Field("Applovin", &AdManagerConfig::Applovin);
    // These are the limits AdManager works with. The click limits are compared with counters that
    // grow on each click, and a format stops being requested once its counter reaches the limit:
    // with MaxClickVideo at 3, the third click is the last one counted below the ban.
    r.RegisterStruct<AdsRemoteSetting>("AdsRemoteSetting")
        .Field("IsShowBanner", &AdsRemoteSetting::IsShowBanner)
        .Field("IsBannerInStart", &AdsRemoteSetting::IsBannerInStart)
        .Field("MaxClickBanner", &AdsRemoteSetting::MaxClickBanner, "banner clicks before it is hidden for the run")
        .Field("TimeBetweenShowFull", &AdsRemoteSetting::TimeBetweenShowFull, "seconds between interstitials")
        .Field("MaxClickFull", &AdsRemoteSetting::MaxClickFull)
        .Field("MaxClickVideo", &AdsRemoteSetting::MaxClickVideo)
        .Field("IsShowAOA", &AdsRemoteSetting::IsShowAOA)
        .Field("MaxTimeLoadAOAInStart", &AdsRemoteSetting::MaxTimeLoadAOAInStart, "seconds")
        .Field("TimeBetweenRefocusShow", &AdsRemoteSetting::TimeBetweenRefocusShow, "seconds")
        .Field("IsRefocusShowAds", &AdsRemoteSetting::IsRefocusShowAds)
        .Field("SkipAOAInFirstTimeLogin", &AdsRemoteSetting::SkipAOAInFirstTimeLogin);
    // RemoteSettings holds only starting values: AdManager::PutInForce replaces the whole record,
    // not single fields, when stored or remote limits arrive.
    r.Register<AdManager>("AdManager")
        .Field("IsCheating", &AdManager::IsCheating, "development switch: no ads, rewards at once")
        .Field("showLog", &AdManager::showLog)
        .Field("AndroidConfigs", &AdManager::AndroidConfigs)
        .Field("RemoteSettings", &AdManager::RemoteSettings, "limits before the stored and remote ones")
        .Field("IsHideBanner", &AdManager::IsHideBanner);

    // One such record is used for each of the four formats in AdsConfig below. As ecpm is a price
    // per thousand, a value of 5 stands for 0.005 dollars per impression.
    r.RegisterStruct<Sdk::AdFormatSettings>("AdFormatSettings")
        .Field("fillRate", &Sdk::AdFormatSettings::fillRate, "share of loads that deliver, 0..1")
        .Field("loadLatency", &Sdk::AdFormatSettings::loadLatency, "real seconds from load to answer")
        .Field("ecpm", &Sdk::AdFormatSettings::ecpm, "US dollars per thousand impressions");
    // The ids here are fallbacks that AdManager::SetUp copies into ApplovinConfigs where the scene
    // leaves them empty. Without a key from here or the scene, the ad SDK is not started at all.
    r.Register<Sdk::AdsConfig>("AdsConfig")
        .Field("sdkKey", &Sdk::AdsConfig::sdkKey, "mediation key; never logged")
        .Field("interstitialId", &Sdk::AdsConfig::interstitialId)
        .Field("rewardedId", &Sdk::AdsConfig::rewardedId)
        .Field("bannerId", &Sdk::AdsConfig::bannerId)
        .Field("appOpenId", &Sdk::AdsConfig::appOpenId)
        .Field("countryCode", &Sdk::AdsConfig::countryCode)
        .Field("advertiserUrl", &Sdk::AdsConfig::advertiserUrl, "opened by \"learn more\"")
        .Field("networkName", &Sdk::AdsConfig::networkName)
        .Field("interstitialCloseDelay", &Sdk::AdsConfig::interstitialCloseDelay, "seconds before close shows")
        .Field("rewardedDuration", &Sdk::AdsConfig::rewardedDuration, "seconds to watch for the reward")
        .Field("interstitial", &Sdk::AdsConfig::interstitial)
        .Field("rewarded", &Sdk::AdsConfig::rewarded)
        .Field("banner", &Sdk::AdsConfig::banner)
        .Field("appOpen", &Sdk::AdsConfig::appOpen)
        .Field("seed", &Sdk::AdsConfig::seed, "seed of the fill draws; 0: a new one every run");
}

// Registers the manager that fetches the values, the two components that hold values for the app,
// and the settings of the fetch itself.
void RegisterRemoteConfig(engine::ComponentRegistry& r) {
    using namespace RemoteConfig;
    // AdManager subscribes to this manager's OnFetchComplete and takes its remote limits from
    // there.
    r.Register<RemoteConfigManager>("RemoteConfigManager")
        .Field("showLog", &RemoteConfigManager::showLog)
        .Field("autoInit", &RemoteConfigManager::autoInit, "run Init when the component starts");
    // The two delays are separate settings, both in seconds: a base value and an increase.
    r.Register<AppRemoteDatas>("AppRemoteDatas")
        .Field("UseRate", &AppRemoteDatas::UseRate)
        .Field("TimeDelayShowFlyVehicle", &AppRemoteDatas::TimeDelayShowFlyVehicle, "seconds")
        .Field("TimeDelayShowFlyVehicleIncrease", &AppRemoteDatas::TimeDelayShowFlyVehicleIncrease, "seconds");
    // UseRate appears here as well as in AppRemoteDatas; they are members of two separate classes,
    // so setting one does not set the other.
    r.Register<ApiRemoteData>("ApiRemoteData")
        .Field("remoteManager", &ApiRemoteData::remoteManager, "the RemoteConfigManager to bind to")
        .Field("UseRate", &ApiRemoteData::UseRate);
    // The endpoint accepts either a web address or a content file, which lets a scene run on local
    // values.
    r.Register<Sdk::RemoteConfigSettings>("RemoteConfigSettings")
        .Field("endpoint", &Sdk::RemoteConfigSettings::endpoint, "URL, or a file inside the content folder")
        .Field("timeoutSeconds", &Sdk::RemoteConfigSettings::timeoutSeconds, "seconds");
}

// Registers the two event loggers first and then the upload settings for analytics and
// attribution.
void RegisterAnalytics(engine::ComponentRegistry& r) {
    using namespace LogEvent;
    // engagementTimes is expected in ascending order and is in minutes, unlike holdTimeout next to
    // it, which is in real seconds.
    r.Register<FirebaseLogger>("FirebaseLogger")
        .Field("showLog", &FirebaseLogger::showLog)
        .Field("engagementTimes", &FirebaseLogger::engagementTimes, "minutes, ascending")
        .Field("maxHeldEvents", &FirebaseLogger::maxHeldEvents, "most events held before remote configuration")
        .Field("holdTimeout", &FirebaseLogger::holdTimeout, "real seconds before held events go out anyway");
    // An empty token here means the one in AttributionConfig, registered below as appToken, is
    // used.
    r.Register<AdjustLogger>("AdjustLogger")
        .Field("AdjustAppToken", &AdjustLogger::AdjustAppToken, "empty: from config/attribution; never logged");
    // The batch size and the interval are independent settings: one counts events, the other real
    // seconds.
    r.Register<Sdk::AnalyticsConfig>("AnalyticsConfig")
        .Field("uploadUrl", &Sdk::AnalyticsConfig::uploadUrl, "empty: events stay in the journal")
        .Field("batchSize", &Sdk::AnalyticsConfig::batchSize, "events per upload")
        .Field("uploadInterval", &Sdk::AnalyticsConfig::uploadInterval, "real seconds between uploads");
    // Has the same upload fields as AnalyticsConfig plus the token, so attribution can have its
    // own address and pace.
    r.Register<Sdk::AttributionConfig>("AttributionConfig")
        .Field("appToken", &Sdk::AttributionConfig::appToken, "never logged")
        .Field("uploadUrl", &Sdk::AttributionConfig::uploadUrl)
        .Field("batchSize", &Sdk::AttributionConfig::batchSize)
        .Field("uploadInterval", &Sdk::AttributionConfig::uploadInterval, "real seconds");
}

// Registers the screens, which name the toolkit's BaseGUI as their base type, and two plain
// components without that base.
void RegisterScreens(engine::ComponentRegistry& r) {
    // waitFirebase makes loading depend on remote configuration as well; endLoadTime covers only
    // the last part of the bar.
    r.Register<LoadingGUI, OrvikExtension::GUI::BaseGUI>("LoadingGUI")
        .Field("loadImage", &LoadingGUI::loadImage, "the filled progress bar")
        .Field("endLoadTime", &LoadingGUI::endLoadTime, "seconds of the final fill")
        .Field("waitFirebase", &LoadingGUI::waitFirebase, "also wait for remote configuration");
    // ServicesPreview looks this screen up and closes it when a start-up ad is still presenting.
    // Its countdown lengths are not here but in AdsConfig, as interstitialCloseDelay and
    // rewardedDuration.
    r.Register<Sdk::LocalAdScreen, OrvikExtension::GUI::BaseGUI>("LocalAdScreen")
        .Field("title", &Sdk::LocalAdScreen::title)
        .Field("status", &Sdk::LocalAdScreen::status, "countdown or reward line")
        .Field("art", &Sdk::LocalAdScreen::art, "the advertised game's picture")
        .Field("progress", &Sdk::LocalAdScreen::progress, "filled bar of the countdown")
        .Field("closeButton", &Sdk::LocalAdScreen::closeButton)
        .Field("learnMoreButton", &Sdk::LocalAdScreen::learnMoreButton)
        .Field("autoClose", &Sdk::LocalAdScreen::autoClose, "close by itself once allowed");
    // The banner has its own screen type, with no title, countdown or close button among its
    // fields.
    r.Register<Sdk::LocalBannerScreen, OrvikExtension::GUI::BaseGUI>("LocalBannerScreen")
        .Field("background", &Sdk::LocalBannerScreen::background)
        .Field("learnMoreButton", &Sdk::LocalBannerScreen::learnMoreButton);
    // The ad text is compared literally in IEShowAd, and the environment variable overrides it, so
    // a scene value may seem to have no effect while that variable is set.
    r.Register<ServicesPreview>("ServicesPreview")
        .Field("background", &ServicesPreview::background, "screens opened by name after loading")
        .Field("ad", &ServicesPreview::ad, "interstitial, rewarded, banner or empty")
        .Field("adDelay", &ServicesPreview::adDelay, "real seconds after loading");
    // The two times use different clocks or limits: timeDelay counts game seconds, so it stands
    // still at time scale 0, while probeTimeout bounds the probe.
    r.Register<NoInternetGUI>("NoInternetGUI")
        .Field("popup", &NoInternetGUI::popup)
        .Field("timeDelay", &NoInternetGUI::timeDelay, "game seconds")
        .Field("checkAddress", &NoInternetGUI::checkAddress, "page probed")
        .Field("probeTimeout", &NoInternetGUI::probeTimeout, "seconds");
}

}  // namespace

// Needs the toolkit's types in the registry first, since the screens name its BaseGUI as their
// base.
void RegisterServicesTypes() {
    auto& registry = engine::ComponentRegistry::Get();
    RegisterAds(registry);
    RegisterRemoteConfig(registry);
    RegisterAnalytics(registry);
    RegisterScreens(registry);
}

}  // namespace API
