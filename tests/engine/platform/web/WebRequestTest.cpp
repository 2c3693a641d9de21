// Web requests against a server inside the test: GET and POST answers, error statuses, refused
// connections, timeouts, oversized answers, aborts and shutdown; requests refused before they are
// sent; file addresses kept inside the allowed folders; results always arrive on the main thread
// at the Input stage, and on a fixed frame in deterministic runs.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/WebUrl.h"
#include "tests/engine/core/CoreTestSupport.h"
#include "tests/support/LocalHttpServer.h"

namespace engine::test {
namespace {

using testsupport::LocalHttpServer;

/// The paths these tests fetch: plain answers, a redirect in and one out of http, an echo of the
/// request, a server error, a large body, and one that never answers (timeouts and aborts).
void ServeWebTestRoutes(LocalHttpServer& server) {
    server.SetRoute("/hello", {200, "hello world"});
    server.SetRoute("/redirect", {.status = 302, .extraHeaders = "Location: /hello\r\n"});
    server.SetRoute("/to-file", {.status = 302, .extraHeaders = "Location: file:///etc/hostname\r\n"});
    server.SetRoute("/echo", {.echo = true});
    server.SetRoute("/fail", {500, "server error"});
    server.SetRoute("/big", {200, std::string(100000, 'x')});
    server.SetRoute("/slow", {.answer = false});
}

class WebRequestTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ServeWebTestRoutes(server);
        lines = Log::OnLine().Subscribe([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        WebRequest::Shutdown();
        WebRequest::SetDeterministicDelivery(0);
        WebRequest::SetFileRoots({});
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
        WebRequestSpec spec;
        spec.url = url;
        spec.timeoutSeconds = timeout;
        return Fetch(spec);
    }
    WebResponse Fetch(const WebRequestSpec& spec) {
        auto op = WebRequest::Send(spec);
        EXPECT_TRUE(RunUntil([&] { return op->isDone(); })) << spec.method << " " << spec.url;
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
    while (server.requestCount() == 0 && std::chrono::steady_clock::now() < deadline)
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
    WebRequest::SetFileRoots({OBBY_BINARY_DIR});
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
    EXPECT_EQ(server.requestCount(), 0);
}

struct SendCase {
    WebRequestSpec spec;
    long status;
    bool networkError;
    std::string body;
    std::string errorContains;
};

TEST_F(WebRequestTest, PostSendsMethodHeadersAndBodyAndReportsEveryOutcome) {
    const auto spec = [this](std::string method, std::string path, std::string body, WebHeaders headers = {},
                             float timeout = 10.f, size_t maxAnswer = WebRequest::kMaxBodyBytes) {
        WebRequestSpec s;
        s.method = std::move(method);
        s.url = path.rfind("http", 0) == 0 ? path : server.Url(path);
        s.body = std::move(body);
        s.headers = std::move(headers);
        s.timeoutSeconds = timeout;
        s.maxAnswerBytes = maxAnswer;
        return s;
    };
    const std::string json = R"({"events":[{"name":"reach_Stage","stage":3}]})";
    const std::string large(200000, 'b');  // longer than one socket write
    const std::string closed = "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/";
    const std::vector<SendCase> cases = {
        {spec("POST", "/echo", json, {{"Content-Type", "application/json"}}), 200, false,
         "POST application/json " + json, ""},
        {spec("PUT", "/echo", WebRequest::FormBody({{"a b", "c&d=e"}, {"n", "1"}}),
              {{"Content-Type", "application/x-www-form-urlencoded"}}),
         200, false, "PUT application/x-www-form-urlencoded a%20b=c%26d%3De&n=1", ""},
        {spec("POST", "/echo", large, {{"Content-Type", "text/plain"}}), 200, false,
         "POST text/plain " + large, ""},
        {spec("POST", "/echo", ""), 200, false, "POST  ", ""},
        {spec("POST", "/fail", json), 500, false, "server error", "HTTP 500"},
        {spec("POST", closed, json), 0, true, "", "onnect"},
        {spec("POST", "/slow", json, {}, 0.3f), 0, true, "", "timed out"},
        {spec("GET", "/big", "", {}, 10.f, 1000), 0, true, "", "larger than 1000 bytes"},
        {spec("POST", "/big", json, {}, 10.f, 100000), 200, false, std::string(100000, 'x'), ""},
    };
    for (const SendCase& c : cases) {
        const WebResponse r = Fetch(c.spec);
        const std::string what = c.spec.method + " " + c.spec.url;
        EXPECT_EQ(r.statusCode, c.status) << what << ": " << r.error;
        EXPECT_EQ(r.isNetworkError, c.networkError) << what << ": " << r.error;
        EXPECT_EQ(r.body, c.body) << what;
        if (c.errorContains.empty())
            EXPECT_EQ(r.error, "") << what;
        else
            EXPECT_NE(r.error.find(c.errorContains), std::string::npos) << what << ": " << r.error;
    }

    // What the server saw of the first request: method, path, headers and the exact body.
    const auto seen = server.received();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/echo");
    EXPECT_EQ(seen[0].headers.at("content-type"), "application/json");
    EXPECT_EQ(seen[0].headers.at("content-length"), std::to_string(json.size()));
    EXPECT_EQ(seen[0].headers.count("expect"), 0u) << "no 100-continue round trip";
    EXPECT_EQ(seen[0].body, json);
}

TEST_F(WebRequestTest, PostHelperSetsTheContentType) {
    auto op = WebRequest::Post(server.Url("/echo"), "k=v", "application/x-www-form-urlencoded", 10.f);
    ASSERT_TRUE(RunUntil([&] { return op->isDone(); }));
    EXPECT_EQ(op->response().body, "POST application/x-www-form-urlencoded k=v");
}

TEST_F(WebRequestTest, BadRequestsAreRefusedBeforeAnythingIsSent) {
    const auto spec = [](std::string method, std::string url, WebHeaders headers = {},
                         std::string body = {}) {
        WebRequestSpec s;
        s.method = std::move(method);
        s.url = std::move(url);
        s.headers = std::move(headers);
        s.body = std::move(body);
        return s;
    };
    const std::string file = "file://" + std::string(OBBY_BINARY_DIR) + "/CMakeCache.txt";
    const std::vector<std::pair<WebRequestSpec, std::string>> cases = {
        {spec("TRACE", server.Url("/echo")), "unsupported method"},
        {spec("post", server.Url("/echo")), "unsupported method"},
        {spec("POST", "ftp://127.0.0.1/x"), "unsupported address"},
        {spec("POST", file, {}, "x"), "file addresses are only read"},
        {spec("GET", server.Url("/echo"), {}, "body"), "a GET request has no body"},
        // A value that would start a second header, or a name that is not a token.
        {spec("POST", server.Url("/echo"), {{"X-Note", "a\r\nX-Admin: 1"}}), "bad header"},
        {spec("POST", server.Url("/echo"), {{"X Note", "a"}}), "bad header"},
        {spec("POST", server.Url("/echo"), {{"", "a"}}), "bad header"},
        {spec("POST", server.Url("/echo"), {}, std::string(WebRequest::kMaxRequestBodyBytes + 1, 'x')),
         "request body too large"},
    };
    for (const auto& [s, why] : cases) {
        const WebResponse r = Fetch(s);
        EXPECT_TRUE(r.isNetworkError) << s.method << " " << s.url;
        EXPECT_EQ(r.error, why) << s.method << " " << s.url;
    }
    EXPECT_EQ(errors.size(), cases.size()) << "each refusal is logged once";
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(WebRequestTest, FileAddressesStayInsideTheAllowedFolders) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(OBBY_BINARY_DIR) / "web_file_roots";
    const fs::path outside = fs::path(OBBY_BINARY_DIR) / "web_file_outside.txt";
    fs::remove_all(root);
    fs::create_directories(root / "config");
    std::ofstream(root / "config" / "remote defaults.json") << "{}";
    std::ofstream(outside) << "secret";
    fs::create_symlink(outside, root / "config" / "link.json");
    fs::create_directory_symlink(fs::path(OBBY_BINARY_DIR), root / "up");
    WebRequest::SetFileRoots({root.string()});

    const std::string base = "file://" + root.string();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {base + "/config/remote%20defaults.json", ""},
        {"file://localhost" + root.string() + "/config/remote%20defaults.json", ""},
        {base + "/config/../config/remote%20defaults.json", ""},
        {"file://" + outside.string(), "file outside the content and data folders"},
        {"file:///proc/self/environ", "file outside the content and data folders"},
        {base + "/../web_file_outside.txt", "file outside the content and data folders"},
        {base + "/%2e%2e/web_file_outside.txt", "file outside the content and data folders"},
        {base + "/config/link.json", "file outside the content and data folders"},
        {base + "/up/web_file_outside.txt", "file outside the content and data folders"},
        {base + "/config", "not a regular file"},
        {"file://example.org" + root.string() + "/config/remote%20defaults.json",
         "file address on another host"},
        {base + "/config/remote%20defaults.json?x=1", "file address with a query"},
    };
    for (const auto& [url, why] : cases) {
        const WebResponse r = Fetch(url);
        if (why.empty()) {
            EXPECT_TRUE(r.ok()) << url << ": " << r.error;
            EXPECT_EQ(r.body, "{}") << url;
        } else {
            EXPECT_TRUE(r.isNetworkError) << url;
            EXPECT_EQ(r.error, why) << url;
            EXPECT_EQ(r.body.find("secret"), std::string::npos) << url;
        }
    }
    fs::remove_all(root);
    fs::remove(outside);
}

TEST_F(WebRequestTest, RedactedAddressesKeepNoCredentialsOrParameters) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://example.org/v4/sheets?key=SECRET", "https://example.org/v4/sheets?..."},
        {"https://user:SECRET@example.org/path", "https://...@example.org/path"},
        {"https://user:SECRET@example.org", "https://...@example.org"},
        {"http://example.org/a;jsessionid=SECRET/b?k=1#f", "http://example.org/a;...?..."},
        {"https://example.org/page#SECRET", "https://example.org/page#..."},
        {"https://a@b:SECRET@example.org/x;p", "https://...@example.org/x;..."},
        {"file:///data/config.json", "file:///data/config.json"},
        {"line\nbreak", "line?break"},
    };
    for (const auto& [url, want] : cases) EXPECT_EQ(RedactedUrl(url), want) << url;
}

