// The ad manager against the scripted SDK: spacing, completions, rewards, counters, removed ads,
// retries, the banner, the app-open ad at start-up and on return to the foreground, and the
// remote limits. Callback order is checked through logs.
#include "engine/core/Scene.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdSavedSettings.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "tests/services/ServicesTestSupport.h"

namespace API::test {
namespace {

using Ads::AdManager;
using Ads::AdSavedSettings;

// Written into the ads configuration and later searched for in the captured log lines, so it has
// to be a text that an ordinary log line would not contain by chance.
constexpr const char* kSecretKey = "sdk-key-SECRET-42";

// Each test boots its own start scene and then plays the SDK's part by hand: FinishInit, Loaded,
// Hidden and the like on `sdk` stand for the callbacks of a real SDK, while `ads` is the manager
// that must react to them.
class AdManagerTest : public ServicesTest {
protected:
    // The configuration and the scripted SDK must be in place before Boot, because the manager
    // reads both when the scene starts. A test that needs another configuration writes
    // "config/ads" again before it boots.
    void SetUp() override {
        ServicesTest::SetUp();
        WriteContent("config/ads", std::string(R"({"type": "AdsConfig", "sdkKey": ")") + kSecretKey +
                                       R"(", "interstitialId": "inter-1", "rewardedId": "rv-1",
                                          "bannerId": "banner-1", "appOpenId": "aoa-1"})");
        sdk = &InstallScriptedSdk();
    }
    /// The start scene's ad manager (and, with `remote`, a remote-config manager).
    void Boot(const std::string& adFields = "", bool remote = false) {
        // `adFields` is pasted directly behind the type, so a non-empty value has to begin with a
        // comma, as in `, "RemoteSettings": {...}`.
        std::string objects = R"({"name": "Ads", "components": [{"type": "AdManager")" + adFields + "}]}";
        if (remote) objects += R"(, {"name": "Remote", "components": [{"type": "RemoteConfigManager"}]})";
        LoadScene(objects);
        ads = AdManager::Ins();
        ASSERT_NE(ads, nullptr);
    }
    /// Boots, initialises the SDK and loads every format.
    void BootReady(const std::string& adFields = "") {
        Boot(adFields);
        sdk->FinishInit();
        // Only these two formats are reported as loaded. The app-open ad is left to the test,
        // because its first load after start-up can show it at once.
        sdk->Loaded(AdFormat::Interstitial);
        sdk->Loaded(AdFormat::Rewarded);
    }
    /// Real seconds pass (the clock the spacing reads).
    void Wait(double seconds) { Seconds(seconds); }

    // Not owned. It points at the SDK installed last, so a test that goes on using it after
    // NextRun must assign it again from InstallScriptedSdk.
    ScriptedSdk* sdk = nullptr;
    // Set by Boot from the loaded scene; after NextRun it is valid again only once Boot has run.
    AdManager* ads = nullptr;
    std::vector<std::string> log;
};

TEST_F(AdManagerTest, StartsTheSdkWithTheKeyAndRequestsEveryFormatWithoutLoggingTheKey) {
    Boot();
    EXPECT_EQ(sdk->key, kSecretKey);
    EXPECT_FALSE(ads->IsAdsInited());
    int initialized = 0;
    // Subscribed before FinishInit, since that call raises the event; the count then shows that it
    // is raised exactly once.
    auto c = AdManager::OnInitilized.Subscribe([&] { ++initialized; });
    sdk->FinishInit();
    EXPECT_TRUE(ads->IsAdsInited());
    EXPECT_EQ(initialized, 1);
    // The whole list is compared, so an extra request or another order fails too: first the start,
    // then rewarded, interstitial, banner and app-open.
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"init", "load REWARDED", "load INTER", "create BANNER",
                                                    "load APPOPEN"}));
    EXPECT_TRUE(LogHas("[Ad Manager] Show full id: inter-1"));
    EXPECT_TRUE(LogHas("[Ad Manager] AdsInited"));
    for (const auto& line : infos) EXPECT_EQ(line.find(kSecretKey), std::string::npos) << line;
    for (const auto& line : errors) EXPECT_EQ(line.find(kSecretKey), std::string::npos) << line;
}

