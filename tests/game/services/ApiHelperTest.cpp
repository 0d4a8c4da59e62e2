/*
 * Runs a request helper against a fake HTTP client whose answers are queued as cues, and records
 * what the success and error callbacks receive. A test queues cues, calls setUrl and then
 * sendRequest; ticks deliver the answers, and runFor lets time pass for time-outs and retry waits.
 * With retry on, a failed attempt is reported first and then repeated after the wait given as
 * setUrl's fourth argument, in seconds. It goes on until an answer arrives or the owner aborts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/ApiHelper.h"
#include "tests/game/services/ServicesFixture.h"

namespace game {
namespace {

using rt::FakeCue;
using rt::HttpResultKind;

class ApiHelperTest : public test::ServicesFixture {
protected:
    // Each failure adds one entry to failures and one to counts, so equal indexes describe the
    // same attempt. Tests that install their own errorHandler replace this recording and must push
    // whatever they check.
    ApiHelperTest() {
        helper.successHandler = [this](const std::string& body) { bodies.push_back(body); };
        helper.errorHandler = [this](const std::string& d, int, int count) {
            failures.push_back(d);
            counts.push_back(count);
        };
    }
    ApiHelper helper{"Test_API", true};
    std::vector<std::string> bodies;
    std::vector<std::string> failures;
    std::vector<int> counts;
};

// Reads the number after the last "rnd=", or answers -1 when there is none, which fails the lower
// bound of 0 in the check below.
int rndOf(const std::string& url) {
    const auto at = url.rfind("rnd=");
    return at == std::string::npos ? -1 : std::stoi(url.substr(at + 4));
}

TEST_F(ApiHelperTest, AppendsAFreshRandomValueByTheUrlsOwnSeparator) {
    struct Case {
        std::string url;
        bool addRnd;
        std::string prefix; // what the sent URL starts with, before the value
    };
    // A URL with a question mark anywhere gets "&", even when nothing follows the mark; otherwise
    // "?" is used. With addRnd false the URL must go out unchanged.
    const std::vector<Case> cases = {
        {"https://h/a.php", true, "https://h/a.php?rnd="},
        {"https://h/a.php?app_id=231", true, "https://h/a.php?app_id=231&rnd="},
        {"https://h/x?", true, "https://h/x?&rnd="},
        {"https://h/a.php", false, "https://h/a.php"},
    };
    fake->setFallback(FakeCue::reply(200, "ok"));
    for (const auto& c : cases) {
        const std::size_t before = sent();
        helper.setUrl(c.url, true, 10, 10, c.addRnd);
        helper.sendRequest();
        ASSERT_EQ(sent(), before + 1) << c.url;
        const std::string& got = urlOf(before);
        EXPECT_EQ(got.substr(0, c.prefix.size()), c.prefix) << c.url;
        if (!c.addRnd) {
            EXPECT_EQ(got, c.url);
        } else {
            EXPECT_GE(rndOf(got), 0);
            EXPECT_LE(rndOf(got), 999);
        }
        // Lets the answer arrive, so that the next case starts with the helper idle.
        tick(2);
    }
}

TEST_F(ApiHelperTest, ErrorStatusesReachTheSuccessCallbackWithTheirStatus) {
    // An HTTP error status is still an answer: the body goes to the success callback and no retry
    // follows. Owners must look at httpStatusCode to tell 404 from 200.
    for (const int status : {200, 404, 500}) {
        fake->queue(FakeCue::reply(status, "body " + std::to_string(status)));
        helper.setUrl("https://h/a");
        helper.sendRequest();
        tick(2);
        ASSERT_FALSE(bodies.empty());
        EXPECT_EQ(bodies.back(), "body " + std::to_string(status));
        EXPECT_EQ(helper.httpStatusCode(), status);
        EXPECT_TRUE(helper.isFinished());
    }
    EXPECT_TRUE(failures.empty());
}

TEST_F(ApiHelperTest, ReplyClassesFollowTheStatusRule) {
    // Of the statuses outside 2xx, the ones worth repeating are 408, 429 and the server errors.
    // Redirects, other client errors and values that are no status at all, 0 and -1, count as
    // refused.
    const std::vector<std::pair<int, ReplyClass>> cases = {
        {200, ReplyClass::Answer}, {204, ReplyClass::Answer},  {299, ReplyClass::Answer},
        {301, ReplyClass::Refused}, {404, ReplyClass::Refused}, {400, ReplyClass::Refused},
        {408, ReplyClass::Retry},   {429, ReplyClass::Retry},   {500, ReplyClass::Retry},
        {503, ReplyClass::Retry},   {0, ReplyClass::Refused},   {-1, ReplyClass::Refused},
    };
    for (const auto& [status, expected] : cases) EXPECT_EQ(replyClass(status), expected) << status;
}

TEST_F(ApiHelperTest, EachFailureKindHasItsDescriptionAndTheCountStartsAtZero) {
    // Each attempt takes the next cue, so the order here fixes the order of the descriptions
    // below. TooLarge shares the IOError prefix with Network.
    fake->queue(FakeCue::fail(HttpResultKind::Network, "refused"));
    fake->queue(FakeCue::fail(HttpResultKind::Security, "bad cert"));
    fake->queue(FakeCue::fail(HttpResultKind::TooLarge, "too big"));
    fake->queue(FakeCue::noAnswer());
    fake->queue(FakeCue::reply(200, "done"));
    helper.setUrl("https://h/a", true, 10, 1);
    helper.sendRequest();
    // Long enough for the unanswered fourth attempt to time out and for four waits of 1 s.
    runFor(20000);
    EXPECT_EQ(failures, (std::vector<std::string>{"IOError: refused", "SecurityError: bad cert", "IOError: too big",
                                                  "Timeout."}));
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(bodies, (std::vector<std::string>{"done"}));
    // Success puts the count back to 0, although the last failure was reported with 3.
    EXPECT_EQ(helper.retryCount(), 0);
    EXPECT_EQ(sent(), 5u);
    // Each attempt drew its own value from the same URL.
    for (std::size_t i = 0; i < sent(); ++i) EXPECT_EQ(urlOf(i).rfind("https://h/a?rnd=", 0), 0u);
}

TEST_F(ApiHelperTest, AnAbortAtTheLimitEndsTheRequestAfterLimitPlusOneAttempts) {
    fake->setFallback(FakeCue::fail(HttpResultKind::Network, "down"));
    helper.errorHandler = [this](const std::string&, int, int count) {
        counts.push_back(count);
        // The limit lives in this handler, not in the helper, which would go on retrying. Counts
        // start at 0, so stopping at 2 means three attempts: the first and two retries.
        if (count >= 2) helper.abortRequest();
    };
    helper.setUrl("https://h/a", true, 10, 2);
    helper.sendRequest();
    runFor(60000);
    EXPECT_EQ(sent(), 3u);
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(helper.isFinished());
    EXPECT_FALSE(helper.retryWaiting());
    EXPECT_EQ(helper.retryCount(), 0);
    // An abort also clears the stored request, so nothing about the last attempt can be read
    // afterwards.
    EXPECT_FALSE(helper.getLastRequestInfo(true).date.has_value());
}

TEST_F(ApiHelperTest, RetryOffHearsOneFailureButRetryRequestStillMakesOneAttempt) {
    fake->queue(FakeCue::fail(HttpResultKind::Network, "down"));
    helper.setUrl("https://h/a", false, 10, 3);
    helper.sendRequest();
    runFor(10000);
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(sent(), 1u);
    // Forcing respects the retry setting and is skipped with a log line, whereas retryRequest
    // below ignores it and schedules one attempt.
    helper.forceRetryRequest();
    EXPECT_EQ(sent(), 1u);
    EXPECT_TRUE(logged("Skip. Request is not requires a retry."));

    fake->queue(FakeCue::reply(200, "late"));
    helper.retryRequest();
    // 2900 ms and then 3100 ms bracket the wait of 3 s: the attempt must not go out early, nor at
    // once.
    runFor(2900);
    EXPECT_EQ(sent(), 1u);
    runFor(200);
    tick(2);
    EXPECT_EQ(sent(), 2u);
    EXPECT_EQ(bodies, (std::vector<std::string>{"late"}));
}

TEST_F(ApiHelperTest, SendDuringAPendingRetryRestartsAtOnceWithCountZero) {
    fake->queue(FakeCue::fail(HttpResultKind::Network, "down"));
    fake->queue(FakeCue::fail(HttpResultKind::Network, "down"));
    fake->queue(FakeCue::fail(HttpResultKind::Network, "down"));
    helper.setUrl("https://h/a", true, 10, 5);
    helper.sendRequest();
    // The first failure comes almost at once and the retry 5 s later, so at 6 s the second failure
    // is in and the next wait has about 4 s left.
    runFor(6000);
    tick(2);
    ASSERT_EQ(counts, (std::vector<int>{0, 1}));
    ASSERT_TRUE(helper.retryWaiting());
    helper.sendRequest();
    EXPECT_EQ(sent(), 3u);
    // The fresh send must cancel the waiting timer, or the old retry would go out as well. Its
    // failure is then counted from 0 again, not as 2.
    EXPECT_FALSE(helper.retryWaiting());
    tick(2);
    EXPECT_EQ(counts.back(), 0);
}

TEST_F(ApiHelperTest, ForceRetrySkipsUnlessARetryIsWaiting) {
    helper.setUrl("https://h/a", true, 10, 30);
    helper.forceRetryRequest();
    EXPECT_TRUE(logged("Skip. Retry timer not running."));
    // The delayed failure keeps the request in flight, so the next call meets the busy case and
    // not the waiting one.
    fake->queue(FakeCue::fail(HttpResultKind::Network, "down").afterTicks(3));
    helper.sendRequest();
    helper.forceRetryRequest();
    EXPECT_TRUE(logged("Skip. Request already processing."));
    tick(6);
    ASSERT_TRUE(helper.retryWaiting());
    fake->queue(FakeCue::reply(200, "now"));
    // Sends without sitting out the 30 s wait.
    helper.forceRetryRequest();
    EXPECT_EQ(sent(), 2u);
    tick(2);
    EXPECT_EQ(bodies, (std::vector<std::string>{"now"}));
}

TEST_F(ApiHelperTest, NoUrlSendsNothing) {
    helper.sendRequest();
    tick(3);
    EXPECT_EQ(sent(), 0u);
    EXPECT_TRUE(logged("URL が指定されていません。"));
    // A missing URL is logged but not reported as a failure, so the owner's error callback hears
    // nothing.
    EXPECT_TRUE(failures.empty());
}

TEST_F(ApiHelperTest, AFailureAfterTheEndIsOnlyLogged) {
    // The client answers late, after the helper's own time-out already failed the attempt and
    // the owner gave up.
    helper.errorHandler = [this](const std::string& d, int, int) {
        failures.push_back(d);
        helper.abortRequest();
    };
    fake->queue(FakeCue::noAnswer());
    helper.setUrl("https://h/a", true, 1, 1);
    helper.sendRequest();
    // Covers the time-out and the 1 s retry wait after it. The abort made inside the callback has
    // to prevent that retry, hence a single request.
    runFor(5000);
    EXPECT_EQ(failures, (std::vector<std::string>{"Timeout."}));
    EXPECT_EQ(sent(), 1u);
}

TEST_F(ApiHelperTest, DisposeInsideItsOwnSuccessCallbackAndTwice) {
    fake->queue(FakeCue::reply(200, "x"));
    helper.successHandler = [this](const std::string& body) {
        bodies.push_back(body);
        // The helper is still inside its own callback here, so it must not rely on its request
        // state once the handler returns.
        helper.dispose();
    };
    helper.setUrl("https://h/a");
    helper.sendRequest();
    tick(3);
    EXPECT_EQ(bodies.size(), 1u);
    EXPECT_TRUE(helper.disposed());
    helper.dispose();
    // After dispose a send does nothing, and a second dispose is allowed.
    helper.sendRequest();
    tick(3);
    EXPECT_EQ(sent(), 1u);
    const ApiRequestInfo info = helper.getLastRequestInfo(true);
    EXPECT_FALSE(info.date || info.method || info.url || info.responseData);
    // -1 stands for no response, as the other fields are empty.
    EXPECT_EQ(info.responseCode, -1);
}

TEST_F(ApiHelperTest, LastRequestInfoCarriesTheRequestedUrlAndAnswer) {
    fake->queue(FakeCue::reply(201, "made"));
    // Method and body are set before the URL and must survive setUrl.
    helper.setMethod("POST");
    helper.setData("{\"a\":1}");
    helper.setUrl("https://h/a?x=1");
    helper.sendRequest();
    tick(2);
    EXPECT_EQ(fake->requests().at(0).method, rt::HttpMethod::Post);
    EXPECT_EQ(fake->requests().at(0).body, "{\"a\":1}");
    const ApiRequestInfo info = helper.getLastRequestInfo(true);
    EXPECT_TRUE(info.date.has_value());
    EXPECT_EQ(info.method, "POST");
    // Compared with the URL as sent, including the added random value, not with the one given to
    // setUrl.
    EXPECT_EQ(info.url, urlOf(0));
    EXPECT_EQ(info.responseCode, 201);
    EXPECT_EQ(info.responseData, "made");
}

} // namespace
} // namespace game
