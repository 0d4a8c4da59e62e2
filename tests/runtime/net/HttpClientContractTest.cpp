// What both clients promise their callers, run against each of them on a real clock.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "runtime/net/FakeHttpClient.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/ServerAddress.h"

namespace rt {
namespace {

// The test parameter: it names the client a run is made against, so that one test body states the
// same promise for both.
enum class Backend { Curl, Fake };

class HttpClientContractTest : public ::testing::TestWithParam<Backend> {
protected:
    // The fixture is built anew for each test, so no request is carried over. The fake is handed
    // the ticker of env, which is already constructed when this body runs.
    HttpClientContractTest() {
        if (GetParam() == Backend::Curl) {
            client = createHttpClient({});
        } else {
            client = std::make_shared<FakeHttpClient>(env.ticker());
        }
    }
    std::uint64_t tickNow() { return env.ticker().tickCount(); }

    // Declared before client, so it is destroyed after it: the fake's ticker outlives the fake.
    test::RealRuntime env;
    std::shared_ptr<HttpClient> client;
};

TEST_P(HttpClientContractTest, NoServerSetFailsOnTheNextTickNeverInsideSend) {
    // An address with no setting yields an empty URL. Sending it is still accepted and gets its
    // answer through the callback, like any other request.
    const std::string url = ServerAddress{}.serverUrl("install/", "mode=ini");
    std::optional<HttpResult> result;
    std::uint64_t arrivedOn = 0;
    client->send(HttpRequest::get(url), [&](const HttpResult& r) {
        result = r;
        arrivedOn = tickNow();
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(client->inFlight(), 1u);
    // Read before ticking. The callback reads the count inside the tick, after it has advanced,
    // hence the expected difference of one.
    const std::uint64_t sentBefore = tickNow();
    env.tick();
    ASSERT_TRUE(result);
    EXPECT_EQ(arrivedOn, sentBefore + 1);
    EXPECT_EQ(result->kind, HttpResultKind::Network);
    EXPECT_EQ(result->error, "no server set");
    EXPECT_EQ(client->inFlight(), 0u);
}

// A request sent from inside a tick (a timer runs before the completions) waits for the next.
TEST_P(HttpClientContractTest, OutcomeNeverArrivesOnTheTickOfTheSend) {
    std::uint64_t sentOn = 0, arrivedOn = 0;
    Timer timer(env.ticker(), 0, 1);
    timer.setOnTimer([&] {
        sentOn = tickNow();
        client->send(HttpRequest::get(""), [&](const HttpResult&) { arrivedOn = tickNow(); });
    });
    timer.start();
    env.tick();
    // Ticks count from 1, so 0 can mean "not arrived". The timer sends in tick 1, and the outcome
    // may only come in tick 2.
    EXPECT_EQ(sentOn, 1u);
    EXPECT_EQ(arrivedOn, 0u);
    env.tick();
    EXPECT_EQ(arrivedOn, 2u);
}

TEST_P(HttpClientContractTest, RefusesUnsafeOrBrokenRequestsOnTheNextTick) {
    // Security is expected for URLs the policy refuses, including a host name that merely begins
    // with a loopback address. Network is expected for malformed input: text that is no URL, a
    // header value whose line break would start a second header, a colon in a header name.
    const struct {
        const char* url;
        std::vector<HttpHeader> headers;
        HttpResultKind kind;
    } cases[] = {
        {"http://example.com/install/", {}, HttpResultKind::Security},
        {"http://10.0.0.1/", {}, HttpResultKind::Security},
        {"http://127.0.0.1.example.com/", {}, HttpResultKind::Security},
        {"ftp://127.0.0.1/", {}, HttpResultKind::Security},
        {"file:///etc/passwd", {}, HttpResultKind::Security},
        {"not a url", {}, HttpResultKind::Network},
        {"https://127.0.0.1:1/", {{"X-A", "1\r\nX-Injected: 2"}}, HttpResultKind::Network},
        {"https://127.0.0.1:1/", {{"Bad:Name", "1"}}, HttpResultKind::Network},
    };
    // Sized before the sends because each callback writes to its own slot. The index is captured
    // by value, since the callbacks run after the loop has ended.
    std::vector<std::optional<HttpResult>> results(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        HttpRequest r = HttpRequest::get(cases[i].url);
        r.headers = cases[i].headers;
        client->send(r, [&results, i](const HttpResult& res) { results[i] = res; });
    }
    for (const auto& r : results) EXPECT_FALSE(r);
    env.tick();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The assertion stops the test before an empty optional would be dereferenced below.
        ASSERT_TRUE(results[i]) << cases[i].url;
        EXPECT_EQ(results[i]->kind, cases[i].kind) << cases[i].url << ": " << results[i]->error;
        EXPECT_FALSE(results[i]->error.empty());
    }
}

TEST_P(HttpClientContractTest, CancelledOrOrphanedRequestsNeverCallBack) {
    int calls = 0;
    const RequestId cancelled = client->send(HttpRequest::get(""), [&](const HttpResult&) { ++calls; });
    auto owner = std::make_shared<int>(0);
    client->send(HttpRequest::get(""), std::weak_ptr<const void>(owner), [&](const HttpResult&) { ++calls; });
    EXPECT_NE(cancelled, 0u);
    EXPECT_TRUE(client->cancel(cancelled));
    // An id works once: after the first cancel it is as unknown as the number below, which no send
    // here returned.
    EXPECT_FALSE(client->cancel(cancelled));
    EXPECT_FALSE(client->cancel(987654));
    // This drops the last strong reference before the outcome is due, so the weak pointer has
    // expired by delivery and the callback is skipped.
    owner.reset();
    env.tick();
    env.tick();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client->inFlight(), 0u);

    // A live owner is called (and kept alive through the call).
    auto keeper = std::make_shared<int>(0);
    client->send(HttpRequest::get(""), std::weak_ptr<const void>(keeper), [&](const HttpResult&) { ++calls; });
    env.tick();
    EXPECT_EQ(calls, 1);
}

// A callback may cancel the next outcome or drop the client; nothing runs on a dead client.
TEST_P(HttpClientContractTest, CallbacksMayCancelOthersOrDropTheClient) {
    int later = 0;
    RequestId second = 0;
    // It captures second by reference: still 0 here, it gets its id on the next line, before any
    // tick. The test relies on outcomes being delivered in the order of the sends.
    client->send(HttpRequest::get(""), [&](const HttpResult&) { client->cancel(second); });
    second = client->send(HttpRequest::get(""), [&](const HttpResult&) { ++later; });
    // The fixture's pointer goes away in the middle of a delivery. The fourth outcome, due in the
    // same tick, must then be dropped.
    client->send(HttpRequest::get(""), [&](const HttpResult&) { client.reset(); });
    client->send(HttpRequest::get(""), [&](const HttpResult&) { ++later; });
    env.tick();
    // Ticks once more without the client, to show that nothing it left on the ticker still fires a
    // callback.
    env.tick();
    EXPECT_FALSE(client);
    EXPECT_EQ(later, 0);
}

INSTANTIATE_TEST_SUITE_P(Clients, HttpClientContractTest, ::testing::Values(Backend::Curl, Backend::Fake),
                         [](const auto& info) { return info.param == Backend::Curl ? "Curl" : "Fake"; });

} // namespace
} // namespace rt
