// Remote configuration through the web service: defaults on the first and second run without
// network, one fetch for several Inits, stored copies, typed reads, and every way an endpoint
// can fail (down, slow, 500, garbage) leaving the game going with one log line.
#include "services/remoteconfig/ApiRemoteData.h"
#include "services/remoteconfig/AppRemoteDatas.h"
#include "services/remoteconfig/RemoteConfigHelper.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "services/sdk/WebRemoteConfigService.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/support/LocalHttpServer.h"

namespace API::test {
namespace {

using testsupport::LocalHttpServer;

using RemoteConfig::ApiRemoteData;
using RemoteConfig::AppRemoteDatas;
using RemoteConfig::RemoteConfigManager;

// Each test installs its endpoint before Boot, since Boot loads the scene whose holders bind their
// members and start the fetch. WaitProcessed then runs frames until the manager has processed the
// values, which also happens after a failed fetch.
class RemoteConfigTest : public ServicesTest {
protected:
    /// The start scene's remote holders: the manager, AppRemoteDatas and (optionally) ApiRemoteData.
    void Boot(bool withApi = false) {
        std::string objects =
            R"({"name": "Remote", "components": [{"type": "RemoteConfigManager", "id": "remote"}]},
                                 {"name": "AppDatas", "components": [{"type": "AppRemoteDatas"}]})";
        // The leading comma is needed because LoadScene puts this text between the brackets of one
        // JSON array.
        if (withApi)
            objects +=
                R"(, {"name": "ApiDatas", "components": [{"type": "ApiRemoteData", "remoteManager": "#remote"}]})";
        LoadScene(objects);
        remote = RemoteConfigManager::Ins();
        ASSERT_NE(remote, nullptr);
        // Some tests boot several times, so the count starts again and the new connection replaces
        // the old one. Subscribing follows the load, so a completion announced during LoadScene
        // itself would not be counted.
        fetchCount = 0;
        fetched = RemoteConfigManager::OnFetchComplete.Subscribe([this] { ++fetchCount; });
    }
    bool WaitProcessed() {
        return RunUntil([&] { return remote->IsFetchedDatas(); });
    }

