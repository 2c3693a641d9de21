/*
 * Fetches web and file addresses on a background thread and hands the answers back on the main
 * thread. A request gets an id and a waiting entry first and is then checked; a refused one is
 * answered on the spot, the others go to the worker as a job. The worker drives curl and returns
 * finished answers by id, and the Input stage of the frame loop matches them to their entries and
 * runs the callbacks. Operations and callbacks stay on the main thread; only jobs, aborts and
 * results cross over, under one mutex. In deterministic runs an answer is held, or waited for,
 * until a fixed frame.
 */
#include "engine/platform/WebRequest.h"

#include <curl/curl.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/WebUrl.h"

namespace engine {

namespace {

// One request on its way to the worker. It owns its strings, so the worker shares no text with the
// caller. A timeoutMs of 0 means no time limit is set on the transfer.
struct Job {
    std::uint64_t id = 0;
    WebRequestSpec spec;
    long timeoutMs = 0;
    bool isFile = false;
};

// An answer on its way back. It carries only the id, because the operation and its callback stay
// in the main thread's waiting map.
struct Finished {
    std::uint64_t id = 0;
    WebResponse response;
};

// The casts matter: std::tolower is undefined for negative values, which a plain char above 0x7F
// can be.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

WebResponse NetworkError(std::string why) {
    WebResponse r;
    r.isNetworkError = true;
    r.error = std::move(why);
    return r;
}

/// The worker: one thread driving a curl multi handle. Everything between threads passes
/// through `mutex`; curl_multi_wakeup (safe from any thread) ends the worker's wait at once.
class WebWorker {
public:
    // The thread starts last, in the body: by then multi_ is set and the members declared after
    // thread_, such as the mutex and the queues, are constructed. Run uses them at once.
    WebWorker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);  // once, on the main thread
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { Run(); });
    }
    // The order counts: set the flag, wake the worker out of its poll, join, and only then free
    // the multi handle that the worker uses until it exits. Without the wake-up, quitting could
    // take as long as the poll's one-second limit.
    ~WebWorker() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }
    WebWorker(const WebWorker&) = delete;
    WebWorker& operator=(const WebWorker&) = delete;

    void Add(Job job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            incoming_.push_back(std::move(job));
        }
        curl_multi_wakeup(multi_);
    }
    // Only queues the wish; the worker looks the id up later. An id whose transfer has already
    // finished is not found there and changes nothing.
    void Abort(std::uint64_t id) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            aborts_.push_back(id);
        }
        curl_multi_wakeup(multi_);
    }
    std::vector<Finished> TakeFinished() {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::exchange(finished_, {});
    }
    /// Waits until at least one result is there or `deadline` passes, then takes them all.
    std::vector<Finished> WaitFinished(std::chrono::steady_clock::time_point deadline) {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate is checked before sleeping and after each wake-up, so a result that came
        // in earlier is taken at once and a spurious wake-up does not end the wait. Past the
        // deadline the returned list may be empty.
        finishedSignal_.wait_until(lock, deadline, [this] { return !finished_.empty(); });
        return std::exchange(finished_, {});
    }

