/*
 * Runs a small HTTP server on one background thread, which the constructor starts and the
 * destructor stops and joins. The thread takes one connection at a time, parses the request,
 * records it under the mutex, counts it, and then answers by path and closes the socket. Recording
 * comes before answering, so a client that has its response can already find its request in
 * received(). Each connection carries a single request. A connection to /slow stays open,
 * unanswered, until the server is destroyed.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 (a free port) for web request tests. Routes:
//   /hello     200 "hello world"          /missing   404 "not here"
//   /redirect  302 to /hello              /to-file   302 to file:///etc/hostname
//   /echo      200 "<METHOD> <Content-Type> <body>"
//   /fail      500 "server error"         /big       200 with a body of 100,000 bytes
//   /slow      reads the request and never answers (for timeouts and aborts)
// Every request is kept (method, path, headers, body) for the test to check.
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

namespace engine::test {

class LocalHttpServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
    };

    LocalHttpServer() {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
        addr.sin_port = 0;
        bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listen_, 16);
        socklen_t len = sizeof addr;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, when the socket already listens: a client may connect as soon as the
        // constructor returns, and waits in the backlog until the thread accepts it.
        thread_ = std::thread([this] { Run(); });
    }
    ~LocalHttpServer() {
        stop_ = true;
        // The join comes before any close, because the thread uses `listen_` and `held_` until it
        // ends.
        thread_.join();
        for (int fd : held_) close(fd);
        close(listen_);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() const { return requests_.load(); }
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

private:
    void Run() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // The 20 ms timeout brings the loop back to check `stop_` even when no client
            // connects.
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
        // Returns false on a second of silence, on end of stream and on an error, so a stalled
        // client cannot hold the only thread for good.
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
        // find gives npos, the largest size_t, when the blank line never came; min turns that into
        // "all of the data is head", and the body then stays empty.
        const size_t headEnd = std::min(data.find("\r\n\r\n"), data.size());
        Request request = ParseHead(data.substr(0, headEnd));
        const size_t length =
            request.headers.count("content-length") ? std::stoul(request.headers["content-length"]) : 0;
        // The 4 is the length of the blank-line marker. With a 60-byte head and Content-Length 5,
        // reading goes on until 69 bytes are in.
        while (data.size() < headEnd + 4 + length && data.size() < (1u << 22))
            if (!readMore()) break;
        if (headEnd + 4 <= data.size()) request.body = data.substr(headEnd + 4, length);
        // Path and echo are copied out first, because the request is moved into the list below.
        const std::string path = request.path;
        // operator[] yields an empty string for an absent Content-Type, and also adds that empty
        // entry to the recorded request.
        const std::string echo = request.method + " " + request.headers["content-type"] + " " + request.body;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            received_.push_back(std::move(request));
        }
        // Raised after the push, so once requests() shows n, received() holds at least n entries.
        ++requests_;
        if (path == "/slow") {
            held_.push_back(fd);
            return;
        }
        if (path == "/hello") return Answer(fd, "200 OK", "hello world");
        if (path == "/echo") return Answer(fd, "200 OK", echo);
        if (path == "/fail") return Answer(fd, "500 Internal Server Error", "server error");
        if (path == "/big") return Answer(fd, "200 OK", std::string(100000, 'x'));
        if (path == "/redirect") return Answer(fd, "302 Found", "", "Location: /hello\r\n");
        if (path == "/to-file") return Answer(fd, "302 Found", "", "Location: file:///etc/hostname\r\n");
        Answer(fd, "404 Not Found", "not here");
    }

    static Request ParseHead(const std::string& head) {
        Request r;
        const size_t lineEnd = std::min(head.find("\r\n"), head.size());
        const std::string first = head.substr(0, lineEnd);
        const size_t space = first.find(' ');
        r.method = first.substr(0, space);
        // For "GET /hello HTTP/1.1" the space is at 3, so the path starts at 4 and runs 6
        // characters to the next space. A line with no space gives an empty path.
        const size_t start = space == std::string::npos ? first.size() : space + 1;
        r.path = first.substr(start, first.find(' ', start) - start);
        size_t at = lineEnd + 2;
        while (at < head.size()) {
            const size_t end = std::min(head.find("\r\n", at), head.size());
            const std::string line = head.substr(at, end - at);
            if (const size_t colon = line.find(':'); colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                // The cast matters because tolower is undefined for negative char values.
                for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                std::string value = line.substr(colon + 1);
                // A value of nothing but spaces finds npos, which erases it whole.
                value.erase(0, value.find_first_not_of(' '));
                // A repeated header keeps its last value.
                r.headers[name] = value;
            }
            at = end + 2;
        }
        return r;
    }

    static void Answer(int fd, const std::string& status, const std::string& body,
                       const std::string& extra = "") {
        const std::string response = "HTTP/1.1 " + status +
                                     "\r\nContent-Length: " + std::to_string(body.size()) +
                                     "\r\nConnection: close\r\n" + extra + "\r\n" + body;
        size_t sent = 0;
        // write may take only part of a large response such as /big, so the loop carries on from
        // what was sent.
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
    std::atomic<int> requests_{0};
    std::vector<int> held_;  // server thread only until joined
    mutable std::mutex mutex_;
    std::vector<Request> received_;  // guarded by mutex_
    std::thread thread_;
};

}  // namespace engine::test