// An empty key means that not even "init" reaches the SDK. The game must still go on: a caller of
// ShowFull gets its completion in the next frame, a caller of ShowRewardedVideo its refusal inside
// the call.
TEST_F(AdManagerTest, WithoutAKeyNothingStartsAndShowFullStillCompletesNextFrame) {
    WriteContent("config/ads", R"({"type": "AdsConfig", "sdkKey": ""})");
    Boot();
    EXPECT_TRUE(sdk->calls.empty());
    int done = 0;
    ads->ShowFull("replay_Stage", [&] { ++done; });
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(done, 1);
    // Starts as true so that the check passes only if the callback really ran with false.
    bool result = true;
    ads->ShowRewardedVideo("revive_3", [&](bool ok) { result = ok; });
    EXPECT_FALSE(result) << "no ad ready: false at once, inside the call";
}

// The first limit is the built-in 20 s from start-up. Once the remote limit of 60 s arrives the
// wait starts over, so a call after 30 s is refused and one after 30 + 31 = 61 s shows the ad.
TEST_F(AdManagerTest, InterstitialsAreSpacedFromStartUpAndFromTheRemoteLimits) {
    UseRemoteEndpoint("config/remote.json");
    // The limits are a JSON text inside a JSON string, hence the escaped quotes: the outer object
    // is parsed first, and its value is then parsed again.
    WriteContent("config/remote", R"({"test_android": "{\"TimeBetweenShowFull\": 60}"})");
    Boot("", /*remote=*/true);
    sdk->FinishInit();
    sdk->Loaded(AdFormat::Interstitial);

    int done = 0;
    ads->ShowFull("replay_Stage", [&] { ++done; });
    EXPECT_EQ(sdk->Count("show INTER replay_Stage"), 0u) << "within 20 s of start-up";
    Frames(1);
    EXPECT_EQ(done, 1);

    // The remote limits arrive (a file read: answered within a few frames) and restart the wait.
    ASSERT_TRUE(RunUntil([&] { return ads->SettingComplete(); }));
    EXPECT_EQ(ads->RemoteSettings.TimeBetweenShowFull, 60);
    Wait(30);
    ads->ShowFull("replay_Stage", [&] { ++done; });
    EXPECT_EQ(sdk->Count("show INTER replay_Stage"), 0u) << "30 s after the limits of 60";
    Wait(31);
    ads->ShowFull("replay_Stage", [&] { ++done; });
    EXPECT_EQ(sdk->Count("show INTER replay_Stage"), 1u);
    EXPECT_TRUE(ads->IsAdsLeaveApp());

    // The close completes one frame later and loads the next ad.
    Frames(2);
    // Two and not three: both refused calls have completed, while the callback of the call that
    // showed the ad waits for the close.
    EXPECT_EQ(done, 2);
    sdk->Displayed(AdFormat::Interstitial);
    sdk->Hidden(AdFormat::Interstitial);
    EXPECT_EQ(done, 2);
    Frames(1);
    EXPECT_EQ(done, 3);

    // The next run starts with the stored limits before any answer.
    NextRun();
    // This run has no remote-config manager and its SDK is never initialised, so the 60 checked
    // below can only come from what the first run stored.
    Sdk::MediationSdk::Install(std::make_unique<ScriptedSdk>());
    Boot();
    EXPECT_EQ(ads->RemoteSettings.TimeBetweenShowFull, 60);
}

// In the first round the spacing refuses both calls and they complete in call order. In the second
// round the first call takes the ad and restarts the spacing, so the second is refused and
// completes first, while the first waits for the close.
TEST_F(AdManagerTest, TwoShowFullCallsInOneFrameBothCompleteOnce) {
    BootReady();
    for (const bool withAd : {false, true}) {
        log.clear();
        if (withAd) Wait(21);  // the second round may show an ad to the first caller
        // Slot 0 is the interstitial. An ad is on hand in both rounds, so the first round is
        // refused by the spacing alone.
        sdk->ready[0] = true;
        ads->ShowFull("first", [&] { log.push_back("first"); });
        ads->ShowFull("second", [&] { log.push_back("second"); });
        Frames(1);
        if (withAd) {
            EXPECT_EQ(log, (std::vector<std::string>{"second"}))
                << "the second call finds the spacing not passed";
            sdk->Hidden(AdFormat::Interstitial);
            Frames(1);
            EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
        } else {
            EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
        }
        // The extra frames would bring out a late second completion of either callback.
        Frames(3);
        EXPECT_EQ(log.size(), 2u) << "each callback exactly once";
    }
}

