// Uploads of the event journals: batches by POST to the configured address, acknowledged only by
// a success answer, sent again with the same event ids after a failure or a killed process, and
// the attribution token only in a header.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <set>

#include "engine/core/FrameLoop.h"
#include "services/sdk/JournalServices.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/support/LocalHttpServer.h"

namespace API::test::upload {
namespace {

using testsupport::LocalHttpServer;

/// The ids of the events in one upload's body, in order.
std::vector<std::string> EventIds(const std::string& body) {
    std::vector<std::string> ids;
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object() || !json.contains("events")) return ids;
    for (const auto& event : json["events"]) ids.push_back(event.value("id", ""));
    return ids;
}

std::vector<LocalHttpServer::Request> Posts(const LocalHttpServer& server) {
    std::vector<LocalHttpServer::Request> posts;
    for (const auto& r : server.received())
        if (r.method == "POST") posts.push_back(r);
    return posts;
}

class UploadTest : public ServicesTest {
protected:
    static void StartUploads(Sdk::JournalAnalyticsService& service, const std::string& url, int batchSize = 2,
                             float interval = 0.5f) {
        Sdk::AnalyticsConfig config;
        config.uploadUrl = url;
        config.batchSize = batchSize;
        config.uploadInterval = interval;
        service.StartUploads(config);
    }
    static void LogEvents(Sdk::JournalAnalyticsService& service, int count) {
        for (int i = 0; i < count; ++i) service.LogEvent("stage_" + std::to_string(i), {{"n", double(i)}});
    }
    LocalHttpServer server;
};

TEST_F(UploadTest, SuccessAcknowledgesBatchByBatchAndNothingIsSentTwice) {
    server.SetRoute("/events", {200, "ok"});
    Sdk::JournalAnalyticsService service(dataDir.string());
    LogEvents(service, 5);
    StartUploads(service, server.Url("/events"));
    ASSERT_TRUE(RunUntil([&] { return service.journal().PendingCount() == 0 && !service.uploader()->IsUploading(); }));
    Frames(120);  // later ticks find nothing to send

    const auto posts = Posts(server);
    ASSERT_EQ(posts.size(), 3u);  // batches of 2, 2 and 1
    std::vector<std::string> all;
    for (const auto& post : posts) {
        EXPECT_NE(post.head.find("Content-Type: application/json"), std::string::npos);
        for (const auto& id : EventIds(post.body)) all.push_back(id);
    }
    EXPECT_EQ(all.size(), 5u);
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 5u);

    // A later run opens an empty journal: acknowledged events are gone for good.
    Sdk::JournalAnalyticsService reopened(dataDir.string());
    EXPECT_EQ(reopened.journal().PendingCount(), 0u);
}

TEST_F(UploadTest, FailedUploadsKeepTheirEventsAndResendTheSameIds) {
    struct Case {
        const char* what;
        bool dead;
        LocalHttpServer::Route route;
    };
    const Case cases[] = {
        {"server error", false, {500, "broken"}},
        {"not found", false, {404, "nope"}},
        {"nothing listening", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dataDir / "j");
        Sdk::JournalAnalyticsService service((dataDir / "j").string());
        LogEvents(service, 3);
        const std::string url = c.dead ? LocalHttpServer::DeadUrl("/events") : server.Url("/fail");
        if (!c.dead) server.SetRoute("/fail", c.route);
        StartUploads(service, url, 10, 0.2f);
        // The first attempt fails; the events stay pending.
        ASSERT_TRUE(RunUntil([&] { return service.uploader()->IsUploading(); }));
        ASSERT_TRUE(RunUntil([&] { return !service.uploader()->IsUploading(); }));
        EXPECT_EQ(service.journal().PendingCount(), 3u);

        // The address recovers: the same three events go out once more and are acknowledged.
        const size_t before = Posts(server).size();
        server.SetRoute("/ok", {200, "ok"});
        const std::vector<std::string> pending = service.journal().Pending();
        StartUploads(service, server.Url("/ok"), 10, 0.2f);
        ASSERT_TRUE(RunUntil([&] { return service.journal().PendingCount() == 0; }));
        const auto posts = Posts(server);
        ASSERT_EQ(posts.size(), before + 1);
        std::vector<std::string> expected;
        for (const auto& line : pending) expected.push_back(nlohmann::json::parse(line).value("id", ""));
        EXPECT_EQ(EventIds(posts.back().body), expected);
    }
}

