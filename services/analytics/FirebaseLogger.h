#pragma once
// The one entry point for analytics events:
//   FirebaseLogger::Ins()->LogEvent("reach_Stage", {"Stage_id", stage->ID});
//   FirebaseLogger::Ins()->LogEvent("player_die", {{"Stage_id", id}, {"rip_type_", id + "_Trap"}});
// Events are held until remote configuration has been processed (RemoteConfigManager::
// IsFetchedDatas) and then all sent in that frame, in the order they were logged, under the
// service's form of their name (FirebaseAnaliticsExtension). If remote configuration has not
// finished after holdTimeout seconds the held events go out anyway, and at most maxHeldEvents
// wait (the oldest beyond that are dropped, with one log line), so nothing piles up without end.
// The logger also reports the day's first login, engagement milestones and the ad manager's
// events. Lines start with "[FirebaseLogger] " in green.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "services/sdk/IMediationSdk.h"
#include "toolkit/Common/Singleton.h"

namespace API::LogEvent {

/// An event parameter: a name with a text or a number. Only revenue travels as a number; whole
/// numbers and flags become text ("42", "True").
struct Parameter {
    std::string Name;
    std::variant<std::string, double> Value;

    Parameter(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}
    Parameter(std::string name, const char* value) : Name(std::move(name)), Value(std::string(value)) {}
    Parameter(std::string name, int value) : Name(std::move(name)), Value(std::to_string(value)) {}
    Parameter(std::string name, bool value)
        : Name(std::move(name)), Value(std::string(value ? "True" : "False")) {}
    /// A number sent as a number (revenue).
    static Parameter Number(std::string name, double value) {
        Parameter p(std::move(name), std::string());
        p.Value = value;
        return p;
    }
};

class FirebaseLogger : public OrvikExtension::Singleton<FirebaseLogger> {
public:
    /// Write the logger's log lines.
    bool showLog = true;
    /// Engagement milestones not yet reported in this run, minutes, ascending.
    std::vector<int> engagementTimes{3, 5, 8, 10, 15, 20, 25, 30, 35, 40, 45, 50, 60, 90, 120, 150};
    /// When the logger was set up, unscaled seconds.
    double timeOpen = 0;
    int interShowCount = 0;
    int rewardShowCount = 0;
    /// Most events held while remote configuration is not processed.
    int maxHeldEvents = 500;
    /// Real seconds after set-up at which held events are sent even without remote configuration.
    float holdTimeout = 60.f;

    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const Parameter& param);
    void LogEvent(const std::string& eventName, const std::vector<Parameter>& param);
    /// Runs `finish` once remote configuration is processed (at once if it is).
    void WaitForFirebaseInit(std::function<void()> finish);
    /// LogEvent(eventName) when count equals compareCount.
    void TryLog(const std::string& eventName, int count, int compareCount);

    /// Events and waits held now.
    size_t HeldCount() const { return held_.size(); }
    /// Events are no longer held.
    bool IsReleased() const { return released_; }

    void Start() override;
    void Update();

protected:
    void SetUp() override;

private:
    enum class Form { None, One, Several };
    struct Held {
        Form form = Form::None;
        std::string name;
        std::vector<Parameter> params;
        std::function<void()> finish;  // a WaitForFirebaseInit instead of an event
    };
    void EditorLog(std::string_view text) const;
    bool ShouldRelease() const;
    /// Initialises the service, then sends and runs everything held, in order.
    void Release();
    void Hold(Held held);
    void Send(Form form, const std::string& name, const std::vector<Parameter>& params);
    void CheckEngagement();

    void OnCallShowAds(const std::string& type, const std::string& placement, bool hasAds);
    void OnShowAdsSucess(const std::string& type, const std::string& placement);
    void OnClickAds(const std::string& type, const std::string& placement);
    void OnAdsRevenuePaid(const Sdk::AdInfo& info);
    void OnInterShowed();
    void OnVideoShowed();

    std::vector<Held> held_;
    bool released_ = false;
    bool reportedDrop_ = false;
};

}  // namespace API::LogEvent
