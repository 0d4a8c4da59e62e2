// The curl client against a real server on 127.0.0.1, pumped on the real clock.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "runtime/net/HttpClient.h"

namespace rt {
namespace {

// Holds a handler until the test opens it and tells the test how many requests it holds, so
// no test waits on a sleep. Both waits give up after 30 s, so a broken test cannot hang.
class Gate {
public:
    // The count goes up before the wait, so the test thread can see this request while it is held.
    // Handlers and the test share one condition variable, so notify_all is needed: notify_one
    // could wake another held handler and leave the test asleep.
    void hold() {
        std::unique_lock lock(mutex_);
        ++held_;
        cv_.notify_all();
        cv_.wait_for(lock, std::chrono::seconds(30), [this] { return open_; });
    }
    // True once `count` requests have reached the handler.
    bool awaitHeld(int count) {
        std::unique_lock lock(mutex_);
        // held_ never goes down, so count is the total of requests that have entered hold() so
        // far, not of those still waiting.
        return cv_.wait_for(lock, std::chrono::seconds(30), [&] { return held_ >= count; });
    }
    void open() {
        {
            // Setting the flag under the lock keeps a handler from missing the wake-up between its
            // check and its sleep. The gate never closes again, so later requests pass straight
            // through.
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        cv_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    int held_ = 0;
    bool open_ = false;
};

// Runs a local server and a client side by side. A test calls send(), which returns at once with
// an Outcome, then await() runs ticks until the callback has filled it in. Callbacks run on the
// frame thread during a tick, server handlers run on the server's own threads, and slowGate is
// what the two sides use to meet.
class CurlHttpClientTest : public ::testing::Test {
protected:
    // Shared between the test and the callback, so it outlives whichever lets go first. calls
    // exposes missing or repeated callbacks, and the two tick numbers show whether an answer came
    // on a later tick than its send.
    struct Outcome {
        std::optional<HttpResult> result;
        int calls = 0;
        RequestId id = 0;
        std::uint64_t sentOn = 0;
        std::uint64_t arrivedOn = 0;
    };

    // The routes are in place before the server starts, so no request can arrive ahead of its
    // handler.
    CurlHttpClientTest() {
        auto& s = server.routes();
        s.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hi " + req.get_header_value("X-Test"), "text/plain");
        });
        s.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            // Returns the parsed fields as well as the raw body, so one reply shows both what was
            // sent and what a server makes of it.
            res.set_content(req.get_header_value("Content-Type") + "|" + req.get_param_value("name") + "|" +
                                req.get_param_value("n") + "|" + req.body,
                            "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nothing here", "text/plain");
        });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            slowGate.hold();
            res.set_content("late", "text/plain");
        });
        s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("n"), "text/plain");
        });
        s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            // The 302 has to reach the caller as it is: a client that followed it would report the
            // outcome of a different request.
            res.set_redirect("https://127.0.0.1:1/elsewhere");
        });
        s.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.get_param_value("bytes")), 'x'), "text/plain");
        });
        s.Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t total = std::stoul(req.get_param_value("bytes"));
            res.set_chunked_content_provider("text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
                // Sends pieces of up to 256 KiB and then the rest: 600 KiB goes out as 256, 256
                // and 88. No Content-Length is sent, so the client learns the size only by
                // reading.
                const std::string chunk(std::min<std::size_t>(256 * 1024, total - offset), 'y');
                // A failed write means the client has gone, as it does after cutting off a reply
                // that is too long; returning false ends the transfer.
                if (!sink.write(chunk.data(), chunk.size())) return false;
                if (offset + chunk.size() >= total) sink.done();
                return true;
            });
        });
        server.start();
        client = createHttpClient({});
    }
    ~CurlHttpClientTest() override {
        // Opened first, because a handler still inside hold() would otherwise keep its server
        // thread busy for up to 30 s.
        slowGate.open();
        client.reset(); // closes its connections before the server stops
    }

    std::shared_ptr<Outcome> send(HttpRequest request) {
        auto out = std::make_shared<Outcome>();
        // Taken before the send, so a callback that ran inside send() would show arrivedOn equal
        // to sentOn and fail the checks for a later tick.
        out->sentOn = env.ticker().tickCount();
        out->id = client->send(std::move(request), [this, out](const HttpResult& r) {
            out->result = r;
            ++out->calls;
            out->arrivedOn = env.ticker().tickCount();
        });
        return out;
    }
    // Runs ticks until the outcome is there. If none comes in time, the test is marked as failed
    // and a Network failure is returned, so callers can read the result without checking for an
    // empty optional.
    HttpResult await(const std::shared_ptr<Outcome>& out) {
        EXPECT_TRUE(env.pumpUntil([&] { return out->result.has_value(); })) << "no outcome in time";
        return out->result.value_or(HttpResult::failure(HttpResultKind::Network, "test: no outcome"));
    }

    // Declared first and so destroyed last: the callbacks made in send() read its ticker.
    test::RealRuntime env;
    test::LocalServer server;
    Gate slowGate;
    std::shared_ptr<HttpClient> client;
};