TEST_F(AdManagerTest, RewardedAdsReportTheRewardOnceAndFalseOtherwise) {
    BootReady();
    struct Case {
        const char* name;
        // The SDK callbacks that arrive between the show call and the result, in the order in
        // which they are played.
        std::function<void()> play;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"reward then close",
         [&] {
             sdk->Displayed(AdFormat::Rewarded);
             // The reward comes before the close. The expected log holds a single "true", so the
             // close that follows must not add a "false".
             sdk->Rewarded();
             sdk->Hidden(AdFormat::Rewarded);
         },
         {"true"}},
        {"closed early",
         [&] {
             sdk->Displayed(AdFormat::Rewarded);
             sdk->Hidden(AdFormat::Rewarded);
         },
         {"false"}},
        {"display failed", [&] { sdk->DisplayFailed(AdFormat::Rewarded); }, {"false"}},
    };
    for (const Case& c : cases) {
        log.clear();
        // Slot 1 is the rewarded ad, and every case needs one on hand. The check after the loop
        // relies on the last showing having used it up.
        sdk->ready[1] = true;
        ads->ShowRewardedVideo("revive_7", [&](bool ok) { log.push_back(ok ? "true" : "false"); });
        EXPECT_EQ(sdk->lastPlacement[1], "revive_7");
        c.play();
        EXPECT_TRUE(log.empty()) << c.name << ": one frame later, not inside the SDK's callback";
        Frames(3);
        EXPECT_EQ(log, c.expected) << c.name;
    }

    // Not ready: false inside the call, and a load is asked for.
    log.clear();
    // Earlier closes and failures may have asked for loads as well, so only the difference to this
    // count is compared.
    const size_t loads = sdk->Count("load REWARDED");
    ads->ShowRewardedVideo("get_wing_button", [&](bool ok) { log.push_back(ok ? "true" : "false"); });
    EXPECT_EQ(log, (std::vector<std::string>{"false"}));
    EXPECT_EQ(sdk->Count("load REWARDED"), loads + 1);

    // Development mode: true inside the call, no ad.
    log.clear();
    // Still no ad is ready here, yet the answer is true, so this switch is looked at before the
    // availability of an ad.
    ads->IsCheating = true;
    ads->ShowRewardedVideo("get_wing_button", [&](bool ok) { log.push_back(ok ? "true" : "false"); });
    EXPECT_EQ(log, (std::vector<std::string>{"true"}));
}

// Five closes and five rewards leave both stored counters at 3: they count up to that value and
// then stand still.
TEST_F(AdManagerTest, ShowCountersStopAtThree) {
    BootReady();
    for (int i = 0; i < 5; ++i) {
        // No interstitial was shown through the manager here; the SDK's close callback alone is
        // enough to count one.
        sdk->Hidden(AdFormat::Interstitial);
        sdk->ready[1] = true;
        // An empty callback is a permitted argument, so the manager has to test it before calling
        // it.
        ads->ShowRewardedVideo("r", {});
        sdk->Rewarded();
        sdk->Hidden(AdFormat::Rewarded);
        Frames(1);
    }
    EXPECT_EQ(AdSavedSettings::NumInterShowed(), 3);
    EXPECT_EQ(AdSavedSettings::NumRewardShowed(), 3);
}