private:
    // What curl needs to stay in place while a transfer runs. The easy handle holds raw pointers
    // into this object, so it lives on the heap and must outlast the handle.
    struct Transfer {
        std::uint64_t id = 0;
        std::string requestBody;  // curl reads it from here while the transfer runs
        curl_slist* headers = nullptr;
        std::string body;
        size_t maxBytes = WebRequest::kMaxBodyBytes;
        // curl writes its detailed message here. It can stay empty on a failure, in which case
        // Finish falls back to the generic text for the code.
        char error[CURL_ERROR_SIZE] = {};
        bool tooLarge = false;
        bool isFile = false;

        ~Transfer() { curl_slist_free_all(headers); }
    };

    // curl calls this for each piece of the body, on the worker thread. The limit is inclusive:
    // with maxBytes 10 and 8 bytes held, a piece of 2 is accepted and a piece of 3 ends the
    // transfer.
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        if (t->body.size() + bytes > t->maxBytes) {
            t->tooLarge = true;
            return 0;  // makes curl fail the transfer
        }
        t->body.append(data, bytes);
        return bytes;
    }

    // Turns a job into a running curl transfer. curl copies string options such as the URL, but
    // not the post body, the header list or the error buffer, so those live in the Transfer.
    void Start(Job& job) {
        auto transfer = std::make_unique<Transfer>();
        transfer->id = job.id;
        transfer->isFile = job.isFile;
        transfer->maxBytes = job.spec.maxAnswerBytes;
        transfer->requestBody = std::move(job.spec.body);
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, job.spec.url.c_str());
        // Keeps curl from using signals for its time-outs, which is needed when it runs outside
        // the main thread.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, job.isFile ? "file" : "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        // Set apart from the first address's protocols, so a web server cannot redirect a request
        // to a local file.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "obby/0.1");
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        if (job.timeoutMs > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, job.timeoutMs);

        // Method and body. A body is sent from our own buffer, with its exact length.
        const std::string& method = job.spec.method;
        // PUT, PATCH and DELETE also go through curl's POST path, which sends the body; only the
        // method word is replaced below. An empty body goes out with length 0.
        if (method != "GET") {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->requestBody.data());
            // With an explicit size curl does not look for a terminating zero, so a body may
            // contain zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(transfer->requestBody.size()));
            if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        }
        bool hasContentType = false;
        for (const auto& [name, value] : job.spec.headers) {
            // curl_slist_append copies the text, so the temporary string may die at the end of the
            // line.
            transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
            hasContentType = hasContentType || EqualsIgnoringCase(name, "Content-Type");
        }
        // A body is sent with the type the caller names, or none (never curl's form default).
        if (!hasContentType) transfer->headers = curl_slist_append(transfer->headers, "Content-Type:");
        // No "100 continue" round trip before a body: servers that do not speak it would stall us.
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebWorker::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        curl_multi_add_handle(multi_, easy);
        // Moving the unique_ptr leaves the Transfer where it is, so the raw pointers given to curl
        // above stay valid.
        running_.emplace(easy, std::move(transfer));
    }

    // Builds the answer, frees the transfer and queues the result. Used both for transfers curl
    // reports as done and for aborted ones, where `code` is ignored.
    void Finish(CURL* easy, CURLcode code, bool aborted) {
        auto it = running_.find(easy);
        Transfer& t = *it->second;
        Finished f;
        f.id = t.id;
        if (aborted) {
            f.response = NetworkError("aborted");
        } else if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            // File transfers have no HTTP status and curl reports 0, so a file that was read
            // counts as 200.
            f.response.statusCode = t.isFile && status == 0 ? 200 : status;
            f.response.body = std::move(t.body);
            // An HTTP error status still came with an answer: the body is kept and the response is
            // not turned into a network error, only given an error text.
            if (f.response.statusCode >= 400)
                f.response.error = "HTTP " + std::to_string(f.response.statusCode);
        } else {
            // The size limit is tested first, because curl itself only sees a failed write and
            // would describe it that way.
            f.response =
                NetworkError(t.tooLarge   ? "answer larger than " + std::to_string(t.maxBytes) + " bytes"
                             : t.error[0] ? std::string(t.error)
                                          : std::string(curl_easy_strerror(code)));
        }
        // The handle goes first and the Transfer last, because the handle points at its headers
        // and buffers. After the erase `t` dangles; `f` already holds all that is needed.
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        running_.erase(it);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_.push_back(std::move(f));
        }
        finishedSignal_.notify_all();
    }

    void Run() {
        for (;;) {
            // Step 1: pick up new requests and aborts (or stop).
            std::vector<Job> incoming;
            std::vector<std::uint64_t> aborts;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Checked before the queues are taken, so jobs still queued at shutdown are never
                // started.
                if (stop_) break;
                incoming.assign(std::make_move_iterator(incoming_.begin()),
                                std::make_move_iterator(incoming_.end()));
                incoming_.clear();
                aborts.swap(aborts_);
            }
            // Starts come before aborts: a request made and aborted between two rounds arrives in
            // both lists, and its abort must find it in running_.
            for (Job& job : incoming) Start(job);
            for (std::uint64_t id : aborts)
                for (auto& [easy, t] : running_)
                    if (t->id == id) {
                        Finish(easy, CURLE_OK, /*aborted=*/true);
                        // Finish has just erased this element, so the loop must not advance from
                        // it.
                        break;
                    }

            // Step 2: move every transfer on and collect the finished ones.
            int stillRunning = 0;
            curl_multi_perform(multi_, &stillRunning);
            int left = 0;
            // The result code is read before Finish runs, because removing the handle makes `msg`
            // invalid.
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
                if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result, false);

            // Step 3: sleep until a socket is ready, a timeout is due, or we are woken.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Transfers still running at stop are dropped without a result. The handles are freed
        // here, before clear() destroys the Transfers they point to.
        for (auto& [easy, t] : running_) {
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
        }
        running_.clear();
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable finishedSignal_;
    bool stop_ = false;                                             // guarded by mutex_
    std::deque<Job> incoming_;                                      // guarded by mutex_
    std::vector<std::uint64_t> aborts_;                             // guarded by mutex_
    std::vector<Finished> finished_;                                // guarded by mutex_
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> running_;  // worker thread only
};