TEST_F(CurlHttpClientTest, GetCompletesWithStatusAndBodyWhileHoldingRealTime) {
    HttpRequest r = HttpRequest::get(server.http("/hello"));
    r.headers.push_back({"X-Test", "yes"});
    const auto out = send(r);
    EXPECT_EQ(client->inFlight(), 1u);
    // The hold on real time lasts from the send until the answer is delivered, and it is checked
    // again at the end.
    EXPECT_TRUE(env.ticker().realTimeHeld());
    const HttpResult res = await(out);
    EXPECT_EQ(res.kind, HttpResultKind::Response);
    EXPECT_EQ(res.status, 200);
    EXPECT_EQ(res.body, "hi yes");
    EXPECT_GT(out->arrivedOn, out->sentOn);
    EXPECT_EQ(client->inFlight(), 0u);
    EXPECT_FALSE(env.ticker().realTimeHeld());

    // localhost is loopback too.
    EXPECT_EQ(await(send(HttpRequest::get(server.url("http", "localhost", "/hello")))).status, 200);
}

TEST_F(CurlHttpClientTest, PostSendsTheFormFieldsTheServerReads) {
    const HttpResult res =
        await(send(HttpRequest::formPost(server.http("/form"), {{"name", "ヴァン a+b&c=d"}, {"n", "12"}})));
    ASSERT_EQ(res.status, 200);
    // The raw body shows a space as %20 and a literal plus as %2B, so the server's decoding gives
    // back "a+b" and not "a b".
    EXPECT_EQ(res.body, "application/x-www-form-urlencoded|ヴァン a+b&c=d|12|"
                        "name=%E3%83%B4%E3%82%A1%E3%83%B3%20a%2Bb%26c%3Dd&n=12");
}

TEST_F(CurlHttpClientTest, StatusCodesAreResponsesNotFailures) {
    const HttpResult missing = await(send(HttpRequest::get(server.http("/missing"))));
    EXPECT_EQ(missing.kind, HttpResultKind::Response);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "nothing here");
    // Redirects are not followed.
    const HttpResult moved = await(send(HttpRequest::get(server.http("/redirect"))));
    EXPECT_EQ(moved.kind, HttpResultKind::Response);
    EXPECT_EQ(moved.status, 302);
}

// The transfer runs on the client's own thread: the request reaches the server while the
// frame thread runs no tick at all, and ticks go on while the answer is held.
TEST_F(CurlHttpClientTest, TransfersGoOnWithoutTheFrameThread) {
    const auto out = send(HttpRequest::get(server.http("/slow")));
    ASSERT_TRUE(slowGate.awaitHeld(1)) << "the request reached the server only through ticks";
    // Five ticks pass with the handler held: none blocks on the transfer, and none invents a
    // result.
    for (int i = 0; i < 5; ++i) env.tick();
    EXPECT_FALSE(out->result);
    EXPECT_TRUE(env.ticker().realTimeHeld());
    slowGate.open();
    EXPECT_EQ(await(out).body, "late");
    EXPECT_FALSE(env.ticker().realTimeHeld());
}