TEST_F(AdManagerTest, RemovedAdsStopInterstitialsBannerAndAppOpenButNotRewarded) {
    // Set before Boot, so that the manager already finds the purchase when it decides what to
    // request at start-up.
    AdSavedSettings::SetIsRemovedAds(true);
    Boot();
    sdk->FinishInit();
    EXPECT_EQ(sdk->Count("load INTER"), 0u);
    EXPECT_EQ(sdk->Count("create BANNER"), 0u);
    EXPECT_TRUE(LogHas("RequestCan'tShow"));
    // The app-open phase settles as soon as the ad loads (refused by the switches).
    sdk->Loaded(AdFormat::AppOpen);
    // A refused ad has to settle the phase as well; otherwise code that waits for IsAOAShowed
    // would wait for a close that never comes.
    EXPECT_TRUE(ads->IsAOAShowed());
    EXPECT_EQ(sdk->Count("show APPOPEN first_open"), 0u);

    int done = 0;
    ads->ShowFull("close_clear_Stage_gui", [&] { ++done; });
    Frames(1);
    EXPECT_EQ(done, 1);
    sdk->Loaded(AdFormat::Rewarded);
    bool granted = false;
    ads->ShowRewardedVideo("revive_2", [&](bool ok) { granted = ok; });
    // No close follows: the reward callback alone delivers the result, one frame later.
    sdk->Rewarded();
    Frames(1);
    EXPECT_TRUE(granted);
}

// The wait doubles with each failure in a row and is capped at 64 s, so the sixth and the seventh
// failure wait equally long. The rewarded ad follows another rule: it asks again inside the
// failure callback, but only three times.
TEST_F(AdManagerTest, LoadFailuresRetryWithBackOffOnGameTime) {
    BootReady();
    // Interstitial: 2, 4, 8, 16, 32, then 64 s for every further failure.
    const double waits[] = {2, 4, 8, 16, 32, 64, 64};
    for (const double wait : waits) {
        const size_t loads = sdk->Count("load INTER");
        sdk->LoadFailed(AdFormat::Interstitial);
        // Each wait is probed 0.1 s before and 0.1 s after its end. For 8 s there must be no new
        // request at 7.9 s and exactly one at 8.1 s.
        Seconds(wait - 0.1);
        EXPECT_EQ(sdk->Count("load INTER"), loads) << "not before " << wait << " s";
        Seconds(0.2);
        EXPECT_EQ(sdk->Count("load INTER"), loads + 1) << "after " << wait << " s";
    }
    // The wait stands still while the game is paused.
    sdk->LoadFailed(AdFormat::Interstitial);
    const size_t loads = sdk->Count("load INTER");
    // With a time scale of zero real time passes and game time does not. The 100 s are longer than
    // the 64 s wait, so a retry on real time would show up here.
    engine::Time::SetTimeScale(0.f);
    Seconds(100);
    EXPECT_EQ(sdk->Count("load INTER"), loads);
    engine::Time::SetTimeScale(1.f);
    Seconds(64.1);
    EXPECT_EQ(sdk->Count("load INTER"), loads + 1);
    // A load clears the count.
    sdk->Loaded(AdFormat::Interstitial);
    EXPECT_EQ(ads->curRetryFull, 0);

    // Rewarded: again at once, three times in a row, then no more until something asks.
    const size_t before = sdk->Count("load REWARDED");
    // All five failures arrive without a load between them. The first three each trigger a new
    // request, the last two none, which gives before + 3.
    for (int i = 0; i < 5; ++i) sdk->LoadFailed(AdFormat::Rewarded);
    EXPECT_EQ(sdk->Count("load REWARDED"), before + 3);
}

TEST_F(AdManagerTest, TheBannerHidesForTheRunAfterItsClickLimit) {
    BootReady();
    ads->ShowBanner();
    EXPECT_EQ(sdk->Count("show BANNER"), 1u);
    // The third click reaches the limit and hides the banner. A click also counts as leaving the
    // app, which is what IsAdsLeaveApp reports afterwards.
    for (int i = 0; i < 3; ++i) sdk->Clicked(AdFormat::Banner);
    EXPECT_EQ(sdk->Count("hide BANNER"), 1u);
    EXPECT_TRUE(ads->IsAdsLeaveApp());
    // The manager refuses this call itself: the SDK's show count stays at 1 and the refusal is
    // only logged.
    ads->ShowBanner();
    EXPECT_EQ(sdk->Count("show BANNER"), 1u);
    EXPECT_TRUE(LogHas("Can't Request Banner"));
    // Before the SDK is ready a hide is only remembered.
    NextRun();
    sdk = &InstallScriptedSdk();
    Boot();
    ads->HideBanner();
    EXPECT_TRUE(ads->IsHideBanner);
    EXPECT_EQ(sdk->Count("hide BANNER"), 0u);
}