TEST_F(WebRequestTest, DeterministicRunsDeliverOnAFixedFrameInRequestOrder) {
    WebRequest::SetDeterministicDelivery(3);
    std::vector<std::string> calls;
    int frame = 0;
    Connection counter = FrameLoop::Get().AddSystem(LoopStage::UIEvents, [&] { ++frame; });
    const auto record = [&](std::string name) {
        return [&calls, &frame, name](const WebResponse& r) {
            calls.push_back(name + " at " + std::to_string(frame) + ": " + (r.ok() ? r.body : r.error));
        };
    };
    // A fast answer, a late one (the frame waits for its time-out), a refusal and an abort are
    // all delivered on the third frame after they were asked for, in the order asked.
    auto slow = WebRequest::Get(server.Url("/slow"), 0.4f, record("slow"));
    auto fast = WebRequest::Get(server.Url("/hello"), 10.f, record("fast"));
    auto refused = WebRequest::Get("ftp://127.0.0.1/x", 10.f, record("refused"));
    auto aborted = WebRequest::Get(server.Url("/hello"), 10.f, record("aborted"));
    aborted->Abort();
    // Without running frames: the fast answer is here long before its frame.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server.requestCount() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    Frames(2);
    EXPECT_TRUE(calls.empty()) << "nothing before its frame, however early it arrived";
    EXPECT_FALSE(fast->isDone());
    Frames(1);
    const std::vector<std::string> expected = {"slow at 2: (timed out)", "fast at 2: hello world",
                                               "refused at 2: unsupported address", "aborted at 2: aborted"};
    ASSERT_EQ(calls.size(), expected.size());
    EXPECT_EQ(calls[0].rfind("slow at 2: ", 0), 0u) << calls[0];
    EXPECT_NE(calls[0].find("timed out"), std::string::npos) << calls[0];
    for (size_t i = 1; i < expected.size(); ++i) EXPECT_EQ(calls[i], expected[i]);
    EXPECT_TRUE(fast->isDone());
    EXPECT_EQ(WebRequest::inFlight(), 0);

    // A request made later counts its three frames from its own start.
    auto later = WebRequest::Get(server.Url("/hello"), 10.f, record("later"));
    Frames(2);
    EXPECT_FALSE(later->isDone());
    Frames(1);
    EXPECT_TRUE(later->isDone());
    EXPECT_EQ(calls.back(), "later at 5: hello world");
}

TEST_F(WebRequestTest, AbortEndsARequestWithAnAbortedError) {
    int calls = 0;
    WebResponse seen;
    auto op = WebRequest::Get(server.Url("/slow"), 30.f, [&](const WebResponse& r) {
        ++calls;
        seen = r;
    });
    ASSERT_TRUE(RunUntil([&] { return server.requestCount() == 1; }));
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
    ASSERT_TRUE(RunUntil([&] { return server.requestCount() == 1; }));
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