TEST_F(CurlHttpClientTest, ASilentServerTimesOut) {
    // The limit is 200 ms and the gate stays shut, so only the timeout can end this request. The
    // destructor opens the gate afterwards.
    const auto out = send(HttpRequest::get(server.http("/slow"), 200));
    const HttpResult res = await(out);
    EXPECT_EQ(res.kind, HttpResultKind::Timeout) << res.error;
    EXPECT_GT(out->arrivedOn, out->sentOn);
    EXPECT_FALSE(env.ticker().realTimeHeld());
}

TEST_F(CurlHttpClientTest, CancelStopsTheTransferAndDropsTheCallback) {
    const auto out = send(HttpRequest::get(server.http("/slow")));
    ASSERT_TRUE(slowGate.awaitHeld(1));
    EXPECT_TRUE(env.ticker().realTimeHeld());
    EXPECT_TRUE(client->cancel(out->id));
    // The cancel takes effect at once: both checks pass before another tick has run.
    EXPECT_EQ(client->inFlight(), 0u);
    EXPECT_FALSE(env.ticker().realTimeHeld());
    // Lets the server answer the cancelled request after all, so a late delivery would have a
    // chance to show up in calls.
    slowGate.open();
    // A request sent after it comes back; the cancelled one never does.
    EXPECT_EQ(await(send(HttpRequest::get(server.http("/hello")))).status, 200);
    env.tick();
    EXPECT_EQ(out->calls, 0);
}

// More requests than the client keeps connections: each completes once, with its own answer.
TEST_F(CurlHttpClientTest, AHundredRequestsInFlightEachCompleteOnceWithTheirOwnAnswer) {
    std::vector<std::shared_ptr<Outcome>> outs;
    for (int i = 0; i < 100; ++i) outs.push_back(send(HttpRequest::get(server.http("/echo?n=" + std::to_string(i)))));
    // Requests still waiting for a free connection count as in flight too.
    EXPECT_EQ(client->inFlight(), 100u);
    ASSERT_TRUE(env.pumpUntil([&] { return client->inFlight() == 0; }));
    // One more tick gives a repeated callback the chance to run before calls is compared with 1.
    env.tick();
    for (int i = 0; i < 100; ++i) {
        const auto& out = *outs[static_cast<std::size_t>(i)];
        // Fatal on purpose: without a callback, result is empty and must not be dereferenced
        // below.
        ASSERT_EQ(out.calls, 1) << i;
        EXPECT_EQ(out.result->status, 200) << i;
        EXPECT_EQ(out.result->body, std::to_string(i));
        EXPECT_GT(out.arrivedOn, out.sentOn);
    }
    EXPECT_FALSE(env.ticker().realTimeHeld());
}

TEST_F(CurlHttpClientTest, DroppingTheClientWithTransfersInFlightCallsNothing) {
    std::vector<std::shared_ptr<Outcome>> outs;
    for (int i = 0; i < 3; ++i) outs.push_back(send(HttpRequest::get(server.http("/slow"))));
    // No tick runs before the client is dropped, so this quick answer may be complete but
    // undelivered. The test thus covers finished answers as well as the three that are held.
    outs.push_back(send(HttpRequest::get(server.http("/hello"))));
    ASSERT_TRUE(slowGate.awaitHeld(3));
    client.reset(); // returns without waiting for the held answers
    EXPECT_FALSE(env.ticker().realTimeHeld());
    // The handlers now finish and the ticks run, so a callback that outlived the client would
    // raise calls.
    slowGate.open();
    for (int i = 0; i < 3; ++i) env.tick();
    for (const auto& out : outs) EXPECT_EQ(out->calls, 0);
}