    RemoteConfigManager* remote = nullptr;
    int fetchCount = 0;
    engine::Connection fetched;
};

// Three runs share one settings store. The first has nothing stored and ends with the default 30,
// which is then found in the store; the second receives false and 12.5; the third cannot fetch and
// must keep the second's values instead of falling back to true and 30.
TEST_F(RemoteConfigTest, FirstAndSecondRunWithoutNetworkUseDefaultsThenStoredValues) {
    // A dead address: every fetch fails; processing runs on what the service has.
    UseRemoteEndpoint(LocalHttpServer::DeadUrl("/values"));
    Boot();
    AppRemoteDatas* datas = AppRemoteDatas::Ins();
    EXPECT_TRUE(datas->UseRate);
    ASSERT_TRUE(WaitProcessed());
    EXPECT_EQ(fetchCount, 1);
    EXPECT_FLOAT_EQ(datas->TimeDelayShowFlyVehicle, 30.f);
    EXPECT_EQ(engine::Prefs::GetFloat("time_delay_show_fly_vehicle_remote_float"), 30.f);
    EXPECT_TRUE(LogHas("===========> Firebase Fetch Complete <==========="));

    // A run that reached the server stores its values...
    NextRun();
    LocalHttpServer server;
    // The boolean comes as text and the float as a number; both forms have to reach the typed
    // members.
    server.SetRoute("/values", {200, R"({"use_rate": "false", "time_delay_show_fly_vehicle": 12.5})"});
    UseRemoteEndpoint(server.Url("/values"));
    Boot();
    ASSERT_TRUE(WaitProcessed());
    EXPECT_FALSE(AppRemoteDatas::Ins()->UseRate);
    EXPECT_FLOAT_EQ(AppRemoteDatas::Ins()->TimeDelayShowFlyVehicle, 12.5f);

    // ...and the next run without network starts with them, before and after processing.
    NextRun();
    UseRemoteEndpoint(LocalHttpServer::DeadUrl("/values"));
    Boot();
    EXPECT_FALSE(AppRemoteDatas::Ins()->UseRate) << "bound at set-up from the stored copy";
    EXPECT_FLOAT_EQ(AppRemoteDatas::Ins()->TimeDelayShowFlyVehicle, 12.5f);
    ASSERT_TRUE(WaitProcessed());
    EXPECT_FLOAT_EQ(AppRemoteDatas::Ins()->TimeDelayShowFlyVehicle, 12.5f);
}

TEST_F(RemoteConfigTest, TheShippedFileDefaultAlwaysAnswers) {
    // The content root points at the shipped folder just while the service is built from its
    // settings. It must go back before Boot, because the test's scene is written to the test's own
    // folder.
    engine::Resources::SetContentRoot(OBBY_SOURCE_DIR "/content");
    Sdk::RemoteConfigService::Install(Sdk::WebRemoteConfigService::FromSettings());
    engine::Resources::SetContentRoot(contentDir.string());
    Boot();
    ASSERT_TRUE(WaitProcessed());
    EXPECT_EQ(Sdk::RemoteConfigService::Get().LastFetchStatus(), Sdk::FetchStatus::Success);
    EXPECT_EQ(RemoteConfig::RemoteConfigHelper::GetInt("time_delay_show_fly_vehicle"), 30);
}

// The array is valid JSON but still a failure, because the values must form an object. Every case
// has to end in one warning, one completion and untouched defaults, so the game cannot hang on a
// bad endpoint.
TEST_F(RemoteConfigTest, EveryFailingEndpointLeavesTheGameGoingWithOneLine) {
    LocalHttpServer server;
    server.SetRoute("/500", {500, "oops"});
    server.SetRoute("/garbage", {200, "<html>not json</html>"});
    server.SetRoute("/array", {200, "[1, 2]"});
    server.SetRoute("/slow", {200, "", false});
    const std::pair<const char*, std::string> cases[] = {
        {"down", LocalHttpServer::DeadUrl("/values")},
        {"500", server.Url("/500")},
        {"garbage", server.Url("/garbage")},
        {"not an object", server.Url("/array")},
        {"slow", server.Url("/slow")},
    };
    for (const auto& [name, url] : cases) {
        NextRun();
        // Half a second lets the slow case time out well within the 5 s that WaitProcessed allows.
        UseRemoteEndpoint(url, 0.5f);
        std::vector<std::string> warnings;
        // Subscribed before Boot so that warnings from the start are caught too. The list is
        // declared first and so outlives the connection.
        auto c = engine::Log::OnLine().Subscribe([&](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
        });
        Boot();
        ASSERT_TRUE(WaitProcessed()) << name;
        EXPECT_EQ(Sdk::RemoteConfigService::Get().LastFetchStatus(), Sdk::FetchStatus::Failure) << name;
        EXPECT_EQ(warnings.size(), 1u) << name;
        EXPECT_TRUE(AppRemoteDatas::Ins()->UseRate) << name << ": defaults stay";
        EXPECT_EQ(fetchCount, 1) << name;
    }
}

// Both holders have a UseRate member fed by the same key, so the default is added once and the
// single answer has to reach two places.
TEST_F(RemoteConfigTest, OneFetchForThreeInitsAndOneSharedDefault) {
    LocalHttpServer server;
    server.SetRoute("/values", {200, R"({"use_rate": false})"});
    UseRemoteEndpoint(server.Url("/values"));
    Boot(/*withApi=*/true);  // two binds, then the component's own start
    ASSERT_TRUE(WaitProcessed());
    // A surplus request or completion could come late, so a few more frames run before counting.
    Frames(5);
    EXPECT_EQ(server.received().size(), 1u);
    EXPECT_EQ(fetchCount, 1);
    EXPECT_EQ(InfoCount("Add default - saved value: use_rate -- True"), 1u) << "one default for both holders";
    EXPECT_FALSE(AppRemoteDatas::Ins()->UseRate);
    EXPECT_FALSE(ApiRemoteData::Ins()->UseRate) << "both members receive the same value";
}

// Which copies exist depends on what the value can be read as: "7" gives string, float and int
// copies but no bool, 0.25 is not an int, and "true" is a string and a bool.
TEST_F(RemoteConfigTest, StoredCopiesAreWrittenPerReadableTypeAndStringsStartEmpty) {
    LocalHttpServer server;
    server.SetRoute("/values", {200, R"({"flag": "true", "count": "7", "ratio": 0.25, "name": "obby"})"});
    UseRemoteEndpoint(server.Url("/values"));
    Boot();
    ASSERT_TRUE(WaitProcessed());
    struct Stored {
        const char* key;
        bool asString, asFloat, asInt, asBool;
    };
    const Stored table[] = {
        {"flag", true, false, false, true},
        {"count", true, true, true, false},
        {"ratio", true, true, false, false},
        {"name", true, false, false, false},
    };
    for (const Stored& s : table) {
        const std::string key = s.key;
        EXPECT_EQ(engine::Prefs::HasKey(RemoteConfigManager::SaveStringKey(key)), s.asString) << key;
        EXPECT_EQ(engine::Prefs::HasKey(RemoteConfigManager::SaveFloatKey(key)), s.asFloat) << key;
        EXPECT_EQ(engine::Prefs::HasKey(RemoteConfigManager::SaveIntKey(key)), s.asInt) << key;
        EXPECT_EQ(engine::Prefs::HasKey(RemoteConfigManager::SaveBoolKey(key)), s.asBool) << key;
    }
    EXPECT_EQ(RemoteConfig::RemoteConfigHelper::GetInt("count"), 7);
    EXPECT_FLOAT_EQ(RemoteConfig::RemoteConfigHelper::GetFloat("ratio"), 0.25f);
    EXPECT_TRUE(RemoteConfig::RemoteConfigHelper::GetBool("flag"));
    EXPECT_EQ(RemoteConfig::RemoteConfigHelper::GetString("name"), "obby");
    // A string member never stored reads "" at binding, not its own default.
    EXPECT_EQ(std::get<std::string>(RemoteConfigManager::TryGetSaveValue("never", std::string("own"))), "");
}

TEST_F(RemoteConfigTest, AnUnavailableServiceNeverProcesses) {
    UseRemoteEndpoint("");
    Boot();
    // A fixed number of frames, because there is no event to wait for.
    Frames(10);
    EXPECT_FALSE(remote->IsFetchedDatas());
    EXPECT_EQ(fetchCount, 0);
    // Each Init (the bind, then the component's start) finds the service unavailable.
    ASSERT_FALSE(errors.empty());
    // This loop would pass on an empty list, hence the check above; how many lines there are is
    // left open.
    for (const std::string& line : errors) EXPECT_EQ(line, "FirebaseInitFalse");
}

}  // namespace
}  // namespace API::test
