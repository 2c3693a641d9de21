#include "engine/platform/WebRequest.h"

#include <curl/curl.h>

#include <cmath>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/platform/WebUrl.h"

namespace engine {

namespace {

struct Job {
    std::uint64_t id = 0;
    std::string url;
    long timeoutMs = 0;
};

struct Finished {
    std::uint64_t id = 0;
    WebResponse response;
};

/// The worker: one thread driving a curl multi handle. Everything between threads passes
/// through `mutex`; curl_multi_wakeup (safe from any thread) ends the worker's wait at once.
class WebWorker {
public:
    WebWorker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);  // once, on the main thread
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { Run(); });
    }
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

private:
    struct Transfer {
        std::uint64_t id = 0;
        std::string body;
        char error[CURL_ERROR_SIZE] = {};
        bool tooLarge = false;
        bool isFile = false;
    };

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        if (t->body.size() + bytes > WebRequest::kMaxBodyBytes) {
            t->tooLarge = true;
            return 0;  // makes curl fail the transfer
        }
        t->body.append(data, bytes);
        return bytes;
    }

    void Start(const Job& job) {
        auto transfer = std::make_unique<Transfer>();
        transfer->id = job.id;
        transfer->isFile = UrlScheme(job.url) == "file";
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "obby/0.1");
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        if (job.timeoutMs > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, job.timeoutMs);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebWorker::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        curl_multi_add_handle(multi_, easy);
        running_.emplace(easy, std::move(transfer));
    }

    void Finish(CURL* easy, CURLcode code, bool aborted) {
        auto it = running_.find(easy);
        Transfer& t = *it->second;
        Finished f;
        f.id = t.id;
        if (aborted) {
            f.response.isNetworkError = true;
            f.response.error = "aborted";
        } else if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            f.response.statusCode = t.isFile && status == 0 ? 200 : status;
            f.response.body = std::move(t.body);
            if (f.response.statusCode >= 400)
                f.response.error = "HTTP " + std::to_string(f.response.statusCode);
        } else {
            f.response.isNetworkError = true;
            f.response.error =
                t.tooLarge   ? "answer larger than " + std::to_string(WebRequest::kMaxBodyBytes) + " bytes"
                : t.error[0] ? std::string(t.error)
                             : std::string(curl_easy_strerror(code));
        }
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        running_.erase(it);
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.push_back(std::move(f));
    }

    void Run() {
        for (;;) {
            // Step 1: pick up new requests and aborts (or stop).
            std::vector<Job> incoming;
            std::vector<std::uint64_t> aborts;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (stop_) break;
                incoming.assign(std::make_move_iterator(incoming_.begin()),
                                std::make_move_iterator(incoming_.end()));
                incoming_.clear();
                aborts.swap(aborts_);
            }
            for (const Job& job : incoming) Start(job);
            for (std::uint64_t id : aborts)
                for (auto& [easy, t] : running_)
                    if (t->id == id) {
                        Finish(easy, CURLE_OK, /*aborted=*/true);
                        break;
                    }

            // Step 2: move every transfer on and collect the finished ones.
            int stillRunning = 0;
            curl_multi_perform(multi_, &stillRunning);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
                if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result, false);

            // Step 3: sleep until a socket is ready, a timeout is due, or we are woken.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        for (auto& [easy, t] : running_) {
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
        }
        running_.clear();
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    bool stop_ = false;                                             // guarded by mutex_
    std::deque<Job> incoming_;                                      // guarded by mutex_
    std::vector<std::uint64_t> aborts_;                             // guarded by mutex_
    std::vector<Finished> finished_;                                // guarded by mutex_
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> running_;  // worker thread only
};

struct Waiting {
    std::shared_ptr<WebRequest::Operation> operation;
    WebRequest::Callback callback;
};

/// Main-thread side.
struct WebState {
    std::unique_ptr<WebWorker> worker;
    std::unordered_map<std::uint64_t, Waiting> waiting;
    std::vector<Finished> refused;  // failed before reaching the worker; delivered like the rest
    std::uint64_t nextId = 0;
    Connection stage;
};
WebState& W() {
    static WebState state;
    return state;
}

}  // namespace

std::shared_ptr<WebRequest::Operation> WebRequest::Get(std::string url, float timeoutSeconds,
                                                       Callback callback) {
    auto& w = W();
    if (!w.stage.IsConnected())
        w.stage = FrameLoop::Get().AddSystem(LoopStage::Input, [] { DeliverCompleted(); });

    auto op = std::make_shared<Operation>();
    op->id_ = ++w.nextId;
    op->url_ = url;
    w.waiting.emplace(op->id_, Waiting{op, std::move(callback)});

    // Guard: only the schemes we mean to fetch reach curl.
    const std::string scheme = UrlScheme(url);
    if (scheme != "http" && scheme != "https" && scheme != "file") {
        Log::Error("WebRequest: refused \"{}\" (only http, https and file addresses)", RedactedUrl(url));
        Finished f;
        f.id = op->id_;
        f.response.isNetworkError = true;
        f.response.error = "unsupported address";
        w.refused.push_back(std::move(f));
        return op;
    }
    if (!w.worker) w.worker = std::make_unique<WebWorker>();
    const long timeoutMs = timeoutSeconds > 0.f && std::isfinite(timeoutSeconds)
                               ? std::max(1L, std::lround(static_cast<double>(timeoutSeconds) * 1000.0))
                               : 0L;
    w.worker->Add(Job{op->id_, std::move(url), timeoutMs});
    return op;
}

void WebRequest::Operation::Abort() {
    auto& w = W();
    if (done_ || !w.worker || !w.waiting.count(id_)) return;
    w.worker->Abort(id_);
}

void WebRequest::DeliverCompleted() {
    auto& w = W();
    std::vector<Finished> finished = std::exchange(w.refused, {});
    if (w.worker) {
        std::vector<Finished> fromWorker = w.worker->TakeFinished();
        finished.insert(finished.end(), std::make_move_iterator(fromWorker.begin()),
                        std::make_move_iterator(fromWorker.end()));
    }
    for (Finished& f : finished) {
        auto it = w.waiting.find(f.id);
        if (it == w.waiting.end()) continue;  // abandoned at shutdown
        Waiting waiting = std::move(it->second);
        w.waiting.erase(it);
        waiting.operation->response_ = std::move(f.response);
        waiting.operation->done_ = true;
        if (waiting.callback) waiting.callback(waiting.operation->response_);
    }
}

int WebRequest::inFlight() {
    return static_cast<int>(W().waiting.size());
}

void WebRequest::Shutdown() {
    auto& w = W();
    w.worker.reset();  // wakes the worker, which drops every transfer and exits
    w.waiting.clear();
    w.refused.clear();
}

}  // namespace engine