TEST_F(CurlHttpClientTest, ServerClosingMidReplyIsANetworkError) {
    // Promises 1000 bytes and delivers 11. The 200 status has already arrived by then, yet the
    // outcome must be a failure, with the partial body dropped.
    test::RawServer raw("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nContent-Type: text/plain\r\n\r\nonly a part");
    const HttpResult res = await(send(HttpRequest::get(raw.url("/"))));
    EXPECT_EQ(res.kind, HttpResultKind::Network);
    EXPECT_FALSE(res.error.empty());
    EXPECT_TRUE(res.body.empty());
}

TEST_F(CurlHttpClientTest, RepliesAreCutOffPastSixteenMegabytes) {
    const std::size_t limit = HttpResult::kMaxReplyBytes;
    // The limit itself is still allowed, and one byte more is refused. Both routes are needed
    // because the client notices the excess in different ways.
    const struct {
        const char* path;
        std::size_t bytes;
        HttpResultKind kind;
    } cases[] = {
        {"/sized", limit, HttpResultKind::Response},
        {"/sized", limit + 1, HttpResultKind::TooLarge},   // refused from its length
        {"/chunked", limit, HttpResultKind::Response},
        {"/chunked", limit + 1, HttpResultKind::TooLarge}, // no length: cut off while reading
    };
    for (const auto& c : cases) {
        const HttpResult res =
            await(send(HttpRequest::get(server.http(std::string(c.path) + "?bytes=" + std::to_string(c.bytes)))));
        EXPECT_EQ(res.kind, c.kind) << c.path << " " << c.bytes << ": " << res.error;
        if (c.kind == HttpResultKind::Response) {
            EXPECT_EQ(res.body.size(), c.bytes);
        } else {
            EXPECT_TRUE(res.body.empty());
        }
    }
}

TEST_F(CurlHttpClientTest, ConnectionRefusedIsANetworkError) {
    // The port is read while the server runs; after the stop nothing listens there, so the
    // connection is refused.
    const int port = server.port();
    server.stop();
    const HttpResult res = await(send(HttpRequest::get("http://127.0.0.1:" + std::to_string(port) + "/hello")));
    EXPECT_EQ(res.kind, HttpResultKind::Network);
}

// TLS against certificates made for this run.
class CurlTlsTest : public ::testing::Test {
protected:
    // Makes the certificates once for the whole suite. Two separate CAs let a test tell the extra
    // CA from the system bundle. "wrongName" is signed by the trusted CA, so only the host name
    // check can reject it. The chain stops at the first failure and leaves ready false.
    static void SetUpTestSuite() {
        pki = std::make_unique<test::TestPki>();
        ready = pki->makeCa("trusted") && pki->makeCa("system") &&
                pki->makeServer("server", "trusted", "IP:127.0.0.1,DNS:localhost") &&
                pki->makeServer("systemServer", "system", "IP:127.0.0.1,DNS:localhost") &&
                pki->makeServer("wrongName", "trusted", "DNS:elsewhere.test");
    }
    static void TearDownTestSuite() { pki.reset(); }
    // A fatal failure here skips the test body, so no test runs with certificates that are
    // missing.
    void SetUp() override { ASSERT_TRUE(ready) << "openssl could not make the test certificates"; }

    // The name must be one that SetUpTestSuite made a certificate for. The "/held" handler uses
    // the fixture's gate, so the server must not outlive the fixture; the tests keep it in a local
    // variable.
    std::unique_ptr<test::LocalServer> serve(const std::string& name) {
        auto s = std::make_unique<test::LocalServer>(pki->cert(name), pki->key(name));
        s->routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("secure hi", "text/plain");
        });
        s->routes().Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            gate.hold();
            res.set_content("held", "text/plain");
        });
        s->start();
        return s;
    }
    HttpResult fetch(const HttpOptions& options, const std::string& url) {
        // A new client for each call means that no connection from an earlier fetch is reused, so
        // each call goes through its own certificate check.
        auto client = createHttpClient(options);
        std::optional<HttpResult> result;
        client->send(HttpRequest::get(url), [&](const HttpResult& r) { result = r; });
        EXPECT_TRUE(env.pumpUntil([&] { return result.has_value(); }));
        return result.value_or(HttpResult::failure(HttpResultKind::Network, "test: no outcome"));
    }

    static inline std::unique_ptr<test::TestPki> pki;
    static inline bool ready = false;
    test::RealRuntime env;
    Gate gate;
};