// The default limit for the start-up ad is 10 s, so a load after 3 s is shown and one after 12 s
// is not. In the third case the ad is in time but the first run is skipped by the settings.
TEST_F(AdManagerTest, StartUpAppOpenWithinAndBeyondItsTimeLimit) {
    struct Case {
        const char* name;
        double loadAfter;
        bool skipFirstRun;
        bool shown;
    };
    const Case cases[] = {
        {"loads in time", 3, false, true},
        {"loads after the limit", 12, false, false},
        {"first run skipped", 3, true, false},
    };
    for (const Case& c : cases) {
        NextRun();
        // The skipped first run is remembered in the saved preferences. Without clearing them, a
        // case could start as a second run.
        engine::Prefs::DeleteAll();
        sdk = &InstallScriptedSdk();
        Boot(c.skipFirstRun ? R"(, "RemoteSettings": {"SkipAOAInFirstTimeLogin": true})" : "");
        EXPECT_EQ(ads->RemoteSettings.SkipAOAInFirstTimeLogin, c.skipFirstRun) << c.name;
        sdk->FinishInit();
        Seconds(c.loadAfter);
        sdk->Loaded(AdFormat::AppOpen);
        EXPECT_EQ(sdk->Count("show APPOPEN first_open"), c.shown ? 1u : 0u) << c.name;
        if (c.loadAfter > 10) {
            EXPECT_TRUE(LogHas("Cant show AOA. Time Over!")) << c.name;
            EXPECT_TRUE(ads->IsAOAShowed()) << c.name;
        }
        if (c.shown) {
            EXPECT_FALSE(ads->IsAOAShowed()) << c.name << ": settled when it closes";
            sdk->Displayed(AdFormat::AppOpen);
            sdk->Hidden(AdFormat::AppOpen);
            EXPECT_TRUE(ads->IsAOAShowed()) << c.name;
        }
        // The preferences are kept before this second run, because the stored skip mark is what
        // lets the ad show now although the setting is still on.
        if (c.skipFirstRun) {
            EXPECT_TRUE(AdSavedSettings::IsSkippedAOA());
            // The next run shows it.
            NextRun();
            sdk = &InstallScriptedSdk();
            Boot(R"(, "RemoteSettings": {"SkipAOAInFirstTimeLogin": true})");
            sdk->FinishInit();
            sdk->Loaded(AdFormat::AppOpen);
            EXPECT_EQ(sdk->Count("show APPOPEN first_open"), 1u) << c.name << ", second run";
        }
    }
}

