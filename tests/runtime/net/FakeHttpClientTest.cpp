/*
 * Scripts answers on a fake HTTP client and checks which answer each request gets and when it
 * arrives. Nothing touches the network: the client hangs on the fixture's ticker, so answers,
 * delays and timeouts come only as the tests run ticks. A request takes a matching URL cue first,
 * then the front of the queue, then the fallback. Cues therefore have to be set up before the
 * request they are meant for is sent.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/net/FakeHttpClient.h"
#include "support/RuntimeFixture.h"

namespace rt {
namespace {

class FakeHttpClientTest : public test::RuntimeFixture {
protected:
    struct Outcome {
        std::optional<HttpResult> result;
        std::uint64_t tick = 0;
        double ms = 0;
    };
    // Sends and records the outcome with the tick and clock time it arrived on.
    std::shared_ptr<Outcome> send(HttpRequest request) {
        auto out = std::make_shared<Outcome>();
        fake.send(std::move(request), [this, out](const HttpResult& r) {
            out->result = r;
            out->tick = rt().ticker().tickCount();
            out->ms = rt().ticker().tickTimeMs();
        });
        return out;
    }
    std::shared_ptr<Outcome> get(const std::string& url, int timeoutMs = 10000) {
        return send(HttpRequest::get(url, timeoutMs));
    }

    FakeHttpClient fake{rt().ticker()};
};

TEST_F(FakeHttpClientTest, UrlCuesComeFirstThenTheQueueInOrderThenTheFallback) {
    // The last argument limits the cue to one use. The "/always" cue below has no limit and
    // answers both of its requests.
    fake.on("/config", FakeCue::reply(200, "cfg"), 1);
    fake.on("/always", FakeCue::reply(404, "gone"));
    fake.queue(FakeCue::reply(200, "first"));
    fake.queue(FakeCue::fail(HttpResultKind::Security, "bad cert"));

    const auto a = get("https://s.test/config");
    const auto b = get("https://s.test/config"); // the URL cue is used up: takes the queue's front
    const auto c = get("https://s.test/always");
    const auto d = get("https://s.test/other");
    // Answered by its URL cue, so it takes nothing from the queue, which d has already emptied.
    const auto e = get("https://s.test/always");
    const auto f = get("https://s.test/unscripted");
    tick();

    EXPECT_EQ(a->result->body, "cfg");
    EXPECT_EQ(b->result->body, "first");
    EXPECT_EQ(c->result->status, 404);
    EXPECT_TRUE(c->result->isResponse());
    EXPECT_EQ(d->result->kind, HttpResultKind::Security);
    EXPECT_EQ(d->result->error, "bad cert");
    EXPECT_EQ(e->result->body, "gone");
    // With no fallback set, an unscripted request fails as a Network error and its URL is logged.
    EXPECT_EQ(f->result->kind, HttpResultKind::Network);
    EXPECT_TRUE(logged("no cue for https://s.test/unscripted"));
    EXPECT_EQ(fake.queuedCues(), 0u);

    fake.setFallback(FakeCue::reply(204));
    const auto g = get("https://s.test/unscripted");
    tick();
    EXPECT_EQ(g->result->status, 204);
}

TEST_F(FakeHttpClientTest, DelaysInTicksAndVirtualMilliseconds) {
    // 24 fps: a tick every 41.67 virtual ms. The send happens between ticks 0 and 1.
    fake.queue(FakeCue::reply(200, "ticks").afterTicks(3));
    fake.queue(FakeCue::reply(200, "ms").afterMs(500));
    // Both conditions must hold: 100 ms is over after 3 ticks, so the 20 ticks decide.
    fake.queue(FakeCue::reply(200, "both").afterTicks(20).afterMs(100));
    const auto byTicks = get("https://s.test/a");
    const auto byMs = get("https://s.test/b");
    const auto byBoth = get("https://s.test/c");
    tick(30);

    // An answer without delay comes on tick 1, so 3 more ticks give 4, and likewise 20 more give
    // 21 below.
    EXPECT_EQ(byTicks->tick, 4u);
    EXPECT_GE(byMs->ms, 500);
    // Answers are delivered only on a tick, so one may be late by up to a tick's length.
    EXPECT_LT(byMs->ms, 500 + 1000.0 / 24);
    EXPECT_EQ(byBoth->tick, 21u);
}

TEST_F(FakeHttpClientTest, SilentOrSlowAnswersTimeOutOnTheRequestsOwnLimit) {
    fake.queue(FakeCue::noAnswer());
    // The reply would come at 3000 ms, but the request sent for it gives up at 2000.
    fake.queue(FakeCue::reply(200, "late").afterMs(3000));
    fake.queue(FakeCue::fail(HttpResultKind::Timeout, "on cue"));
    const auto silent = get("https://s.test/a", 1000);
    const auto slow = get("https://s.test/b", 2000);
    const auto cued = get("https://s.test/c", 60000);
    EXPECT_EQ(fake.inFlight(), 3u);
    // 100 ticks are about 4167 ms, enough to pass both limits and the late reply's own time.
    tick(100);

    ASSERT_TRUE(silent->result && slow->result && cued->result);
    EXPECT_EQ(silent->result->kind, HttpResultKind::Timeout);
    EXPECT_GE(silent->ms, 1000);
    EXPECT_LT(silent->ms, 1000 + 1000.0 / 24);
    EXPECT_EQ(slow->result->kind, HttpResultKind::Timeout);
    EXPECT_GE(slow->ms, 2000);
    EXPECT_LT(slow->ms, 2000 + 1000.0 / 24);
    EXPECT_EQ(cued->result->kind, HttpResultKind::Timeout);
    // A scripted timeout is delivered like any other answer, on the first tick, without waiting
    // for the request's 60000 ms.
    EXPECT_EQ(cued->tick, 1u);
    EXPECT_EQ(fake.inFlight(), 0u);
}

TEST_F(FakeHttpClientTest, RecordsEveryRequestRefusedOnesIncluded) {
    fake.setFallback(FakeCue::reply(200));
    HttpRequest post = HttpRequest::formPost("https://s.test/save", {{"key", "a b"}});
    post.headers.push_back({"X-Token", "t"});
    send(post);
    get("");
    get("http://remote.test/");
    ASSERT_EQ(fake.requests().size(), 3u);
    const HttpRequest& r = fake.requests()[0];
    EXPECT_EQ(r.method, HttpMethod::Post);
    EXPECT_EQ(r.url, "https://s.test/save");
    EXPECT_EQ(r.body, "key=a%20b");
    // formPost() has already added its Content-Type header, so the token comes second.
    ASSERT_EQ(r.headers.size(), 2u);
    EXPECT_EQ(r.headers[1].name, "X-Token");
    EXPECT_EQ(fake.requests()[1].url, "");
    EXPECT_EQ(fake.requests()[2].url, "http://remote.test/");
}

TEST_F(FakeHttpClientTest, CancelStopsAPendingAnswer) {
    fake.queue(FakeCue::reply(200).afterTicks(2));
    const auto out = std::make_shared<int>(0);
    const RequestId id = fake.send(HttpRequest::get("https://s.test/"), [out](const HttpResult&) { ++*out; });
    // The answer is due on tick 3, so after this one it is still pending and can be cancelled.
    tick();
    EXPECT_TRUE(fake.cancel(id));
    // The id is no longer in flight, so a second cancel reports false.
    EXPECT_FALSE(fake.cancel(id));
    EXPECT_EQ(fake.inFlight(), 0u);
    tick(5);
    EXPECT_EQ(*out, 0);
}

} // namespace
} // namespace rt
