/*
 * A background thread polls the listening socket and serves one connection at a time: it reads the
 * request, records it, looks up the route and either answers or keeps the socket open. The test
 * thread sets routes and reads the records through the same mutex. A route is looked up once its
 * request has been read, so it has to be set before the client sends.
 */
#pragma once
// A small HTTP server on 127.0.0.1 (a free port) for the services' tests. Each path answers
// what its route says: a status and a body, or no answer at all (held until the server stops);
// requests (method, path, body) are recorded.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace API::test {

class TestHttpServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        bool answer = true;  // false: read the request and never answer
    };
    struct Request {
        std::string method, path, body;
        std::string head;  // request line and headers, as received
    };

    TestHttpServer() {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // The zeroed address leaves port 0, so bind lets the kernel pick a free port, and
        // getsockname reads back which one it was.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listen_, 16);
        socklen_t len = sizeof addr;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, in the constructor body: by now the socket listens, and the members
        // declared after thread_ are constructed too.
        thread_ = std::thread([this] { Run(); });
    }
    ~TestHttpServer() {
        stop_ = true;
        // Run notices stop_ after its current poll, at most about 20 ms when idle. Only after the
        // join can held_ be walked without a lock.
        thread_.join();
        for (int fd : held_) close(fd);
        close(listen_);
    }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    void SetRoute(const std::string& path, Route route) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(route);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Returns a copy made under the lock, so a test can walk it while the server records more.
    std::vector<Request> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    /// A loopback address nothing listens on.
    static std::string DeadUrl(const std::string& path) {
        // The socket is bound to obtain a free port but never listens, so a connection there is
        // refused.
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        close(fd);
        return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + path;
    }

private:
    void Run() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            const int fd = accept(listen_, nullptr, nullptr);
            if (fd >= 0) Serve(fd);
        }
    }
    void Serve(int fd) {
        std::string data;
        char buf[4096];
        size_t headEnd = std::string::npos;
        size_t contentLength = 0;
        while (data.size() < (1u << 20)) {
            if (headEnd == std::string::npos) {
                headEnd = data.find("\r\n\r\n");
                if (headEnd != std::string::npos) {
                    // Header names ignore case, hence the lowered copy. Lowering keeps the length,
                    // so the offset also fits data; 15 skips "content-length:", and stoul passes
                    // the blank and stops at the line end.
                    const size_t at = Lower(data.substr(0, headEnd)).find("content-length:");
                    if (at != std::string::npos) contentLength = std::stoul(data.substr(at + 15));
                }
            }
            // With a 100-byte head and Content-Length 20, reading ends at 124 bytes. Without that
            // header the length stays 0 and the blank line ends the request.
            if (headEnd != std::string::npos && data.size() >= headEnd + 4 + contentLength) break;
            pollfd p{fd, POLLIN, 0};
            // A client silent for one second ends the reading; what arrived is still recorded and
            // answered.
            if (poll(&p, 1, 1000) <= 0) break;
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) break;
            data.append(buf, static_cast<size_t>(n));
        }
        Request request;
        // For "GET /events?x=1 HTTP/1.1" the spaces are at 3 and 15, giving the 11-character path
        // "/events?x=1".
        const size_t sp1 = data.find(' '), sp2 = data.find(' ', sp1 + 1);
        if (sp1 != std::string::npos && sp2 != std::string::npos) {
            request.method = data.substr(0, sp1);
            request.path = data.substr(sp1 + 1, sp2 - sp1 - 1);
        }
        if (headEnd != std::string::npos) {
            request.head = data.substr(0, headEnd);
            request.body = data.substr(headEnd + 4);
        }
        Route route{404, "not here", true};
        {
            // Recording comes before the reply, so a client that has its answer finds its request
            // in requests().
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
            const std::string bare = request.path.substr(0, request.path.find('?'));
            if (auto it = routes_.find(bare); it != routes_.end()) route = it->second;
        }
        if (!route.answer) {
            // Left open, the socket keeps the client waiting until the destructor closes it.
            held_.push_back(fd);
            return;
        }
        const std::string reply = "HTTP/1.1 " + std::to_string(route.status) +
                                  " X\r\nContent-Length: " + std::to_string(route.body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + route.body;
        (void)!write(fd, reply.data(), reply.size());
        close(fd);
    }
    static std::string Lower(std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<Request> requests_;
    // Used by the server thread alone until the join, so mutex_ does not cover it.
    std::vector<int> held_;
};

}  // namespace API::test