// The main thread's record of a request from Send until its callback is due. A dueFrame of 0 means
// the answer is delivered as soon as it is there.
struct Waiting {
    std::shared_ptr<WebRequest::Operation> operation;
    WebRequest::Callback callback;
    std::optional<WebResponse> result;  // arrived, not yet delivered
    bool aborted = false;               // the answer no longer counts
    /// Deterministic runs: the Input stage (counted by DeliverCompleted) it is delivered at.
    std::uint64_t dueFrame = 0;
    /// How long that stage may wait for it.
    double waitSeconds = 0;
};

/// Main-thread side.
struct WebState {
    // Created by the first request that passes the checks, and again by the next such request
    // after a Shutdown.
    std::unique_ptr<WebWorker> worker;
    std::map<std::uint64_t, Waiting> waiting;  // by id: the order requests were made
    // Keeps counting across Shutdown, so an id is not given out a second time.
    std::uint64_t nextId = 0;
    std::uint64_t frame = 0;  // DeliverCompleted calls so far
    int fixedFrames = 0;
    // Unset means the default folders; a set but empty list allows no folder, so each file address
    // is refused.
    std::optional<std::vector<std::string>> fileRoots;
    Connection stage;
};
WebState& W() {
    static WebState state;
    return state;
}

// -- Checks made before anything is sent ----------------------------------------------------

