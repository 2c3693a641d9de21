/*
 * Sends analytics events, holding them back until the remote configuration has been processed or
 * holdTimeout has passed. Events come from callers of LogEvent and from the ad manager's static
 * events, whose handlers turn them into named events with parameters. Before the release they
 * queue in held_ together with the callbacks of WaitForFirebaseInit; Release empties that queue in
 * order, and afterwards events go straight to Send. The change happens once, since released_ is
 * not reset here. Times are measured from timeOpen, which SetUp records.
 */
#include "services/analytics/FirebaseLogger.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "services/ServiceLog.h"
#include "services/ServicesClock.h"
#include "services/ads/AdManager.h"
#include "services/analytics/FirebaseAnaliticsExtension.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "engine/assets/Resources.h"
#include "services/sdk/IAnalyticsService.h"
#include "services/sdk/JournalServices.h"
#include "toolkit/Common/GameExtensions.h"
#include "toolkit/Datas/PlayerDatas.h"

namespace API::LogEvent {

using Ads::AdManager;

namespace {
std::vector<Sdk::EventParameter> ToService(const std::vector<Parameter>& params) {
    std::vector<Sdk::EventParameter> out;
    out.reserve(params.size());
    for (const Parameter& p : params) out.push_back({p.Name, p.Value});
    return out;
}
}  // namespace

void FirebaseLogger::EditorLog(std::string_view text) const {
    ServiceLog(showLog, "[FirebaseLogger] ", kFirebaseLogColor, text);
}

void FirebaseLogger::SetUp() {
    Singleton::SetUp();
    listeners() +=
        AdManager::OnCallShowAds.Subscribe([this](const std::string& type, const std::string& placement,
                                                  bool hasAds) { OnCallShowAds(type, placement, hasAds); });
    listeners() += AdManager::OnShowAdsSucess.Subscribe(
        [this](const std::string& type, const std::string& placement) { OnShowAdsSucess(type, placement); });
    listeners() += AdManager::OnClickAds.Subscribe(
        [this](const std::string& type, const std::string& placement) { OnClickAds(type, placement); });
    listeners() += AdManager::OnApplovinAdsRevenuePaid.Subscribe(
        [this](const Sdk::AdInfo& info) { OnAdsRevenuePaid(info); });
    listeners() += AdManager::OnInterShowed.Subscribe([this] { OnInterShowed(); });
    listeners() += AdManager::OnVideoShowed.Subscribe([this] { OnVideoShowed(); });
    // Starting point for both the hold timeout and the engagement minutes.
    timeOpen = ServicesClock::UnscaledNow();
}

void FirebaseLogger::Start() {
    // The journal sends its batches once an upload address is configured.
    if (auto* journal = dynamic_cast<Sdk::JournalAnalyticsService*>(&Sdk::AnalyticsService::Get()))
        if (auto config = engine::Resources::TryLoad<Sdk::AnalyticsConfig>(Sdk::AnalyticsConfig::kPath))
            journal->StartUploads(*config);
    // Goes through LogEvent like other events, so it is held if the release has not happened yet.
    if (OrvikExtension::GameExtensions::IsFirstSessionInDay)
        LogEvent("player_login", Parameter("day_login", OrvikExtension::PlayerDatas::DayLogin()));
}

// Checking here lets the timeout empty the queue even when no further event is logged.
void FirebaseLogger::Update() {
    if (!released_ && ShouldRelease()) Release();
    CheckEngagement();
}

// -- Holding and sending ---------------------------------------------------------------------

bool FirebaseLogger::ShouldRelease() const {
    // Without a remote configuration manager only the timeout can end the holding.
    const RemoteConfig::RemoteConfigManager* remote = RemoteConfig::RemoteConfigManager::Ins();
    if (remote && remote->IsFetchedDatas()) return true;
    return ServicesClock::UnscaledNow() - timeOpen >= holdTimeout;
}

void FirebaseLogger::Release() {
    // Set before the callbacks run: an event logged from inside one is then sent at once instead
    // of being queued again, and Release is not entered a second time.
    released_ = true;
    const RemoteConfig::RemoteConfigManager* remote = RemoteConfig::RemoteConfigManager::Ins();
    if (!remote || !remote->IsFetchedDatas())
        engine::Log::Warning(
            "[FirebaseLogger] remote configuration not processed after {} s; {} held events are sent now",
            holdTimeout, held_.size());

    Sdk::IAnalyticsService& service = Sdk::AnalyticsService::Get();
    service.SetAnalyticsCollectionEnabled(true);
    service.SetUserProperty("sign_up_method", "Google");
    service.SetSessionTimeoutDuration(30 * 60);
    // Sent directly to the service, ahead of the held entries, once collection is enabled.
    service.LogEvent("login", {});

    // The queue is moved into a local first, so the loop does not depend on held_ while callbacks
    // run code from elsewhere.
    std::vector<Held> held = std::move(held_);
    held_.clear();
    for (Held& h : held) {
        if (h.finish)
            h.finish();
        else
            Send(h.form, h.name, h.params);
    }
}

void FirebaseLogger::Hold(Held held) {
    // The empty check matters when maxHeldEvents is 0 or less: erasing from an empty vector would
    // be undefined. The new entry is still added in that case, so one entry can be held even with
    // a limit of 0.
    if (static_cast<int>(held_.size()) >= maxHeldEvents && !held_.empty()) {
        if (!reportedDrop_) {
            reportedDrop_ = true;
            engine::Log::Warning("[FirebaseLogger] more than {} events held; the oldest are dropped",
                                 maxHeldEvents);
        }
        held_.erase(held_.begin());
    }
    held_.push_back(std::move(held));
}

// The form only picks the wording of the log line. The log shows the name as the caller wrote it,
// while the service receives the converted one.
void FirebaseLogger::Send(Form form, const std::string& name, const std::vector<Parameter>& params) {
    switch (form) {
        case Form::None:
            EditorLog("Log firebase event: " + name);
            break;
        case Form::One:
            EditorLog("Log firebase event with param: " + name);
            break;
        case Form::Several:
            EditorLog("Log firebase event with params: " + name);
            break;
    }
    Sdk::AnalyticsService::Get().LogEvent(FirebaseAnaliticsExtension::ToFireBaseEvent(name),
                                          ToService(params));
}

// Like the other overloads, this checks for release first, so that entries already waiting go out
// before the new event.
void FirebaseLogger::LogEvent(const std::string& eventName) {
    if (!released_ && ShouldRelease()) Release();
    if (released_) return Send(Form::None, eventName, {});
    Hold({Form::None, eventName, {}, {}});
}

void FirebaseLogger::LogEvent(const std::string& eventName, const Parameter& param) {
    if (!released_ && ShouldRelease()) Release();
    if (released_) return Send(Form::One, eventName, {param});
    Hold({Form::One, eventName, {param}, {}});
}

void FirebaseLogger::LogEvent(const std::string& eventName, const std::vector<Parameter>& param) {
    if (!released_ && ShouldRelease()) Release();
    if (released_) return Send(Form::Several, eventName, param);
    Hold({Form::Several, eventName, param, {}});
}

// An empty callback is ignored. After the release the callback runs inside this call; before it,
// the callback takes its place in the queue and runs from Release, after the entries ahead of it.
void FirebaseLogger::WaitForFirebaseInit(std::function<void()> finish) {
    if (!finish) return;
    if (!released_ && ShouldRelease()) Release();
    if (released_) return finish();
    Held held;
    held.finish = std::move(finish);
    held_.push_back(std::move(held));  // waits are never dropped
}

// Equality, not a threshold: with compareCount 3, a count of 3 logs the event and a count of 4
// does not.
void FirebaseLogger::TryLog(const std::string& eventName, int count, int compareCount) {
    if (count == compareCount) LogEvent(eventName);
}

// -- Engagement ------------------------------------------------------------------------------

void FirebaseLogger::CheckEngagement() {
    if (engagementTimes.empty()) return;
    // Only the front entry is examined, at most one per call, so engagementTimes has to be in
    // ascending order; a smaller minute behind a larger one would wait for it. An entry of 5 is
    // reported once more than 300 s have passed, and is then removed so that it is not repeated.
    const int minute = engagementTimes.front();
    if (ServicesClock::UnscaledNow() - timeOpen > minute * 60.0) {
        engagementTimes.erase(engagementTimes.begin());
        LogEvent("engagement_each_session", Parameter("minute", minute));
    }
}

// -- The ad manager's events -----------------------------------------------------------------

void FirebaseLogger::OnCallShowAds(const std::string& type, const std::string& placement, bool hasAds) {
    EditorLog(engine::Format("Call show {}_ads at: {} (Has ads: {})", type, placement,
                             hasAds ? "True" : "False"));
    // For type "rewarded" the name is "show_rewarded_ads". The event is logged even when no ad was
    // ready, and has_ads tells the two cases apart.
    LogEvent("show_" + type + "_ads", std::vector<Parameter>{{"has_ads", hasAds}, {"placement", placement}});
}

void FirebaseLogger::OnShowAdsSucess(const std::string& type, const std::string& placement) {
    EditorLog("Show " + type + "_ads sucess at: " + placement);
    // The vector is spelled out to choose the list overload, although there is only one parameter.
    LogEvent("show_" + type + "_ads_success", std::vector<Parameter>{{"placement", placement}});
}

void FirebaseLogger::OnClickAds(const std::string& type, const std::string& placement) {
    EditorLog("Click " + type + "_ads at: " + placement);
    LogEvent("click_" + type + "_ads", std::vector<Parameter>{{"placement", placement}});
}

void FirebaseLogger::OnAdsRevenuePaid(const Sdk::AdInfo& info) {
    const Sdk::IMediationSdk* sdk = Sdk::MediationSdk::Get();
    // The country is read when the impression arrives, not when a held event is finally sent; it
    // is empty without an SDK.
    const std::string country = sdk ? sdk->Configuration().CountryCode : std::string();
    LogEvent("ad_impression", std::vector<Parameter>{{"ad_platform", "Applovin"},
                                                     {"ad_source", info.NetworkName},
                                                     {"ad_unit_name", info.AdUnitIdentifier},
                                                     {"currency", "USD"},
                                                     Parameter::Number("value", info.Revenue),
                                                     {"placement", info.Placement},
                                                     {"country_code", country},
                                                     {"ad_format", info.AdFormat}});
}

void FirebaseLogger::OnInterShowed() {
    // The comparison uses the value before the increment: counting from 0, the calls see 0, 1 and
    // 2, so the third interstitial logs the event and the fourth does not.
    if (interShowCount++ == 2) LogEvent("impdau_inter_passed");
}

void FirebaseLogger::OnVideoShowed() {
    // The same rule for rewarded videos, with a counter of its own.
    if (rewardShowCount++ == 2) LogEvent("impdau_reward_passed");
}

}  // namespace API::LogEvent
