#pragma once
// The services' test fixture: a fresh scene, clock, settings store, data directory and content
// folder per test, the log's lines, and ScriptedSdk, a mediation SDK stand-in whose loads,
// displays, clicks, rewards and closes the test drives by hand. Everything it is asked is logged.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/DataDirectory.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WebRequest.h"
#include "services/ServicesClock.h"
#include "services/ServicesTypes.h"
#include "services/sdk/IAnalyticsService.h"
#include "services/sdk/IAttributionService.h"
#include "services/sdk/IMediationSdk.h"
#include "services/sdk/IRemoteConfigService.h"
#include "services/sdk/WebRemoteConfigService.h"
#include "tests/toolkit/gui/GuiTestSupport.h"

namespace API::test {

using Sdk::AdFormat;

class ScriptedSdk : public Sdk::IMediationSdk {
public:
    std::vector<std::string> calls;
    std::string key;
    bool initialized = false;
    std::function<void(const Sdk::SdkConfiguration&)> pendingInit;
    bool ready[Sdk::kAdFormatCount] = {};
    std::string units[Sdk::kAdFormatCount];
    std::string lastPlacement[Sdk::kAdFormatCount];
    Sdk::SdkConfiguration configuration{"VN"};

    void SetSdkKey(const std::string& k) override { key = k; }
    void Initialize(std::function<void(const Sdk::SdkConfiguration&)> done) override {
        calls.push_back("init");
        pendingInit = std::move(done);
    }
    bool IsInitialized() const override { return initialized; }
    const Sdk::SdkConfiguration& Configuration() const override { return configuration; }
    void Load(AdFormat f, const std::string& unit) override {
        calls.push_back(std::string("load ") + Sdk::AdFormatLabel(f));
        units[static_cast<int>(f)] = unit;
    }
    bool IsReady(AdFormat f, const std::string&) const override { return ready[static_cast<int>(f)]; }
    void Show(AdFormat f, const std::string&, const std::string& placement) override {
        calls.push_back(std::string("show ") + Sdk::AdFormatLabel(f) + " " + placement);
        lastPlacement[static_cast<int>(f)] = placement;
        ready[static_cast<int>(f)] = false;
    }
    void CreateBanner(const std::string&, Sdk::BannerPosition) override { calls.push_back("create BANNER"); }
    void SetBannerBackgroundColor(const std::string&, engine::Color) override {}
    void ShowBanner(const std::string&) override { calls.push_back("show BANNER"); }
    void HideBanner(const std::string&) override { calls.push_back("hide BANNER"); }

    // -- Driving it --------------------------------------------------------------------------
    void FinishInit() {
        initialized = true;
        if (auto done = std::exchange(pendingInit, {})) done(configuration);
    }
    Sdk::AdInfo Info(AdFormat f) const {
        return {units[static_cast<int>(f)], "Scripted", Sdk::AdFormatLabel(f),
                lastPlacement[static_cast<int>(f)], 0.012};
    }
    void Loaded(AdFormat f) {
        ready[static_cast<int>(f)] = true;
        Events(f).OnLoaded.Invoke(units[static_cast<int>(f)], Info(f));
    }
    void LoadFailed(AdFormat f) {
        Events(f).OnLoadFailed.Invoke(units[static_cast<int>(f)],
                                      Sdk::ErrorInfo{204, "NoFill", "no fill", "none"});
    }
    void Displayed(AdFormat f) {
        Events(f).OnDisplayed.Invoke(units[static_cast<int>(f)], Info(f));
        Events(f).OnRevenuePaid.Invoke(units[static_cast<int>(f)], Info(f));
    }
    void DisplayFailed(AdFormat f) {
        Events(f).OnDisplayFailed.Invoke(units[static_cast<int>(f)],
                                         Sdk::ErrorInfo{-23, "FullscreenAdAlreadyShowing", "busy", ""},
                                         Info(f));
    }
    void Clicked(AdFormat f) { Events(f).OnClicked.Invoke(units[static_cast<int>(f)], Info(f)); }
    void Rewarded() {
        Events(AdFormat::Rewarded).OnRewardReceived.Invoke(units[1], Info(AdFormat::Rewarded));
    }
    void Hidden(AdFormat f) { Events(f).OnHidden.Invoke(units[static_cast<int>(f)], Info(f)); }
    size_t Count(const std::string& call) const {
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
    }
};

/// Keeps every analytics event it is given.
class RecordingAnalytics : public Sdk::IAnalyticsService {
public:
    struct Sent {
        std::string name;
        std::vector<Sdk::EventParameter> params;
    };
    std::vector<Sent> events;
    std::vector<std::string> calls;
    void SetAnalyticsCollectionEnabled(bool on) override { calls.push_back(on ? "enable" : "disable"); }
    void SetUserProperty(const std::string& n, const std::string& v) override {
        calls.push_back(n + "=" + v);
    }
    void SetSessionTimeoutDuration(double s) override {
        calls.push_back("timeout " + std::to_string(static_cast<int>(s)));
    }
    void LogEvent(const std::string& name, const std::vector<Sdk::EventParameter>& params) override {
        events.push_back({name, params});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Sent& e : events) out.push_back(e.name);
        return out;
    }
    /// "name(p=v,...)" of every event with parameters shown.
    std::vector<std::string> Lines() const;
};

class ServicesTest : public OrvikExtension::test::GuiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Installs a scripted SDK (owned by the services) and returns it.
    ScriptedSdk& InstallScriptedSdk();
    /// A remote-config endpoint for the default service (no file written: "").
    void UseRemoteEndpoint(const std::string& url, float timeout = 2.f);
    /// Runs frames until `done` holds or `seconds` of wall time pass (web answers).
    bool RunUntil(const std::function<bool()>& done, double seconds = 5.0);
    /// Writes and loads a scene whose "objects" are `objectsJson` (a JSON array's inside).
    void LoadScene(const std::string& objectsJson);
    /// Every info line that contains `part`.
    size_t InfoCount(const std::string& part) const;
    bool LogHas(const std::string& part) const { return InfoCount(part) > 0; }
    /// Ends this run and starts a "next" one on the same data (scene, services, clock).
    void NextRun();

    std::filesystem::path dataDir;
    RecordingAnalytics* analytics = nullptr;
};

}  // namespace API::test