// The returns happen at 10, 12, 20, 30 and 40 s of wall time. Only those at 10 and 30 show an ad:
// 12 is too soon after 10, and those at 20 and 40 follow an ad that took the player out of the
// app.
TEST_F(AdManagerTest, ReturningToTheForeground) {
    BootReady();
    sdk->Loaded(AdFormat::AppOpen);  // shown at start-up
    sdk->Hidden(AdFormat::AppOpen);
    sdk->Loaded(AdFormat::AppOpen);
    ads->OnApplicationPause(false);  // the return from the start-up ad only clears the flag
    EXPECT_FALSE(ads->IsAdsLeaveApp());
    auto now = OrvikExtension::DateTime(2026, 12, 24, 12, 0, 0, OrvikExtension::DateTimeKind::Local);
    // The seconds count from the fixed start and do not add up from call to call. Returns are
    // measured on this wall clock, while the interstitial spacing follows Wait.
    auto at = [&](double seconds) { ServicesClock::SetWallNow(now.AddSeconds(seconds)); };

    // A plain return after a while shows "app_unpause" and remembers when.
    at(10);
    ads->OnApplicationPause(true);
    ads->OnApplicationPause(false);
    EXPECT_EQ(sdk->Count("show APPOPEN app_unpause"), 1u);
    // Less than 5 s later nothing happens, and a flag set by an ad stays set.
    sdk->Hidden(AdFormat::AppOpen);
    // A fresh ad is on hand again, so the missing show at 12 s is due to the 5 s rule and not to
    // the lack of an ad.
    sdk->Loaded(AdFormat::AppOpen);
    ads->ShowFull("x", {});
    at(12);
    ads->OnApplicationPause(false);
    EXPECT_EQ(sdk->Count("show APPOPEN app_unpause"), 1u);
    // From an interstitial (5 s or more later): the flag is cleared, no ad.
    sdk->ready[0] = true;
    Wait(21);
    ads->ShowFull("replay_Stage", {});
    EXPECT_TRUE(ads->IsAdsLeaveApp());
    at(20);
    ads->OnApplicationPause(false);
    EXPECT_FALSE(ads->IsAdsLeaveApp());
    EXPECT_EQ(sdk->Count("show APPOPEN app_unpause"), 1u);
    // The next return tries again.
    at(30);
    ads->OnApplicationPause(false);
    EXPECT_EQ(sdk->Count("show APPOPEN app_unpause"), 2u);
    // A clicked app-open ad takes the player out: coming back is no reason for another.
    sdk->Displayed(AdFormat::AppOpen);
    // The click sets the leave flag. The return at 40 s, 10 s after the last one, would otherwise
    // be late enough for another ad.
    sdk->Clicked(AdFormat::AppOpen);
    sdk->Hidden(AdFormat::AppOpen);
    sdk->Loaded(AdFormat::AppOpen);
    at(40);
    ads->OnApplicationPause(false);
    EXPECT_EQ(sdk->Count("show APPOPEN app_unpause"), 2u);
}

TEST_F(AdManagerTest, RemoteLimitsAreClampedAndBrokenTextKeepsTheLimits) {
    struct Case {
        const char* name;
        // This text is placed inside a JSON string, so its quotes are already escaped. The "not
        // JSON" case therefore breaks only the inner text; the outer object still parses.
        const char* remote;
        int timeBetween;
        float maxAoa;
        bool clampLogged;
    };
    // With defaults of 20 and 10, the case out of range turns -5 into 0 and 100000 into 30. Text
    // that cannot be used leaves both defaults untouched.
    const Case cases[] = {
        {"in range", R"({\"TimeBetweenShowFull\": 45})", 45, 10.f, false},
        {"out of range", R"({\"TimeBetweenShowFull\": -5, \"MaxTimeLoadAOAInStart\": 100000})", 0, 30.f,
         true},
        {"not JSON", "TimeBetweenShowFull=5", 20, 10.f, false},
        {"wrong type", R"({\"TimeBetweenShowFull\": \"soon\"})", 20, 10.f, false},
    };
    for (const Case& c : cases) {
        NextRun();
        // Accepted limits are stored for the next run, so without this the 45 of the first case
        // would still be in force in the later ones.
        engine::Prefs::DeleteAll();
        sdk = &InstallScriptedSdk();
        UseRemoteEndpoint("config/remote.json");
        WriteContent("config/remote", std::string(R"({"test_android": ")") + c.remote + "\"}");
        Boot("", /*remote=*/true);
        auto* remote = RemoteConfig::RemoteConfigManager::Ins();
        // Broken text must not stop the processing: both this flag and SettingComplete have to
        // become true in every case, since other code waits for them.
        ASSERT_TRUE(RunUntil([&] { return remote->IsFetchedDatas(); })) << c.name << ": processing finishes";
        EXPECT_TRUE(ads->SettingComplete()) << c.name;
        EXPECT_EQ(ads->RemoteSettings.TimeBetweenShowFull, c.timeBetween) << c.name;
        EXPECT_FLOAT_EQ(ads->RemoteSettings.MaxTimeLoadAOAInStart, c.maxAoa) << c.name;
        EXPECT_EQ(LogHas("out of range, clamped"), c.clampLogged) << c.name;
    }
}

}  // namespace
}  // namespace API::test