bool IsTokenChar(unsigned char c) {
    // Letters, digits and these marks are what HTTP allows in a header name.
    return std::isalnum(c) ||
           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

/// Why the request may not be sent, or "" when it may.
std::string CheckRequest(const WebRequestSpec& spec, const std::string& scheme) {
    static const char* const kMethods[] = {"GET", "POST", "PUT", "PATCH", "DELETE"};
    bool knownMethod = false;
    // The comparison is exact, so "get" is refused.
    for (const char* m : kMethods) knownMethod = knownMethod || spec.method == m;
    if (!knownMethod) return "unsupported method";
    if (scheme != "http" && scheme != "https" && scheme != "file") return "unsupported address";
    if (scheme == "file" && spec.method != "GET") return "file addresses are only read";
    if (spec.method == "GET" && !spec.body.empty()) return "a GET request has no body";
    if (spec.body.size() > WebRequest::kMaxRequestBodyBytes) return "request body too large";
    for (const auto& [name, value] : spec.headers) {
        bool ok = !name.empty();
        for (unsigned char c : name) ok = ok && IsTokenChar(c);
        // Control characters other than tab are refused; a line break in a value would otherwise
        // start a header line of its own. Bytes from 0x80 up pass.
        for (unsigned char c : value) ok = ok && (c >= 0x20 || c == '\t') && c != 0x7F;
        if (!ok) return "bad header";
    }
    return {};
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Works on bytes, so a UTF-8 "é" becomes "%C3%A9". Letters, digits, "-._~" and the characters in
// `keep` stay as they are.
std::string PercentEncode(std::string_view text, std::string_view keep) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) ||
            std::string_view("-._~").find(static_cast<char>(c)) != std::string_view::npos ||
            keep.find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Built anew for each file request while no roots are set, so a content or data folder chosen
// later is picked up.
std::vector<std::string> DefaultFileRoots() {
    std::vector<std::string> roots;
    if (const std::string& content = Resources::contentRoot(); !content.empty()) roots.push_back(content);
    if (const char* content = std::getenv("OBBY_CONTENT_DIR"); content && *content)
        roots.emplace_back(content);
    if (const std::string& data = DataDirectory::Path(); !data.empty()) roots.push_back(data);
    return roots;
}

/// The file a file address names, resolved (links followed) and inside an allowed folder, as the
/// address curl is given; "" with `why` set when it is refused.
std::string ResolveFileUrl(const std::string& url, std::string& why) {
    // file://[localhost]/absolute/path, percent-encoded; no query or fragment.
    std::string_view rest = std::string_view(url).substr(std::string_view("file:").size());
    // The comma form sets `why` and returns the empty string in one statement; the refusals below
    // use it too. The caller has checked that the scheme is "file", so its five characters were
    // dropped unread.
    if (rest.substr(0, 2) != "//") return why = "file address without a path", "";
    rest.remove_prefix(2);
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return why = "file address without a path", "";
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") return why = "file address on another host", "";
    const std::string_view encoded = rest.substr(slash);
    if (encoded.find_first_of("?#") != std::string_view::npos) return why = "file address with a query", "";
    std::string path;
    // Decodes exactly once, and before the path is resolved, so an encoded ".." is treated like a
    // plain one. "/a%20b" becomes "/a b"; a "%" without two hex digits after it is kept as it
    // stands.
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '%' && i + 2 < encoded.size() && HexValue(encoded[i + 1]) >= 0 &&
            HexValue(encoded[i + 2]) >= 0) {
            path += static_cast<char>(HexValue(encoded[i + 1]) * 16 + HexValue(encoded[i + 2]));
            i += 2;
        } else {
            path += encoded[i];
        }
    }
    // An encoded zero byte would cut the path short once it is passed on as a C string.
    if (path.find('\0') != std::string::npos) return why = "bad file address", "";

    namespace fs = std::filesystem;
    std::error_code ec;
    // The weak form accepts a path whose last parts do not exist, so a missing file is not refused
    // here and curl reports it.
    const fs::path resolved = fs::weakly_canonical(fs::path(path), ec);
    if (ec) return why = "file cannot be resolved: " + ec.message(), "";
    if (fs::exists(resolved, ec) && !fs::is_regular_file(resolved, ec)) return why = "not a regular file", "";

    auto& w = W();
    const std::vector<std::string> roots = w.fileRoots ? *w.fileRoots : DefaultFileRoots();
    for (const std::string& root : roots) {
        const fs::path base = fs::weakly_canonical(fs::path(root), ec);
        if (ec || base.empty()) continue;
        // Compares whole path components, not text. Under root "/data", "/data/saves/a" gives
        // "saves/a" and is accepted, while "/database/a" gives "../database/a" and is passed over.
        const fs::path relative = resolved.lexically_relative(base);
        if (relative.empty() || *relative.begin() == "..") continue;
        return "file://" + PercentEncode(resolved.string(), "/");
    }
    why = "file outside the content and data folders";
    return {};
}

}  // namespace

