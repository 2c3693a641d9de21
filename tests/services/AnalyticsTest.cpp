// The analytics logger and attribution: the event-name form, events held until remote
// configuration is processed (and released on a cap and a time-out when it never is),
// engagement milestones, the daily login, the ad manager's events and impression counters; the
// event journal's files across stops.
#include <fstream>
#include <sstream>

#include "services/ads/AdManager.h"
#include "services/analytics/FirebaseAnaliticsExtension.h"
#include "services/analytics/FirebaseLogger.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "services/sdk/EventJournal.h"
#include "services/sdk/JournalServices.h"
#include "tests/services/ServicesTestSupport.h"
#include "toolkit/Common/GameExtensions.h"

namespace API::test {
namespace {

using Ads::AdManager;
using LogEvent::FirebaseLogger;
using LogEvent::Parameter;

TEST(FirebaseEventName, RunsOfOtherCharactersBecomeOneUnderscoreThenLowerCase) {
    // An underscore belongs to the other characters too, so "__x__" shrinks to "_x_" but keeps one
    // at each end. Non-ASCII letters are several bytes that form one run, so the first letter of
    // the last name becomes a single underscore.
    const std::pair<const char*, const char*> cases[] = {
        {"skip_Stage", "skip_stage"},
        {"SelectRole", "selectrole"},
        {"reach  Stage!!now", "reach_stage_now"},
        {"a-b.c", "a_b_c"},
        {"__x__", "_x_"},
        {"", ""},
        {"Ünïcode name", "_n_code_name"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(LogEvent::FirebaseAnaliticsExtension::ToFireBaseEvent(in), out) << in;
}

// Events sent by the logger end up in the `analytics` recorder, whose lines the tests compare.
// Each test boots a scene with a logger and decides how the holding of events ends.
class AnalyticsTest : public ServicesTest {
protected:
    // `loggerFields` must begin with a comma when it is not empty. Without the remote manager only
    // the hold time-out can release events, so such tests set it to 0 and run a frame before they
    // look.
    void Boot(const std::string& loggerFields = "", bool remote = true) {
        std::string objects =
            R"({"name": "Logger", "components": [{"type": "FirebaseLogger")" + loggerFields + "}]}";
        if (remote) objects += R"(, {"name": "Remote", "components": [{"type": "RemoteConfigManager"}]})";
        LoadScene(objects);
        logger = FirebaseLogger::Ins();
        ASSERT_NE(logger, nullptr);
    }
    FirebaseLogger* logger = nullptr;
};

TEST_F(AnalyticsTest, EventsAreHeldUntilRemoteConfigurationIsProcessedThenSentInThatFrame) {
    UseRemoteEndpoint("config/remote.json");
    WriteContent("config/remote", R"({"use_rate": true})");
    Boot();
    // One parameter, a list and none: the three forms of the call share one queue and must keep
    // their order.
    logger->LogEvent("reach_Stage", Parameter("Stage_id", "12"));
    logger->LogEvent("player_die", std::vector<Parameter>{{"Stage_id", "12"}, {"rip_type_", "12_Trap"}});
    logger->LogEvent("fall_into_hole");
    bool waited = false;
    logger->WaitForFirebaseInit([&] { waited = true; });
    EXPECT_TRUE(analytics->events.empty());

    auto* remote = RemoteConfig::RemoteConfigManager::Ins();
    // Each pass runs only a short slice, because its condition is never true, and checks again
    // that nothing was sent too early. The limit of 600 passes turns a missing answer into a
    // failure instead of an endless loop.
    for (int frame = 0; !remote->IsFetchedDatas(); ++frame) {
        ASSERT_LT(frame, 600) << "remote configuration never processed";
        EXPECT_TRUE(analytics->events.empty());
        RunUntil([] { return false; }, 0.002);
    }
    // The frame that processed it also sent everything, in order, after the service's set-up.
    EXPECT_EQ(analytics->calls,
              (std::vector<std::string>{"enable", "sign_up_method=Google", "timeout 1800"}));
    // The login comes before the held events. Event names are converted on sending, whereas
    // parameter names and the log lines keep the spelling of the caller.
    EXPECT_EQ(analytics->Lines(),
              (std::vector<std::string>{"login()", "reach_stage(Stage_id=12)",
                                        "player_die(Stage_id=12,rip_type_=12_Trap)", "fall_into_hole()"}));
    EXPECT_TRUE(waited);
    EXPECT_TRUE(LogHas("[FirebaseLogger] Log firebase event with param: reach_Stage"));
    EXPECT_TRUE(LogHas("[FirebaseLogger] Log firebase event with params: player_die"));
    // Later events go out at once.
    logger->LogEvent("SelectRole", Parameter("Role_", "Female"));
    // No frame passes between the call and this check, so the event was sent inside the call.
    EXPECT_EQ(analytics->Lines().back(), "selectrole(Role_=Female)");
}

TEST_F(AnalyticsTest, HeldEventsAreCappedAndReleasedAfterATimeOut) {
    // No remote service: processing never comes.
    Boot(R"(, "maxHeldEvents": 3, "holdTimeout": 2)");
    // Five events meet a cap of three, and the oldest are dropped: ids 0 and 1 go, 2 to 4 stay.
    // The login is sent too but takes no place under the cap.
    for (int i = 0; i < 5; ++i) logger->LogEvent("use_booster", Parameter("id", i));
    Seconds(1.5);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(logger->HeldCount(), 3u);
    // Now 2.5 s have passed, beyond the time-out of 2 s; at 1.5 s everything was still held.
    Seconds(1);
    EXPECT_EQ(analytics->Lines(), (std::vector<std::string>{"login()", "use_booster(id=2)",
                                                            "use_booster(id=3)", "use_booster(id=4)"}));
    EXPECT_EQ(logger->HeldCount(), 0u);
}

TEST_F(AnalyticsTest, EngagementMilestonesOnePerFrame) {
    Boot(R"(, "holdTimeout": 0)", /*remote=*/false);
    // 180 frames of one second are exactly 3 minutes. A milestone has to be passed and not just
    // reached, so the only event so far is the login.
    Frames(3 * 60, 1.0);
    EXPECT_TRUE(analytics->events.size() == 1) << "3 minutes exactly is not past the milestone";
    Frames(1, 1.0);
    EXPECT_EQ(analytics->Lines().back(), "engagement_each_session(minute=3)");
    // The total is now 180 + 1 + 9060 = 9241 s, a little over 154 minutes, which is past the last
    // milestone at 150.
    Frames(151 * 60, 1.0);
    std::vector<std::string> minutes;
    for (const auto& line : analytics->Lines())
        if (line.rfind("engagement_each_session", 0) == 0) minutes.push_back(line);
    EXPECT_EQ(minutes.size(), 16u);
    EXPECT_EQ(minutes.back(), "engagement_each_session(minute=150)");
    // A milestone leaves the list when it is sent, so an empty list means that none can be sent
    // twice.
    EXPECT_TRUE(logger->engagementTimes.empty());
}

// The calendar day counts and not the hours passed: the second run is 14 hours after the first but
// on the same day, so it sends nothing. The third is only an hour and a half later, past midnight,
// and counts as day 2.
TEST_F(AnalyticsTest, DailyLoginOnTheFirstRunOfACalendarDay) {
    using OrvikExtension::DateTime;
    using OrvikExtension::DateTimeKind;
    struct Run {
        DateTime now;
        bool sent;
        int dayLogin;
    };
    const Run runs[] = {
        {DateTime(2026, 12, 24, 9, 0, 0, DateTimeKind::Local), true, 1},
        {DateTime(2026, 12, 24, 23, 0, 0, DateTimeKind::Local), false, 1},
        {DateTime(2026, 12, 25, 0, 30, 0, DateTimeKind::Local), true, 2},
    };
    for (const Run& run : runs) {
        // The preferences are not cleared between the runs, because the day count has to carry
        // over from one to the next.
        NextRun();
        // The recorder outlives a run, so without this the login event of the previous run would
        // be counted again.
        analytics->events.clear();
        OrvikExtension::GameExtensions::OnGameStart(run.now);
        Boot(R"(, "holdTimeout": 0)", /*remote=*/false);
        Frames(1);
        const auto lines = analytics->Lines();
        const std::string expected = "player_login(day_login=" + std::to_string(run.dayLogin) + ")";
        EXPECT_EQ(std::count(lines.begin(), lines.end(), expected), run.sent ? 1 : 0) << run.now;
    }
}

// The scene holds no ad manager. Its static events are raised directly, which shows that the
// logger depends on these events alone.
TEST_F(AnalyticsTest, AdEventsAndImpressionCounters) {
    ScriptedSdk& sdk = InstallScriptedSdk();
    // The impression event takes its country code from the SDK's configuration, not from the ad
    // information passed with the event.
    sdk.configuration.CountryCode = "VN";
    Boot(R"(, "holdTimeout": 0)", /*remote=*/false);
    Frames(1);
    analytics->events.clear();
    AdManager::OnCallShowAds.Invoke("interstitial", "replay_Stage", true);
    AdManager::OnShowAdsSucess.Invoke("rewarded", "revive_4");
    AdManager::OnClickAds.Invoke("aoa", "");
    AdManager::OnApplovinAdsRevenuePaid.Invoke(
        Sdk::AdInfo{"inter-1", "LocalNetwork", "INTER", "replay_Stage", 0.008});
    // Four interstitial showings give one "passed" event and no repeat, while two videos are not
    // enough for theirs.
    for (int i = 0; i < 4; ++i) AdManager::OnInterShowed.Invoke();
    for (int i = 0; i < 2; ++i) AdManager::OnVideoShowed.Invoke();
    EXPECT_EQ(
        analytics->Lines(),
        (std::vector<std::string>{
            "show_interstitial_ads(has_ads=True,placement=replay_Stage)",
            "show_rewarded_ads_success(placement=revive_4)",
            "click_aoa_ads(placement=)",
            "ad_impression(ad_platform=Applovin,ad_source=LocalNetwork,ad_unit_name=inter-1,currency=USD,"
            "value=#0.008000,placement=replay_Stage,country_code=VN,ad_format=INTER)",
            "impdau_inter_passed()",
        }));
    EXPECT_TRUE(LogHas("Call show interstitial_ads at: replay_Stage (Has ads: True)"));
}

TEST_F(AnalyticsTest, TheJournalKeepsUnsentEventsAcrossStopsAndDropsAcknowledgedOnes) {
    const std::string dir = dataDir.string();
    {
        // The end of each block destroys the journal and stands for a stop of the program; the
        // next object has to rebuild its state from the file.
        Sdk::EventJournal journal("events", dir);
        for (int i = 0; i < 5; ++i) journal.Append({{"event", "e" + std::to_string(i)}});
        journal.Acknowledge(2);
    }
    // A stop in the middle of writing a line leaves half a line behind.
    { std::ofstream(dir + "/events.jsonl", std::ios::app) << R"({"event": "half)"; }
    // Filled from the second opening and compared in the third: a receiver can recognise an event
    // sent again only if its id is stored and not made anew.
    std::vector<std::string> ids;
    {
        Sdk::EventJournal journal("events", dir);
        const auto pending = journal.Pending();
        // Five events less two acknowledged ones leave e2, e3 and e4. The half-written line is not
        // counted and does not stop the reading.
        ASSERT_EQ(pending.size(), 3u);
        for (size_t i = 0; i < pending.size(); ++i) {
            const auto json = nlohmann::json::parse(pending[i]);
            EXPECT_EQ(json["event"], "e" + std::to_string(i + 2));
            ids.push_back(json["id"]);
        }
        // Appended behind the half line. It must not be joined to that remnant, or the fourth
        // entry expected below would be unreadable.
        journal.Append({{"event", "e5"}});
    }
    Sdk::EventJournal journal("events", dir);
    const auto pending = journal.Pending();
    ASSERT_EQ(pending.size(), 4u);
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(nlohmann::json::parse(pending[i])["id"], ids[i]) << "ids stay the same when sent again";
    EXPECT_NE(nlohmann::json::parse(pending[3])["id"], ids[0]);
}

TEST_F(AnalyticsTest, AttributionNeverWritesItsToken) {
    auto service = std::make_unique<Sdk::JournalAttributionService>(dataDir.string());
    // The raw pointer is taken before ownership moves to Install, because the test still needs the
    // service's state and journal path.
    Sdk::JournalAttributionService* attribution = service.get();
    Sdk::AttributionService::Install(std::move(service));
    ScriptedSdk& sdk = InstallScriptedSdk();
    WriteContent("config/ads", R"({"type": "AdsConfig", "sdkKey": "k"})");
    LoadScene(
        R"({"name": "Ads", "components": [{"type": "AdManager"}, {"type": "AdjustLogger", "AdjustAppToken": "TOKEN-xyz"}]})");
    Frames(1);
    sdk.FinishInit();
    EXPECT_TRUE(attribution->IsStarted());
    AdManager::OnApplovinAdsRevenuePaid.Invoke(
        Sdk::AdInfo{"rv-1", "LocalNetwork", "REWARDED", "revive_3", 0.012});
    // The file is read while the service is still running, so the revenue entry has to be on disk
    // as soon as the event returns.
    std::ifstream in(attribution->journal().path());
    std::stringstream all;
    all << in.rdbuf();
    // These two checks prove that the revenue entry was really written; without them an empty file
    // would pass the search for the token.
    EXPECT_NE(all.str().find("\"source\":\"applovin_max_sdk\""), std::string::npos);
    EXPECT_NE(all.str().find("revive_3"), std::string::npos);
    EXPECT_EQ(all.str().find("TOKEN-xyz"), std::string::npos);
    for (const auto& line : infos) EXPECT_EQ(line.find("TOKEN-xyz"), std::string::npos) << line;
}

}  // namespace
}  // namespace API::test
