#pragma once
// A small HTTP server on 127.0.0.1 (a free port) for the tests of web requests and of the
// services that send them. Each path answers what its route says: a status, extra header lines
// and a body, an echo of the request, or no answer at all (held until the server stops). A path
// without a route answers 404 "not here"; a query string is not part of the path looked up.
// Every request is kept (method, path, headers, body and the head as received).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LocalHttpServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        bool answer = true;        // false: read the request and never answer
        bool echo = false;         // answer "<METHOD> <Content-Type> <body>" of the request
        std::string extraHeaders;  // header lines of the answer, each ending in "\r\n"
    };
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
        std::string head;  // request line and headers, as received
    };

    LocalHttpServer() {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listen_, 16);
        socklen_t len = sizeof addr;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~LocalHttpServer() {
        stop_ = true;
        thread_.join();
        for (int fd : held_) close(fd);
        close(listen_);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void SetRoute(const std::string& path, Route route) {
        std::lock_guard<std::mutex> lock(mutex_);
        routes_[path] = std::move(route);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requestCount() const { return requestCount_.load(); }
    /// Every request served so far, in order.
    std::vector<Request> received() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

    /// A loopback port nothing listens on (bound, then released), for "connection refused".
    static int ClosedPort() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        close(fd);
        return ntohs(addr.sin_port);
    }
    static std::string DeadUrl(const std::string& path) {
        return "http://127.0.0.1:" + std::to_string(ClosedPort()) + path;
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
        // Read the request head, then as much body as Content-Length says (bounded; a test
        // request is small).
        std::string data;
        char buf[4096];
        const auto readMore = [&] {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 1000) <= 0) return false;
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) return false;
            data.append(buf, static_cast<size_t>(n));
            return true;
        };
        while (data.find("\r\n\r\n") == std::string::npos && data.size() < 16384)
            if (!readMore()) break;
        const size_t headEnd = std::min(data.find("\r\n\r\n"), data.size());
        Request request = ParseHead(data.substr(0, headEnd));
        const size_t length =
            request.headers.count("content-length") ? std::stoul(request.headers["content-length"]) : 0;
        while (data.size() < headEnd + 4 + length && data.size() < (1u << 22))
            if (!readMore()) break;
        if (headEnd + 4 <= data.size()) request.body = data.substr(headEnd + 4, length);
        const std::string echo = request.method + " " + request.headers["content-type"] + " " + request.body;

        Route route{404, "not here"};
        {
            std::lock_guard<std::mutex> lock(mutex_);
            const std::string bare = request.path.substr(0, request.path.find('?'));
            if (auto it = routes_.find(bare); it != routes_.end()) route = it->second;
            received_.push_back(std::move(request));
        }
        ++requestCount_;
        if (!route.answer) {
            held_.push_back(fd);
            return;
        }
        Answer(fd, route.status, route.echo ? echo : route.body, route.extraHeaders);
    }

    static Request ParseHead(const std::string& head) {
        Request r;
        r.head = head;
        const size_t lineEnd = std::min(head.find("\r\n"), head.size());
        const std::string first = head.substr(0, lineEnd);
        const size_t space = first.find(' ');
        r.method = first.substr(0, space);
        const size_t start = space == std::string::npos ? first.size() : space + 1;
        r.path = first.substr(start, first.find(' ', start) - start);
        size_t at = lineEnd + 2;
        while (at < head.size()) {
            const size_t end = std::min(head.find("\r\n", at), head.size());
            const std::string line = head.substr(at, end - at);
            if (const size_t colon = line.find(':'); colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                std::string value = line.substr(colon + 1);
                value.erase(0, value.find_first_not_of(' '));
                r.headers[name] = value;
            }
            at = end + 2;
        }
        return r;
    }

    static const char* Reason(int status) {
        switch (status) {
            case 200:
                return "OK";
            case 302:
                return "Found";
            case 404:
                return "Not Found";
            case 500:
                return "Internal Server Error";
            default:
                return "Status";
        }
    }

    static void Answer(int fd, int status, const std::string& body, const std::string& extraHeaders) {
        const std::string response = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
                                     "\r\nContent-Length: " + std::to_string(body.size()) +
                                     "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
        size_t sent = 0;
        while (sent < response.size()) {
            const ssize_t n = write(fd, response.data() + sent, response.size() - sent);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        close(fd);
    }

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requestCount_{0};
    std::vector<int> held_;  // server thread only until joined
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;  // guarded by mutex_
    std::vector<Request> received_;        // guarded by mutex_
    std::thread thread_;
};

}  // namespace testsupport