std::shared_ptr<WebRequest::Operation> WebRequest::Get(std::string url, float timeoutSeconds,
                                                       Callback callback) {
    WebRequestSpec spec;
    spec.url = std::move(url);
    spec.timeoutSeconds = timeoutSeconds;
    return Send(std::move(spec), std::move(callback));
}

std::shared_ptr<WebRequest::Operation> WebRequest::Post(std::string url, std::string body,
                                                        std::string contentType, float timeoutSeconds,
                                                        Callback callback) {
    WebRequestSpec spec;
    spec.method = "POST";
    spec.url = std::move(url);
    spec.body = std::move(body);
    if (!contentType.empty()) spec.headers.emplace_back("Content-Type", std::move(contentType));
    spec.timeoutSeconds = timeoutSeconds;
    return Send(std::move(spec), std::move(callback));
}

// Does not run the callback itself: even a refused request is answered by a later
// DeliverCompleted, so callers see the same order of events in both cases.
std::shared_ptr<WebRequest::Operation> WebRequest::Send(WebRequestSpec spec, Callback callback) {
    auto& w = W();
    // Hooks delivery into the frame loop on the first request, and again if that connection has
    // gone.
    if (!w.stage.IsConnected())
        w.stage = FrameLoop::Get().AddSystem(LoopStage::Input, [] { DeliverCompleted(); });

    auto op = std::make_shared<Operation>();
    op->id_ = ++w.nextId;
    op->url_ = spec.url;
    // Zero, negative, NaN and infinite time-outs all mean no limit.
    const bool hasTimeout = spec.timeoutSeconds > 0.f && std::isfinite(spec.timeoutSeconds);
    // Rounded to milliseconds but at least 1, because 0 stands for no limit: 2.5 s gives 2500, and
    // 0.0004 s gives 1 instead of 0.
    const long timeoutMs =
        hasTimeout ? std::max(1L, std::lround(static_cast<double>(spec.timeoutSeconds) * 1000.0)) : 0L;
    Waiting& entry = w.waiting[op->id_];
    entry.operation = op;
    entry.callback = std::move(callback);
    if (w.fixedFrames > 0) {
        // Counted in DeliverCompleted calls: sent at frame 10 with a delay of 2, the answer comes
        // at call 12. The sum is at least 1, so it cannot be mistaken for the 0 of a normal run.
        entry.dueFrame = w.frame + static_cast<std::uint64_t>(w.fixedFrames);
        // The transfer's own time-out ends it first; the margin covers the worker's hand-over.
        entry.waitSeconds = hasTimeout ? timeoutMs / 1000.0 + 1.0 : kDeterministicWaitSeconds;
    }

    // Guard: only well-formed requests for the addresses we mean to fetch reach curl.
    const std::string scheme = UrlScheme(spec.url);
    std::string why = CheckRequest(spec, scheme);
    if (why.empty() && scheme == "file") {
        // Only the spec sent to curl gets the resolved address; the operation keeps the one the
        // caller gave.
        spec.url = ResolveFileUrl(spec.url, why);
    }
    if (!why.empty()) {
        Log::Error("WebRequest: refused {} \"{}\" ({})", spec.method.substr(0, 8), RedactedUrl(op->url_),
                   why);
        entry.result = NetworkError(why);
        return op;
    }
    if (!w.worker) w.worker = std::make_unique<WebWorker>();
    w.worker->Add(Job{op->id_, std::move(spec), timeoutMs, scheme == "file"});
    return op;
}

std::string WebRequest::FormBody(const WebHeaders& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        out += PercentEncode(name, "") + '=' + PercentEncode(value, "");
    }
    return out;
}

