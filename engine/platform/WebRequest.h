#pragma once
// Web requests (libcurl) that never block the game: GET, and POST (or PUT, PATCH, DELETE) with
// headers and a body. One worker thread runs every transfer at once; each result is handed to the
// main thread and its callback runs there, at the frame loop's Input stage. Poll the returned
// operation's isDone() instead of (or as well as) passing a callback.
//
// When results arrive:
//   as they come (windowed play, the default): at the first Input stage after the answer came.
//   deterministic (headless and replay runs, SetDeterministicDelivery(N)): exactly N frames after
//                   the request, in the order the requests were made; the main thread waits at
//                   that frame for an answer that is late (at most the request's timeout, or
//                   kDeterministicWaitSeconds when it has none). The same run gives the same
//                   frame-by-frame game however fast the network or the machine is.
//
// Addresses: http, https and file. Redirects are followed (up to 10), but only to http or https,
// so a remote answer can never make us read a local file. File addresses are read with GET only
// and only inside the allowed folders (SetFileRoots: the app allows the content folder and the
// data directory); a file outside them, also through a symbolic link, is refused. Loopback
// addresses never go through a proxy. Addresses in log lines are redacted (RedactedUrl).
//
// Outcomes (WebResponse):
//   answered:       isNetworkError false, statusCode the final HTTP status (a file read gives 200);
//                   404, 500 and other error statuses are answers too (isHttpError()).
//   no answer:      isNetworkError true (refused, unknown host, timed out, aborted, answer too
//                   large, bad address or request), statusCode 0, error says why.
//
// Shutdown() aborts everything in flight at once (no callbacks run) and joins the worker; the
// next request starts it again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct WebResponse {
    /// Final HTTP status; 200 for a file read; 0 when nothing answered.
    long statusCode = 0;
    std::string body;
    /// Nothing answered (see above).
    bool isNetworkError = false;
    /// Why it failed ("Couldn't connect to server", "HTTP 404", "aborted"); empty on success.
    std::string error;

    bool isHttpError() const { return !isNetworkError && statusCode >= 400; }
    bool ok() const { return !isNetworkError && statusCode >= 200 && statusCode < 300; }
};

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

/// One request to send.
struct WebRequestSpec {
    /// "GET", "POST", "PUT", "PATCH" or "DELETE" (upper case).
    std::string method = "GET";
    std::string url;
    /// Extra headers ("Content-Type", "Authorization" ...). Names are HTTP tokens; values hold no
    /// line breaks or control characters. A request that breaks this is refused, never sent.
    WebHeaders headers;
    /// Sent as is (not with GET); at most WebRequest::kMaxRequestBodyBytes.
    std::string body;
    /// Seconds before giving up; 0 or less: no limit.
    float timeoutSeconds = 10.f;
    /// Largest answer kept, in bytes; a longer one fails as a network error.
    size_t maxAnswerBytes = 64u << 20;
};

class WebRequest {
public:
    using Callback = std::function<void(const WebResponse&)>;

    /// One request, as the main thread sees it.
    class Operation {
    public:
        const std::string& url() const { return url_; }
        /// True from the Input stage at which its result was delivered.
        bool isDone() const { return done_; }
        /// Valid once isDone().
        const WebResponse& response() const { return response_; }
        /// Stops the transfer; the callback then runs with an "aborted" network error (at the next
        /// Input stage, or at its fixed frame in deterministic runs).
        void Abort();

    private:
        friend class WebRequest;
        std::uint64_t id_ = 0;
        std::string url_;
        bool done_ = false;
        WebResponse response_;
    };

    /// Starts a GET of `url`, giving up after `timeoutSeconds` (0 or less: no limit). Must be
    /// called on the main thread.
    static std::shared_ptr<Operation> Get(std::string url, float timeoutSeconds, Callback callback = {});
    /// Starts a POST of `body` with the given Content-Type ("application/json",
    /// "application/x-www-form-urlencoded"; see FormBody). Main thread only.
    static std::shared_ptr<Operation> Post(std::string url, std::string body, std::string contentType,
                                           float timeoutSeconds, Callback callback = {});
    /// Starts any request. Main thread only.
    static std::shared_ptr<Operation> Send(WebRequestSpec spec, Callback callback = {});

    /// "a=1&b=x%20y": fields encoded for an application/x-www-form-urlencoded body.
    static std::string FormBody(const WebHeaders& fields);

    /// Hands finished results to their operations and callbacks (the Input stage runs it).
    static void DeliverCompleted();
    /// Requests started and not yet delivered.
    static int inFlight();
    /// Aborts every request without running callbacks and stops the worker.
    static void Shutdown();

    /// Delivers every result exactly `frames` frames after its request (at least 1); 0 goes back
    /// to delivering results as they come. Applies to requests started from now on.
    static void SetDeterministicDelivery(int frames);
    static int deterministicDelivery();
    /// The folders file addresses may be read from (replaces the previous list). Until it is
    /// called they are the resource store's content folder, $OBBY_CONTENT_DIR and the data
    /// directory.
    static void SetFileRoots(std::vector<std::string> roots);

    /// Largest answer kept by default, in bytes.
    static constexpr size_t kMaxBodyBytes = 64u << 20;
    /// Largest request body sent, in bytes.
    static constexpr size_t kMaxRequestBodyBytes = 16u << 20;
    /// How long a deterministic run waits at its delivery frame for a request without a timeout.
    static constexpr float kDeterministicWaitSeconds = 60.f;
};

}  // namespace engine
