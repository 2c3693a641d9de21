#pragma once
// A tiny HTTP server on 127.0.0.1 (a free port) for web request tests. Routes:
//   /hello     200 "hello world"          /missing   404 "not here"
//   /redirect  302 to /hello              /to-file   302 to file:///etc/hostname
//   /slow      reads the request and never answers (for timeouts and aborts)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {

class LocalHttpServer {
public:
    LocalHttpServer() {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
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

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() const { return requests_.load(); }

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
            if (poll(&p, 1, 20) <= 0) continue;
            const int fd = accept(listen_, nullptr, nullptr);
            if (fd >= 0) Serve(fd);
        }
    }

    void Serve(int fd) {
        // Read the request head (bounded; a test request is small).
        std::string head;
        char buf[1024];
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 1000) <= 0) break;
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) break;
            head.append(buf, static_cast<size_t>(n));
        }
        ++requests_;
        const size_t start = head.find(' ') + 1;
        const std::string path = head.substr(start, head.find(' ', start) - start);
        if (path == "/slow") {
            held_.push_back(fd);
            return;
        }
        if (path == "/hello") return Answer(fd, "200 OK", "hello world");
        if (path == "/redirect") return Answer(fd, "302 Found", "", "Location: /hello\r\n");
        if (path == "/to-file") return Answer(fd, "302 Found", "", "Location: file:///etc/hostname\r\n");
        Answer(fd, "404 Not Found", "not here");
    }

    static void Answer(int fd, const std::string& status, const std::string& body,
                       const std::string& extra = "") {
        const std::string response = "HTTP/1.1 " + status +
                                     "\r\nContent-Length: " + std::to_string(body.size()) +
                                     "\r\nConnection: close\r\n" + extra + "\r\n" + body;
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
    std::atomic<int> requests_{0};
    std::vector<int> held_;  // server thread only until joined
    std::thread thread_;
};

}  // namespace engine::test