// The callback still runs, with the "aborted" error, at the next delivery or at the due frame in
// deterministic runs. Repeated calls, and calls after delivery or Shutdown, do nothing.
void WebRequest::Operation::Abort() {
    auto& w = W();
    auto it = w.waiting.find(id_);
    if (done_ || it == w.waiting.end() || it->second.aborted) return;
    // Decided here, on the main thread, so an answer that races the abort never counts.
    it->second.aborted = true;
    it->second.result = NetworkError("aborted");
    if (w.worker) w.worker->Abort(id_);
}

// Runs in three steps: store what the worker has finished, choose the ids to deliver, then run
// their callbacks. The frame count rises first, so due frames are compared with the current call.
void WebRequest::DeliverCompleted() {
    auto& w = W();
    ++w.frame;
    const auto take = [&w](std::vector<Finished> finished) {
        for (Finished& f : finished) {
            auto it = w.waiting.find(f.id);
            // The worker may have finished a transfer before it saw the abort; the error already
            // stored must not be overwritten.
            if (it == w.waiting.end() || it->second.aborted) continue;  // abandoned or aborted
            it->second.result = std::move(f.response);
        }
    };
    if (w.worker) take(w.worker->TakeFinished());

    // What is delivered now, in request order: everything that arrived, or in deterministic runs
    // everything due at this frame (waiting for it if it is late).
    std::vector<std::uint64_t> now;
    for (auto& [id, entry] : w.waiting) {
        if (entry.dueFrame == 0) {
            if (entry.result) now.push_back(id);
            continue;
        }
        if (entry.dueFrame > w.frame) continue;
        if (!entry.result && w.worker) {
            const auto deadline = std::chrono::steady_clock::now() +
                                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(entry.waitSeconds));
            // Blocks the main thread. Each wait may bring answers to other requests, which are
            // stored too, so the loop goes on until this one is there or its time is up.
            while (!entry.result && std::chrono::steady_clock::now() < deadline)
                take(w.worker->WaitFinished(deadline));
        }
        if (!entry.result) {
            // Marked as aborted so that an answer arriving after this point is ignored.
            entry.aborted = true;
            entry.result = NetworkError("no answer by its delivery frame");
            if (w.worker) w.worker->Abort(id);
        }
        now.push_back(id);
    }

    // Goes by id and looks each one up again, because callbacks may send, abort or shut down and
    // so change the map. A request sent from a callback is not in `now` and waits for a later
    // call.
    for (std::uint64_t id : now) {
        auto it = w.waiting.find(id);
        if (it == w.waiting.end()) continue;  // dropped by a Shutdown from an earlier callback
        // Taken out of the map before the callback, so the request no longer counts as in flight,
        // and the local copy keeps the operation and callback alive if the callback calls
        // Shutdown.
        Waiting waiting = std::move(it->second);
        w.waiting.erase(it);
        waiting.operation->response_ = std::move(*waiting.result);
        waiting.operation->done_ = true;
        if (waiting.callback) waiting.callback(waiting.operation->response_);
    }
}

int WebRequest::inFlight() {
    return static_cast<int>(W().waiting.size());
}

// Callbacks of dropped requests are not run and their operations are not marked done. The worker
// is joined here, so the call returns once its thread has ended.
void WebRequest::Shutdown() {
    auto& w = W();
    w.worker.reset();  // wakes the worker, which drops every transfer and exits
    w.waiting.clear();
}

// Applies to requests sent from now on; those already waiting keep the due frame they got in Send.
// Zero or less turns it off.
void WebRequest::SetDeterministicDelivery(int frames) {
    W().fixedFrames = std::max(0, frames);
}

int WebRequest::deterministicDelivery() {
    return W().fixedFrames;
}

void WebRequest::SetFileRoots(std::vector<std::string> roots) {
    W().fileRoots = std::move(roots);
}

}  // namespace engine