TEST_F(UploadTest, TheAttributionTokenTravelsInAHeaderOnly) {
    server.SetRoute("/attribution", {200, "ok"});
    Sdk::JournalAttributionService service(dataDir.string());
    Sdk::AttributionConfig config;
    config.uploadUrl = server.Url("/attribution");
    config.uploadInterval = 0.2f;
    service.StartUploads(config);
    service.Start("secret-token-81", Sdk::AttributionEnvironment::Sandbox);
    ASSERT_TRUE(RunUntil([&] { return service.journal().PendingCount() == 0; }));
    const auto posts = Posts(server);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NE(posts[0].head.find("App-Token: secret-token-81"), std::string::npos);
    EXPECT_EQ(posts[0].body.find("secret-token-81"), std::string::npos);
    EXPECT_FALSE(LogHas("secret-token-81"));
}

// The child half of the next test: a game process that logs events and is killed by its parent
// while its upload is held open by the server. Runs only when the parent starts it.
TEST_F(UploadTest, DISABLED_ChildProcessUploadingUntilKilled) {
    const char* dir = std::getenv("OBBY_UPLOAD_CHILD_DIR");
    const char* url = std::getenv("OBBY_UPLOAD_CHILD_URL");
    if (!dir || !url) GTEST_SKIP() << "started by KillDuringAnUploadLosesAndDuplicatesNoEvent";
    Sdk::JournalAnalyticsService service(dir);
    LogEvents(service, 7);
    StartUploads(service, url, 4, 0.1f);
    RunUntil([] { return false; }, 30.0);  // killed long before this ends
}

TEST_F(UploadTest, KillDuringAnUploadLosesAndDuplicatesNoEvent) {
    server.SetRoute("/held", {200, "", false});
    const std::string journalDir = (dataDir / "killed").string();
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Everything the child needs is prepared before the fork: it only execs.
    std::vector<std::string> env = {"OBBY_UPLOAD_CHILD_DIR=" + journalDir,
                                    "OBBY_UPLOAD_CHILD_URL=" + server.Url("/held")};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        execle(self.c_str(), self.c_str(), "--gtest_also_run_disabled_tests",
               "--gtest_filter=UploadTest.DISABLED_ChildProcessUploadingUntilKilled", nullptr, envp.data());
        _exit(127);
    }
    // Kill it once its first batch reached the server (and before any answer could).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Posts(server).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";
    const auto held = Posts(server);
    ASSERT_EQ(held.size(), 1u);
    const std::vector<std::string> heldIds = EventIds(held[0].body);
    ASSERT_EQ(heldIds.size(), 4u);

    // The next run sends everything, starting with the cut-off batch under the same ids.
    server.SetRoute("/ok", {200, "ok"});
    Sdk::JournalAnalyticsService next(journalDir);
    ASSERT_EQ(next.journal().PendingCount(), 7u);
    StartUploads(next, server.Url("/ok"), 4, 0.1f);
    ASSERT_TRUE(RunUntil([&] { return next.journal().PendingCount() == 0; }));
    auto posts = Posts(server);
    posts.erase(posts.begin());
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(EventIds(posts[0].body), heldIds);
    std::set<std::string> delivered;
    size_t count = 0;
    for (const auto& post : posts)
        for (const auto& id : EventIds(post.body)) delivered.insert(id), ++count;
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(delivered.size(), 7u);
}

}  // namespace
}  // namespace API::test::upload
