// Web GET against a server inside the test: answers, error statuses, refused connections,
// timeouts, aborts and shutdown; results always arrive on the main thread at the Input stage.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "tests/engine/core/CoreTestSupport.h"
#include "tests/engine/platform/web/LocalHttpServer.h"

namespace engine::test {
namespace {

class WebRequestTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        lines = Log::OnLine().Subscribe([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        WebRequest::Shutdown();
        SceneTest::TearDown();
    }
    /// Runs frames until `done` holds or `seconds` of real time pass; true if it held.
    bool RunUntil(const std::function<bool()>& done, double seconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    WebResponse Fetch(const std::string& url, float timeout = 10.f) {
        auto op = WebRequest::Get(url, timeout);
        EXPECT_TRUE(RunUntil([&] { return op->isDone(); })) << url;
        return op->response();
    }

    LocalHttpServer server;
    std::vector<std::string> errors;
    Connection lines;
};

TEST_F(WebRequestTest, AnswerArrivesOnTheMainThreadAtTheInputStage) {
    std::vector<std::string> calls;
    std::thread::id callbackThread;
    auto op = WebRequest::Get(server.Url("/hello"), 10.f, [&](const WebResponse& r) {
        calls.push_back("callback " + r.body);
        callbackThread = std::this_thread::get_id();
    });
    Connection inputProbe =
        FrameLoop::Get().AddSystem(LoopStage::UIEvents, [&] { calls.push_back("ui events"); });
    EXPECT_EQ(WebRequest::inFlight(), 1);

    // Nothing is delivered between frames, however long the answer has been there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server.requests() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(RunUntil([&] { return op->isDone(); }));

    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "callback hello world") << "delivered at Input, before UI events";
    EXPECT_EQ(calls.back(), "ui events");
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_TRUE(op->response().ok());
    EXPECT_EQ(op->response().statusCode, 200);
    EXPECT_EQ(WebRequest::inFlight(), 0);
}

struct OutcomeCase {
    std::string url;
    long status;
    bool networkError;
    std::string body;
    std::string errorContains;
};

TEST_F(WebRequestTest, OutcomesOfTheUsualCases) {
    const auto file = std::filesystem::path(OBBY_BINARY_DIR) / "web_request_test.json";
    std::ofstream(file) << R"({"use_rate": true})";
    const std::vector<OutcomeCase> cases = {
        {server.Url("/hello"), 200, false, "hello world", ""},
        {server.Url("/missing"), 404, false, "not here", "HTTP 404"},
        {server.Url("/redirect"), 200, false, "hello world", ""},
        {"http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/", 0, true, "", "onnect"},
        {"file://" + file.string(), 200, false, R"({"use_rate": true})", ""},
        {"file://" + file.string() + ".missing", 0, true, "", "ouldn't"},
        // A remote answer must not lead us into local files.
        {server.Url("/to-file"), 0, true, "", "rotocol"},
    };
    for (const OutcomeCase& c : cases) {
        const WebResponse r = Fetch(c.url);
        EXPECT_EQ(r.statusCode, c.status) << c.url << ": " << r.error;
        EXPECT_EQ(r.isNetworkError, c.networkError) << c.url << ": " << r.error;
        EXPECT_EQ(r.body, c.body) << c.url;
        if (c.errorContains.empty())
            EXPECT_EQ(r.error, "") << c.url;
        else
            EXPECT_NE(r.error.find(c.errorContains), std::string::npos) << c.url << ": " << r.error;
        EXPECT_EQ(r.isHttpError(), c.status >= 400) << c.url;
    }
    std::filesystem::remove(file);
}

TEST_F(WebRequestTest, UnansweredRequestTimesOut) {
    const WebResponse r = Fetch(server.Url("/slow"), 0.3f);
    EXPECT_TRUE(r.isNetworkError);
    EXPECT_EQ(r.statusCode, 0);
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
}

TEST_F(WebRequestTest, OtherSchemesAreRefusedWithoutTouchingTheNetwork) {
    for (const std::string url : {"ftp://127.0.0.1/x", "gopher://example.org", "not an address", "",
                                  "dict://127.0.0.1:1/?key=secret"}) {
        const WebResponse r = Fetch(url);
        EXPECT_TRUE(r.isNetworkError) << url;
        EXPECT_EQ(r.error, "unsupported address") << url;
    }
    EXPECT_EQ(errors.size(), 5u);
    for (const std::string& e : errors)
        EXPECT_EQ(e.find("secret"), std::string::npos) << "keys stay out of the log";
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(WebRequestTest, AbortEndsARequestWithAnAbortedError) {
    int calls = 0;
    WebResponse seen;
    auto op = WebRequest::Get(server.Url("/slow"), 30.f, [&](const WebResponse& r) {
        ++calls;
        seen = r;
    });
    ASSERT_TRUE(RunUntil([&] { return server.requests() == 1; }));
    op->Abort();
    ASSERT_TRUE(RunUntil([&] { return op->isDone(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seen.isNetworkError);
    EXPECT_EQ(seen.error, "aborted");
    op->Abort();  // after the end: nothing happens
    Frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(WebRequestTest, ShutdownDropsRequestsInFlightAndTheNextGetStartsAgain) {
    int calls = 0;
    auto op = WebRequest::Get(server.Url("/slow"), 60.f, [&](const WebResponse&) { ++calls; });
    ASSERT_TRUE(RunUntil([&] { return server.requests() == 1; }));
    WebRequest::Shutdown();  // must return at once, not wait for the 60 s time-out
    Frames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(WebRequest::inFlight(), 0);

    EXPECT_TRUE(Fetch(server.Url("/hello")).ok());
}

TEST_F(WebRequestTest, ManyRequestsRunAtOnce) {
    std::vector<std::shared_ptr<WebRequest::Operation>> ops;
    ops.push_back(WebRequest::Get(server.Url("/slow"), 30.f));  // one stuck request holds up nothing
    for (int i = 0; i < 8; ++i)
        ops.push_back(WebRequest::Get(server.Url(i % 2 ? "/hello" : "/missing"), 10.f));
    ASSERT_TRUE(RunUntil([&] {
        for (size_t i = 1; i < ops.size(); ++i)
            if (!ops[i]->isDone()) return false;
        return true;
    }));
    for (size_t i = 1; i < ops.size(); ++i) EXPECT_EQ(ops[i]->response().statusCode, i % 2 ? 404 : 200) << i;
    EXPECT_FALSE(ops[0]->isDone());
}

}  // namespace
}  // namespace engine::test