// The handshake runs on the client's thread too: the request reaches the server through it
// while the frame thread runs no tick.
TEST_F(CurlTlsTest, TheHandshakeNeedsNoTick) {
    const auto server = serve("server");
    const auto client = createHttpClient({.caFile = pki->cert("trusted")});
    std::optional<HttpResult> result;
    client->send(HttpRequest::get(server->https("/held")), [&](const HttpResult& r) { result = r; });
    // The handler sees a request only after the handshake has finished, so reaching the gate
    // without a tick proves that both steps ran elsewhere.
    ASSERT_TRUE(gate.awaitHeld(1)) << "the handshake waited for ticks";
    gate.open();
    ASSERT_TRUE(env.pumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->body, "held") << result->error;
}

TEST_F(CurlTlsTest, ExtraCaIsTrustedAlongsideTheSystemBundle) {
    const auto server = serve("server");
    const auto systemServer = serve("systemServer");
    // The two servers are signed by different CAs, and the same options have to accept both, so
    // the extra CA must add to the system bundle and not replace it.
    const HttpOptions options{.caFile = pki->cert("trusted"), .systemCaFile = pki->cert("system")};
    // The certificate lists the address as an IP entry and localhost as a DNS entry, so both kinds
    // of match are tried.
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        const HttpResult res = fetch(options, server->https("/hello", host));
        EXPECT_EQ(res.kind, HttpResultKind::Response) << host << ": " << res.error;
        EXPECT_EQ(res.body, "secure hi");
    }
    const HttpResult viaSystem = fetch(options, systemServer->https("/hello"));
    EXPECT_EQ(viaSystem.kind, HttpResultKind::Response) << viaSystem.error;
    // libcurl's own default bundle stays in force with an extra CA too.
    EXPECT_EQ(fetch({.caFile = pki->cert("trusted")}, server->https("/hello")).status, 200);
}

TEST_F(CurlTlsTest, UntrustedOrMisnamedCertificatesAreSecurityFailures) {
    const auto server = serve("server");
    const auto wrongName = serve("wrongName");
    // Each case breaks one link: no CA that signed the server, a CA file that cannot be read, a
    // readable CA that signed something else, and a good signature for another host.
    const struct {
        const char* what;
        HttpOptions options;
        std::string url;
    } cases[] = {
        {"no extra CA", {}, server->https("/hello")},
        {"unreadable CA file", {.caFile = "/nonexistent/ca.pem"}, server->https("/hello")},
        {"another CA only", {.caFile = pki->cert("system"), .systemCaFile = pki->cert("system")},
         server->https("/hello")},
        {"host not in the certificate", {.caFile = pki->cert("trusted")}, wrongName->https("/hello")},
    };
    for (const auto& c : cases) {
        const HttpResult res = fetch(c.options, c.url);
        EXPECT_EQ(res.kind, HttpResultKind::Security) << c.what << ": " << res.error;
        EXPECT_FALSE(res.error.empty()) << c.what;
    }
    // An unreadable CA file must not only fail the request but also be named in the log, or the
    // cause would be hard to find.
    bool loggedCaProblem = false;
    for (const auto& l : env.logLines) loggedCaProblem = loggedCaProblem || l.find("/nonexistent/ca.pem") != std::string::npos;
    EXPECT_TRUE(loggedCaProblem);
}

} // namespace
} // namespace rt
