#pragma once
// Plain GET requests (libcurl) that never block the game. One worker thread runs every transfer
// at once; each result is handed to the main thread and its callback runs there, at the frame
// loop's Input stage, in the frame after it finished. Poll the returned operation's isDone()
// instead of (or as well as) passing a callback.
//
// Addresses: http, https and file (offline defaults in content/). Redirects are followed (up to
// 10), but only to http or https, so a remote answer can never make us read a local file.
// Loopback addresses never go through a proxy.
//
// Outcomes (WebResponse):
//   answered:       isNetworkError false, statusCode the final HTTP status (a file read gives 200);
//                   404 and other error statuses are answers too (isHttpError()).
//   no answer:      isNetworkError true (refused, unknown host, timed out, aborted, bad address),
//                   statusCode 0, error says why.
//
// Shutdown() aborts everything in flight at once (no callbacks run) and joins the worker; the
// next Get starts it again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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
        /// Stops the transfer; the callback then runs with an "aborted" network error.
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
    /// Hands finished results to their operations and callbacks (the Input stage runs it).
    static void DeliverCompleted();
    /// Requests started and not yet delivered.
    static int inFlight();
    /// Aborts every request without running callbacks and stops the worker.
    static void Shutdown();

    /// Largest body kept, in bytes; a longer answer fails as a network error.
    static constexpr size_t kMaxBodyBytes = 64u << 20;
};

}  // namespace engine
