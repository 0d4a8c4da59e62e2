#pragma once
// Local servers and a real-clock runtime for the HTTP client's tests.
#include <gtest/gtest.h>

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/net/HttpResult.h"
#include "support/TestPki.h"

namespace rt {
inline void PrintTo(HttpResultKind kind, std::ostream* os) { *os << kindName(kind); }
} // namespace rt

namespace rt::test {

// A cpp-httplib server (plain or TLS) on 127.0.0.1, a free port, in a background thread.
class LocalServer {
public:
    LocalServer() : server_(std::make_unique<httplib::Server>()) { setUp(); }
    LocalServer(const std::string& certFile, const std::string& keyFile)
        : server_(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())) {
        setUp();
    }
    ~LocalServer() { stop(); }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    httplib::Server& routes() { return *server_; }
    // Binds and starts serving; the listening socket accepts from here on.
    void start() {
        ASSERT_TRUE(server_->is_valid());
        port_ = server_->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // stop() only reaches a server whose loop runs: wait for it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!server_->is_running() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(server_->is_running());
    }
    void stop() {
        if (!thread_.joinable()) return;
        server_->stop();
        thread_.join();
    }
    int port() const { return port_; }
    std::string url(const std::string& scheme, const std::string& host, const std::string& path) const {
        return scheme + "://" + host + ":" + std::to_string(port_) + path;
    }
    std::string http(const std::string& path) const { return url("http", "127.0.0.1", path); }
    std::string https(const std::string& path, const std::string& host = "127.0.0.1") const {
        return url("https", host, path);
    }

private:
    void setUp() {
        // Clients close their connections first; this only bounds a stray keep-alive at stop.
        server_->set_keep_alive_timeout(1);
        server_->set_tcp_nodelay(true);
    }
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

// Accepts one connection, reads the request, sends `reply` and closes: a server that dies
// mid-answer. Gives up after a few seconds so a broken test cannot hang.
class RawServer {
public:
    explicit RawServer(std::string reply) : reply_(std::move(reply)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 4) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            ADD_FAILURE() << "raw server: cannot listen";
            return;
        }
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serveOne(); });
    }
    ~RawServer() {
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    void serveOne() {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 4000) != 1) return;
        const int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        std::string got;
        char buf[4096];
        while (got.find("\r\n\r\n") == std::string::npos) {
            pollfd q{c, POLLIN, 0};
            if (::poll(&q, 1, 4000) != 1) break;
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        (void)::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        ::close(c);
    }
    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// A runtime on the real clock, pumped tick by tick as the window backend would.
class RealRuntime {
public:
    RealRuntime() : runtime_(std::make_unique<Runtime>(Runtime::Options{.virtualClock = false})) {
        runtime_->log().setMinLevel(LogLevel::Debug);
        runtime_->log().setWriter([this](LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    Runtime& rt() { return *runtime_; }
    Ticker& ticker() { return runtime_->ticker(); }

    void tick() { runtime_->ticker().tick(); }
    // Ticks (1 ms apart) until done(); false past a limit that only catches a hang.
    bool pumpUntil(const std::function<bool()>& done, int limitMs = 30000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (std::chrono::steady_clock::now() < end) {
            tick();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    std::vector<std::string> logLines;

private:
    std::unique_ptr<Runtime> runtime_;
};

} // namespace rt::test
