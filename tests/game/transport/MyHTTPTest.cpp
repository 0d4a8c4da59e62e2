/*
 * Exercises MyHTTP's single-request cycle: _request either refuses at once by returning false or
 * accepts and later hands one result to its callback. Replies come from a fake client and are
 * delivered while the runtime is ticked, so a test queues a reply, sends, runs the virtual clock
 * and then counts the recorded results. The result carries as_stat and http_stat next to the
 * decoded answer: 1 for complete, 8 for timeout, 9 for error. Large answers take a further step on
 * the file worker, which runs on real time and needs a different way of waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/services/MyHTTP.h"
#include "runtime/net/FakeHttpClient.h"
#include "runtime/system/FileSystem.h"
#include "runtime/system/UrlEncoding.h"
#include "support/RuntimeFixture.h"

namespace game {
namespace {

class MyHTTPTest : public rt::test::RuntimeFixture {
protected:
    MyHTTPTest() : fake(std::make_shared<rt::FakeHttpClient>(rt().ticker())) {
        rt().setService<rt::HttpClient>(fake);
    }
    // Ticks until the results stop changing or the virtual clock passes ms.
    void runFor(double ms) {
        const double end = rt().clock().nowMs() + ms;
        while (rt().clock().nowMs() < end) tick();
    }
    // The file worker runs on real time: ticks until done() or a deadline that only catches a hang.
    bool tickUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            // Measured on the real clock, because the virtual one advances with ticks whether or
            // not the worker has made progress. The yield below gives the worker a chance to run.
            if (std::chrono::steady_clock::now() > end) return false;
            tick();
            std::this_thread::yield();
        }
        return true;
    }
    // The callback keeps a pointer to the fixture and appends each result, so the size of results
    // shows how often it was called.
    MyHTTP::Callback record() {
        return [this](const MyHTTP::Result& r) { results.push_back(r); };
    }

    std::shared_ptr<rt::FakeHttpClient> fake;
    std::vector<MyHTTP::Result> results;
};

// Gives a missing name a visible marker, so a failed comparison prints something useful instead of
// at() throwing.
std::string text(const MyHTTP::Result& r, const std::string& name) {
    const auto it = r.find(name);
    return it == r.end() ? "<absent>" : it->second.toString();
}

TEST_F(MyHTTPTest, PostsTheFormToThePathWithItsCacheBusters) {
    MyHTTP http("https://127.0.0.1:8443");
    fake->queue(rt::FakeCue::reply(200, "res_stat=ok"));
    ASSERT_TRUE(http._request("ikou_ver2/get_savekey.php?", {{"app_id", "231"}, {"qv_user_id", "a b&c"}}, record()));
    ASSERT_EQ(fake->requests().size(), 1u);
    const auto& req = fake->requests()[0];
    EXPECT_EQ(req.method, rt::HttpMethod::Post);
    EXPECT_EQ(req.timeoutMs, 5000);
    EXPECT_EQ(req.body, "app_id=231&qv_user_id=a%20b%26c");
    const std::string head = "https://127.0.0.1:8443/ikou_ver2/get_savekey.php??xram=";
    ASSERT_EQ(req.url.rfind(head, 0), 0u) << req.url;
    const std::string rest = req.url.substr(head.size());
    const auto amp = rest.find("&xtime=");
    ASSERT_NE(amp, std::string::npos);
    const int xram = std::stoi(rest.substr(0, amp));
    EXPECT_GE(xram, 1);
    EXPECT_LE(xram, 10000);
    // No tick has run since the request was sent, so the virtual wall time still equals the stamp
    // in the URL. Seven is the length of "&xtime=".
    EXPECT_EQ(rest.substr(amp + 7), std::to_string(rt().clock().wallMs()));
    bool contentType = false;
    // Searches the header values, so neither the order of the headers nor the spelling of their
    // names matters.
    for (const auto& h : req.headers) contentType |= h.value.find("x-www-form-urlencoded") != std::string::npos;
    EXPECT_TRUE(contentType);
}

TEST_F(MyHTTPTest, AnswersBecomeOneResultEach) {
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::pair<std::string, std::string>> expected; // the whole result, as text
    };
    // An answer without usable pairs still completes with as_stat 1. One bad escape discards the
    // whole answer, including the readable res_stat before it. Names in the answer override the
    // two status entries, and a bare '+' decodes to a space.
    const std::vector<Case> cases = {
        {"two pairs", "res_stat=ok&savekey=Ab3dEf7h",
         {{"as_stat", "1"}, {"http_stat", "complete"}, {"res_stat", "ok"}, {"savekey", "Ab3dEf7h"}}},
        {"empty", "", {{"as_stat", "1"}, {"http_stat", "complete"}}},
        {"white space only", " \r\n\t \n", {{"as_stat", "1"}, {"http_stat", "complete"}}},
        {"trimmed lines", "  res_stat=ok \n", {{"as_stat", "1"}, {"http_stat", "complete"}, {"res_stat", "ok"}}},
        {"answer names win", "as_stat=5&http_stat=odd",
         {{"as_stat", "5"}, {"http_stat", "odd"}}},
        {"encoded values", "jsonStr=AB%2BC%2F%3D%3D&k=a+b",
         {{"as_stat", "1"}, {"http_stat", "complete"}, {"jsonStr", "AB+C/=="}, {"k", "a b"}}},
        {"first of a repeated name", "a=1&a=2", {{"as_stat", "1"}, {"http_stat", "complete"}, {"a", "1"}}},
        {"not name=value", "<html>oops</html>", {{"as_stat", "1"}, {"http_stat", "complete"}}},
        {"bad escape", "res_stat=ok&x=%G1", {{"as_stat", "1"}, {"http_stat", "complete"}}},
        {"JSON", "{\"res_stat\":\"ok\"}", {{"as_stat", "1"}, {"http_stat", "complete"}}},
    };
    MyHTTP http("https://127.0.0.1:8443");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        fake->queue(rt::FakeCue::reply(200, c.body));
        ASSERT_TRUE(http._request("ikou_ver2/save_get.php?", {}, record()));
        runFor(200);
        ASSERT_EQ(results.size(), 1u);
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto& [k, v] : results[0]) got.emplace_back(k, v.toString());
        auto expected = c.expected;
        // The expected pairs are listed for reading and sorted here to match the key order of the
        // result; "a", for example, has to move ahead of "as_stat".
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected);
        EXPECT_FALSE(http.is_setuzokuchu());
    }
    // A status is no reason to fail: the transfer reads res_stat.
    results.clear();
    fake->queue(rt::FakeCue::reply(500, "res_stat=ng"));
    ASSERT_TRUE(http._request("p", {}, record()));
    runFor(200);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(text(results[0], "as_stat"), "1");
    EXPECT_EQ(text(results[0], "res_stat"), "ng");
    // The text comparisons go through toString and would hide a string stored in place of a
    // number, so the type is checked separately.
    EXPECT_TRUE(results[0].at("as_stat").isNumber());
}

TEST_F(MyHTTPTest, FailuresAreErrorsAndNoServerIsOne) {
    struct Case {
        const char* name;
        std::string domain;
        rt::FakeCue cue;
    };
    // The last two cases queue a perfectly good reply, so an error result there can only come from
    // the address and not from the transfer.
    const std::vector<Case> cases = {
        {"network", "https://127.0.0.1:1", rt::FakeCue::fail(rt::HttpResultKind::Network)},
        {"tls", "https://127.0.0.1:1", rt::FakeCue::fail(rt::HttpResultKind::Security)},
        {"too large", "https://127.0.0.1:1", rt::FakeCue::fail(rt::HttpResultKind::TooLarge)},
        {"no server", "", rt::FakeCue::reply(200, "res_stat=ok")},
        {"bad setting", "ftp://x", rt::FakeCue::reply(200, "res_stat=ok")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        fake = std::make_shared<rt::FakeHttpClient>(rt().ticker()); // a refused request takes no cue
        rt().setService<rt::HttpClient>(fake);
        MyHTTP http(c.domain);
        fake->queue(c.cue);
        // Even an unusable address is accepted here; the failure reaches the caller through the
        // callback on a later tick. Callers can therefore rely on the callback not running before
        // _request returns.
        ASSERT_TRUE(http._request("ikou_ver2/save_can.php?", {}, record()));
        EXPECT_TRUE(results.empty()) << "never inside the call";
        runFor(200);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(text(results[0], "as_stat"), "9");
        EXPECT_EQ(text(results[0], "http_stat"), "error");
    }
}

TEST_F(MyHTTPTest, RefusesWhileBusyAndTheRunningRequestEndsOnce) {
    MyHTTP http("https://127.0.0.1:8443");
    fake->queue(rt::FakeCue::reply(200, "res_stat=ok").afterMs(300));
    int second = 0;
    ASSERT_TRUE(http._request("a", {}, record()));
    EXPECT_TRUE(http.is_setuzokuchu());
    // A refusal shows up just in the return value: the refused callback is dropped, not kept for
    // later, and the running request goes on untouched.
    EXPECT_FALSE(http._request("b", {}, [&](const MyHTTP::Result&) { ++second; }));
    EXPECT_EQ(fake->requests().size(), 1u);
    runFor(1000);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(text(results[0], "res_stat"), "ok");
    EXPECT_EQ(second, 0);
}

TEST_F(MyHTTPTest, TimesOutAfterFiveSecondsOnceAndAChainedRequestGetsItsOwnFive) {
    MyHTTP http("https://127.0.0.1:8443");
    fake->queue(rt::FakeCue::noAnswer());
    fake->queue(rt::FakeCue::noAnswer());
    const double sent = rt().clock().nowMs();
    double firstAt = 0;
    double secondSent = 0;
    bool flagInCallback = true;
    ASSERT_TRUE(http._request("first", {}, [&](const MyHTTP::Result& r) {
        results.push_back(r);
        firstAt = rt().clock().nowMs();
        // The busy flag must already be clear when the callback runs, or the chained request sent
        // from inside it would be refused.
        flagInCallback = http.is_setuzokuchu();
        secondSent = rt().clock().nowMs();
        EXPECT_TRUE(http._request("second", {}, record()));
    }));
    // Stops at 4900 ms, just short of the limit; the next 300 ms carry the clock to about 5200,
    // past it.
    runFor(4900);
    EXPECT_TRUE(results.empty());
    runFor(300);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(text(results[0], "as_stat"), "8");
    EXPECT_EQ(text(results[0], "http_stat"), "timeout");
    EXPECT_GE(firstAt - sent, 5000);
    EXPECT_FALSE(flagInCallback);
    // The second request left shortly after 5000 ms and the clock is now near 9700, so its own
    // limit has not passed. The following 700 ms take it over 10000.
    runFor(4500);
    EXPECT_EQ(results.size(), 1u) << "the chained request has its own full limit";
    runFor(700);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(text(results[1], "as_stat"), "8");
    EXPECT_GE(rt().clock().nowMs() - secondSent, 5000);
    // Longer than one more full limit, so a timer left over from either request would show up as a
    // third result.
    runFor(6000);
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(MyHTTPTest, LogsNeitherFieldsNorAnswers) {
    MyHTTP http("https://127.0.0.1:8443");
    // The broken escape at the end forces a log line about this answer. Without such a line, the
    // search through the log below could pass simply because there was nothing to search.
    fake->queue(rt::FakeCue::reply(200, "res_stat=ok&savekey=SeCrEtK1&rand_id=Zq9X&x=%ZZ"));
    ASSERT_TRUE(http._request("ikou_ver2/save_json.php?", {{"savekey", "SeCrEtK1"}, {"rand_id", "Zq9X"}}, record()));
    runFor(200);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(logged("undecodable")) << "the bad answer is reported";
    for (const auto& line : logLines) {
        EXPECT_EQ(line.find("SeCrEtK1"), std::string::npos) << line;
        EXPECT_EQ(line.find("Zq9X"), std::string::npos) << line;
    }
}

TEST_F(MyHTTPTest, ALargeAnswerIsDecodedOnTheFileWorkerAndReadsAsASmallOne) {
    auto files = std::make_shared<rt::FileSystem>(rt().tasks());
    rt().setService(files);
    // Lives for the whole test, so the jobs queued here directly do not depend on the lifetime of
    // a MyHTTP.
    const auto owner = std::make_shared<int>(0);
    std::string save;
    // The repeating characters include '+', '/' and '=', which have a meaning in a form body. A
    // '+' left unescaped would come back as a space, so comparing the whole value checks the
    // escaping as well.
    for (int i = 0; i < 120000; ++i) save.push_back("AZaz09+/="[i % 9]);
    // The repeated res_stat at the end checks that the first value wins on this path too.
    const std::string large = "res_stat=ok&jsonStr=" + rt::urlEncode(save) + "&res_stat=ng";
    const struct {
        const char* name;
        std::string body;
        std::vector<std::pair<std::string, std::string>> expected;
        bool undecodable;
    } cases[] = {
        {"readable", large, {{"as_stat", "1"}, {"http_stat", "complete"}, {"jsonStr", save}, {"res_stat", "ok"}}, false},
        {"undecodable", large + "&x=%ZZ", {{"as_stat", "1"}, {"http_stat", "complete"}}, true},
    };
    MyHTTP http("https://127.0.0.1:8443");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        // Log lines left from the previous case would falsify the check for "undecodable".
        logLines.clear();
        // A job ahead of the decode holds the worker, so the decode is seen to wait for it.
        std::promise<void> gate;
        // If an assertion leaves the loop early, destroying the promise also makes the future
        // ready, so the worker is not left blocked.
        files->runAsync([held = gate.get_future().share()] { held.wait(); return 0; }, owner, [](int) {});
        fake->queue(rt::FakeCue::reply(200, c.body));
        ASSERT_TRUE(http._request("ikou_ver2/save_get.php?", {}, record()));
        runFor(200);
        EXPECT_EQ(fake->inFlight(), 0u) << "the answer has arrived";
        EXPECT_TRUE(results.empty()) << "decoded behind the worker's job";
        // The transfer is over but the request is not: the busy state has to last until the
        // decoded result is delivered, or a new request could overlap the pending one.
        EXPECT_TRUE(http.is_setuzokuchu());
        EXPECT_FALSE(http._request("other", {}, record()));
        gate.set_value();
        ASSERT_TRUE(tickUntil([this] { return !results.empty(); }));
        // Keeps ticking after the first result so that a second delivery would be caught.
        runFor(200);
        ASSERT_EQ(results.size(), 1u);
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto& [k, v] : results[0]) got.emplace_back(k, v.toString());
        // Compared without sorting, so the expected pairs above must be written in key order.
        EXPECT_EQ(got, c.expected);
        EXPECT_FALSE(http.is_setuzokuchu());
        EXPECT_EQ(http.lastStatus(), 200);
        EXPECT_EQ(logged("undecodable"), c.undecodable);
    }

    // Destroyed while the answer is decoded: nothing is called.
    auto doomed = std::make_unique<MyHTTP>("https://127.0.0.1:8443");
    std::promise<void> gate;
    files->runAsync([held = gate.get_future().share()] { held.wait(); return 0; }, owner, [](int) {});
    fake->queue(rt::FakeCue::reply(200, large));
    results.clear();
    ASSERT_TRUE(doomed->_request("ikou_ver2/save_get.php?", {}, record()));
    runFor(200);
    // Destroyed before the gate opens, so the decode cannot start until its MyHTTP is gone.
    doomed.reset();
    gate.set_value();
    bool drained = false;
    // This job waits behind the decode, so once it has reported back the decode has had its turn.
    // Checking for an empty result earlier would prove nothing.
    files->runAsync([] { return 0; }, owner, [&drained](int) { drained = true; });
    ASSERT_TRUE(tickUntil([&] { return drained; }));
    EXPECT_TRUE(results.empty());
}

TEST_F(MyHTTPTest, DestroyedWhileInFlightCallsNothing) {
    auto http = std::make_unique<MyHTTP>("https://127.0.0.1:8443");
    fake->queue(rt::FakeCue::reply(200, "res_stat=ok").afterMs(100));
    ASSERT_TRUE(http->_request("a", {}, record()));
    http.reset();
    // The reply was due after 100 ms, well inside this run, so a callback still attached would
    // have been called.
    runFor(500);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(fake->inFlight(), 0u);
}

} // namespace
} // namespace game
