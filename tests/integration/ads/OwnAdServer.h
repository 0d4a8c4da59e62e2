#pragma once
// The stand-in app server for the own ads' runs: its own process over TLS under a test CA that
// the runtime's real HTTP client trusts, what it recorded and the faults it is told to serve;
// and the web view's panels the pages are drawn on.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/ads/DesktopWebView.h"
#include "runtime/Runtime.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/net/HttpClient.h"
#include "support/AppServerProcess.h"
#include "support/TestPki.h"

namespace game::test {

// Ticks with the clock standing still until done(): a transfer's real time does not count
// against the game's own time limits. The deadline only catches a hang.
inline bool awaitTransfer(rt::Runtime& runtime, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        runtime.ticker().tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// The web view's panel showing a page of that title, or none.
inline std::shared_ptr<rt::Container> panelTitled(rt::Stage& stage, const std::string& title) {
    auto layer = stage.child<rt::Container>(DesktopWebView::LAYER_NAME);
    if (!layer) return nullptr;
    for (const auto& child : layer->children()) {
        auto panel = std::dynamic_pointer_cast<rt::Container>(child);
        auto text = panel ? panel->child<rt::TextField>("title") : nullptr;
        if (text && text->text() == title) return panel;
    }
    return nullptr;
}

class OwnAdServer {
public:
    // The suite's keys, made once for all its tests.
    static void makeKeys() {
        keys_ = std::make_unique<rt::test::TestPki>();
        ASSERT_TRUE(keys_->makeLocalServer());
    }
    static void dropKeys() { keys_.reset(); }
    // The runtime's HTTP client, trusting the suite's CA.
    static void installClient(rt::Runtime& runtime) {
        runtime.setService<rt::HttpClient>(rt::createHttpClient(rt::HttpOptions{keys_->cert("ca"), ""}));
    }

    explicit OwnAdServer(rt::Runtime& runtime)
        : runtime_(runtime),
          process_(VANTORO_APPSERVER_BIN, std::vector<std::string>{"--cert", keys_->cert("server"), "--key",
                                                                   keys_->key("server"), "--port", "0"}),
          url_("https://127.0.0.1:" + std::to_string(process_.port())) {}

    bool up() const { return process_.port() > 0; }
    const std::string& url() const { return url_; }

    // The server's record of the requests to a path.
    int requestsTo(const std::string& path) {
        int n = 0;
        bool done = false;
        client().send(rt::HttpRequest::get(url_ + "/_test/requests"), [&](const rt::HttpResult& r) {
            for (std::size_t at = r.body.find("\t" + path + "\t"); at != std::string::npos;
                 at = r.body.find("\t" + path + "\t", at + 1)) {
                ++n;
            }
            done = true;
        });
        EXPECT_TRUE(awaitTransfer(runtime_, [&] { return done; }));
        return n;
    }
    void setFault(const std::string& path, const std::string& kind) {
        bool done = false;
        client().send(rt::HttpRequest::formPost(url_ + "/_test/fault", {{"path", path}, {"kind", kind}}),
                      [&](const rt::HttpResult& r) {
                          EXPECT_EQ(r.status, 200) << path << "=" << kind;
                          done = true;
                      });
        ASSERT_TRUE(awaitTransfer(runtime_, [&] { return done; }));
    }

private:
    rt::HttpClient& client() { return *runtime_.findService<rt::HttpClient>(); }

    inline static std::unique_ptr<rt::test::TestPki> keys_;
    rt::Runtime& runtime_;
    AppServerProcess process_;
    std::string url_;
};

} // namespace game::test
