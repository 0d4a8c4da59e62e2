/*
 * Drives the app server client with a faked HTTP layer and checks the addresses it sends, how
 * often it tries, what it stores and which callback it runs. A test first scripts the fake, with a
 * queued cue for the next request or a fallback for those without one, then starts a request and
 * moves the virtual clock on with tick or runFor so that the answer arrives. Callbacks write into
 * vectors of the fixture, which the test then compares. Managers made within one test share the
 * fixture's store, so a later one can read what an earlier one saved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/GameClasses.h"
#include "game/services/ServerAccessManager.h"
#include "game/shell/ErrorPop.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/system/UrlEncoding.h"
#include "tests/game/scenes/RepoRoot.h"
#include "tests/game/services/ServicesFixture.h"

namespace game {
namespace {

using rt::FakeCue;

class ServerAccessTest : public test::ServicesFixture {
protected:
    // The dialog clips are loaded, bound to the game's classes and installed before a test can
    // make a manager, because the error dialog is shown by some requests. A load error is added as
    // a plain failure, since gtest's ASSERT macros cannot be used in a constructor.
    ServerAccessTest() {
        auto library = std::make_shared<rt::ClipLibrary>();
        const auto loaded = library->loadFile(test::repoRoot() / "assets/clips/dialogs.json", test::repoRoot() / "assets/art");
        for (const auto& e : loaded.errors) ADD_FAILURE() << e;
        bindGameClasses(*library);
        rt::ClipLibrary::install(rt(), library);
        // Starts each test as a phone: on the desktop the network check answers without sending a
        // request, so there would be nothing to count.
        playIos();
    }
    // Gives a fresh manager with no request running and no listeners, but over the same store and
    // fake as earlier ones. Counts of sent requests therefore carry on from one manager to the
    // next.
    std::unique_ptr<ServerAccessManager> make() { return std::make_unique<ServerAccessManager>(true, nullptr, host()); }
    // The callback holds a pointer to the fixture, not a copy of the vector, so a test can clear
    // successes between requests and go on using new callbacks.
    ServerAccessManager::SuccessCallback onSuccess() {
        return [this](const std::string& r) { successes.push_back(r); };
    }
    // Both vectors grow in the same call, so failures[i] and infos[i] describe the same failure as
    // long as the test clears neither.
    ServerAccessManager::FailureCallback onFailure() {
        return [this](const std::string& r, const ApiRequestInfo& info) {
            failures.push_back(r);
            infos.push_back(info);
        };
    }
    std::vector<std::string> successes, failures;
    std::vector<ApiRequestInfo> infos;
};

TEST_F(ServerAccessTest, ResultCodesAndTheirShortForms) {
    struct Case {
        std::string body;
        std::string result;
        std::string shortCode;
        bool success;
    };
    // An unknown code such as XYZ falls back to other_error, the same as NG1. A body with no
    // result key, an empty body and a broken percent escape are a different case,
    // invalid_response: the answer could not be read at all.
    const std::vector<Case> cases = {
        {"result=OK1", "success", "SUC", true},           {"result=NG0", "invalid_params", "IVP", false},
        {"result=NG1", "other_error", "OTH", false},      {"result=NG2", "price_mismatch", "PRM", false},
        {"result=NG3", "product_not_exists", "NEP", false}, {"result=NG4", "refund_over", "REF", false},
        {"result=NG5", "maintenance", "MNT", false},      {"result=XYZ", "other_error", "OTH", false},
        {"foo=1", "invalid_response", "IVR", false},      {"", "invalid_response", "IVR", false},
        {"%zz=1", "invalid_response", "IVR", false},
    };
    // One manager serves all cases, so a request that did not end would block the next case as
    // already running.
    auto m = make();
    for (const auto& c : cases) {
        successes.clear();
        failures.clear();
        // The cue has to be queued before the request starts, and the ticks after it let the
        // answer arrive.
        fake->queue(FakeCue::reply(200, c.body));
        m->purchaseApiRequest("p", "t", onSuccess(), onFailure());
        tick(3);
        EXPECT_EQ(successes.size(), c.success ? 1u : 0u) << c.body;
        // at(0) throws when the expected callback did not run, so the test fails there instead of
        // reading from an empty vector.
        const std::string got = c.success ? successes.at(0) : failures.at(0);
        EXPECT_EQ(got, c.result) << c.body;
        EXPECT_EQ(ApiResult::convertShortCode(got), c.shortCode);
        EXPECT_EQ(m->running(Api::KAKIN), nullptr) << "each answer ends the request";
    }
    // The short form of a name outside the table is a fixed text, not an exception or an empty
    // string.
    EXPECT_EQ(ApiResult::convertShortCode("nonsense"), "???");
}

TEST_F(ServerAccessTest, EachApiHasItsPathKeysAndAttempts) {
    struct Case {
        std::string name;
        std::function<void(ServerAccessManager&)> call;
        std::string url; // before "&rnd="
        std::size_t attempts;
    };
    // Every attempt fails as a network error, so each API uses up all its attempts and the count
    // sent shows its limit.
    fake->setFallback(FakeCue::fail(rt::HttpResultKind::Network, "down"));
    const std::string base = "https://127.0.0.1:8443/api_v1/";
    // The product id "gem 10&x" must arrive as gem%2010%26x; a bare & would cut it into a second
    // parameter. With no user id known yet, the two purchase calls send the word null, while the
    // launch call leaves the key out and the time call sends no common keys.
    const std::vector<Case> cases = {
        {"app_launch", [](ServerAccessManager& m) { m.appLaunchApiRequest(); },
         base + "app_launch.php?app_id=231&app_ver=2.3.1&os=1", 3},
        {"get_time", [](ServerAccessManager& m) { m.getTimeApiRequest(); }, base + "get_time.php", 1},
        {"check_kakin", [this](ServerAccessManager& m) { m.prePurchaseApiRequest("gem 10&x", 120, onSuccess(), onFailure()); },
         base + "check_kakin.php?app_id=231&app_ver=2.3.1&os=1&qv_user_id=null&product_id=gem%2010%26x&money=120", 1},
        {"kakin", [this](ServerAccessManager& m) { m.purchaseApiRequest("gem", "T1", onSuccess(), onFailure()); },
         base + "kakin_input_get.php?app_id=231&app_ver=2.3.1&os=1&qv_user_id=null&product_id=gem&transaction_id=T1", 1},
    };
    for (const auto& c : cases) {
        auto m = make();
        // The fake keeps the requests of earlier cases, so this case's own are those from index
        // before up to sent().
        const std::size_t before = sent();
        c.call(*m);
        // 200 s of virtual time is far more than three attempts and the waits between them need,
        // so an attempt too many would show in the count as well.
        runFor(200000);
        ASSERT_EQ(sent() - before, c.attempts) << c.name;
        for (std::size_t i = before; i < sent(); ++i) {
            // What follows rnd= changes, so only the part up to it is compared. "?rnd=" and
            // "&rnd=" are both five characters, hence the + 5; get_time has no other parameter, so
            // its rnd opens the query with a question mark.
            EXPECT_EQ(urlOf(i).substr(0, c.url.size() + 5), c.url + (c.url.find('?') == std::string::npos ? "?rnd=" : "&rnd="))
                << c.name;
            EXPECT_EQ(fake->requests()[i].timeoutMs, 21000) << "20 s, the client's backstop a second behind";
        }
        EXPECT_EQ(m->running(c.name), nullptr) << c.name;
    }
    // Only the two purchase cases were given callbacks, and each reports a single failure.
    EXPECT_EQ(failures, (std::vector<std::string>{"network_error", "network_error"}));
}

TEST_F(ServerAccessTest, TheDebugUploadWaitsForTheSwitchThenPostsWithElevenAttempts) {
    auto m = make();
    // The switch is off in a new manager, so this upload is dropped, not kept for later: the count
    // of posts further down has no room for it.
    m->sendDebugData("Cls-ev", Value("x"));
    tick(2);
    EXPECT_EQ(sent(), 0u);
    // One launch answer carries three things: the time, the user id, stored decoded as "abc d",
    // and the debug switch.
    fake->queue(FakeCue::reply(200, "result=OK1&time=1767225600&qv_user_id=abc%20d&send_debug=1"));
    m->appLaunchApiRequest();
    tick(3);
    EXPECT_TRUE(m->enableSendDebugData());
    EXPECT_EQ(m->userId(), "abc d");
    EXPECT_EQ(store->get(ServerAccessManager::KEY_USER_ID).toString(), "abc d");
    fake->setFallback(FakeCue::fail(rt::HttpResultKind::Network, "down"));
    // Counts from here, because the launch request is already in the fake's list.
    const std::size_t before = sent();
    m->sendDebugData("Cls-ev", Value::list({Value("a\"b"), Value(1), Value(true)}));
    runFor(400000);
    // Eleven is the first attempt plus ten retries, against three attempts for the launch call.
    EXPECT_EQ(sent() - before, 11u);
    const auto& post = fake->requests().at(before);
    EXPECT_EQ(post.method, rt::HttpMethod::Post);
    // The value goes out as JSON: the quote inside the string is escaped, and the number and the
    // boolean stand without quotes. The event name and user id travel in the address instead.
    EXPECT_EQ(post.body, "[\"a\\\"b\",1,true]");
    EXPECT_NE(post.url.find("&event=Cls-ev&qv_user_id=abc%20d&rnd="), std::string::npos) << post.url;
    // A later answer with another value leaves the switch on.
    fake->queue(FakeCue::reply(200, "result=OK1&send_debug=0"));
    // The queued answer is used before the fallback, so this launch succeeds although the fallback
    // still fails.
    m->appLaunchApiRequest();
    tick(3);
    EXPECT_TRUE(m->enableSendDebugData());
    // The launch address now carries the user id, encoded again, which it lacked while none was
    // known.
    EXPECT_NE(urlOf(sent() - 1).find("&qv_user_id=abc%20d"), std::string::npos);
}

TEST_F(ServerAccessTest, OneRunningRequestPerApiOthersSideBySide) {
    // Requests that get no answer stay running, which is the state both checks below need.
    fake->setFallback(FakeCue::noAnswer());
    auto m = make();
    m->appLaunchApiRequest(false, onSuccess(), onFailure());
    m->appLaunchApiRequest(false, onSuccess(), onFailure());
    m->getTimeApiRequest();
    EXPECT_TRUE(logged("既に同じ API が実行中です。API: app_launch"));
    // Three calls but two requests: the second launch was refused with a log line, and the time
    // request went out beside the first launch.
    EXPECT_EQ(sent(), 2u);
    EXPECT_NE(m->running(Api::APP_LAUNCH), nullptr);
    EXPECT_NE(m->running(Api::GET_TIME), nullptr);
}

TEST_F(ServerAccessTest, GetTimeIsAlwaysOkAndTheTimeRunsOnFromTheServers) {
    auto m = make();
    std::vector<std::string> events;
    // any_cast to std::string throws if the event carries another type, so this listener also
    // fixes the type of the event's data.
    m->addEventListener(ServerAccessEvent::ServerTimeUpdated,
                        [&](const ServerAccessEvent& e) { events.push_back(std::any_cast<std::string>(e.data)); });
    // The lowest 32-bit integer is the refund count as long as none has been stored, which sets
    // "unknown" apart from a real 0.
    EXPECT_EQ(m->refundCount(), -2147483648LL);
    EXPECT_FALSE(m->serverTime());
    // NG3 would fail a purchase, yet here the time is still taken. The value is above 2147483647,
    // so seconds held in a signed 32-bit integer would overflow.
    fake->queue(FakeCue::reply(200, "result=NG3&time=4102444800")); // past 2038
    m->getTimeApiRequest();
    tick(3);
    ASSERT_TRUE(m->serverTime());
    // serverTime is in milliseconds and already runs on, so the division drops the part of a
    // second that passed during the ticks.
    EXPECT_EQ(*m->serverTime() / 1000, 4102444800LL);
    const std::int64_t at = *m->serverTime();
    rt().virtualClock().shiftWall(-3600000); // the device clock is not read
    runFor(5000);
    // The wall clock has just gone back an hour. A time derived from it would be about 3595000 ms
    // lower than before; one that runs on from the answer is about 5000 ms higher.
    EXPECT_NEAR(static_cast<double>(*m->serverTime() - at), 5000, 60);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ServerAccessTest, AnAnswerWithoutATimeLogsTheGuardAndTheCallbackStillRuns) {
    // The first body has no time at all, the second one that is not a number; both must take the
    // same path.
    for (const char* body : {"result=OK1", "result=OK1&time=soon"}) {
        auto m = make();
        std::vector<std::string> events;
        m->addEventListener(ServerAccessEvent::ServerTimeUpdated, [&](const ServerAccessEvent&) { events.push_back("x"); });
        successes.clear();
        // Without this the log line of the first body would satisfy the check for the second.
        logLines.clear();
        fake->queue(FakeCue::reply(200, body));
        m->appLaunchApiRequest(false, onSuccess(), onFailure());
        tick(3);
        EXPECT_TRUE(logged("appLaunchApiProcess() @ 何らかの問題発生。")) << body;
        EXPECT_TRUE(events.empty()) << body;
        EXPECT_EQ(successes, (std::vector<std::string>{"success"})) << body;
    }
}

TEST_F(ServerAccessTest, TheRefundCountIsStoredFromThePreCheck) {
    auto m = make();
    fake->queue(FakeCue::reply(200, "result=OK1&henkin_cnt=3"));
    m->prePurchaseApiRequest("p", 1, onSuccess(), onFailure());
    tick(3);
    EXPECT_EQ(m->refundCount(), 3);
    EXPECT_EQ(store->get(ServerAccessManager::KEY_REFUND_COUNT).toInt(), 3);
    // The new manager has had no answer of its own, so the 3 can only come from the shared store.
    EXPECT_EQ(make()->refundCount(), 3) << "read back at construction";
}

TEST_F(ServerAccessTest, ACallbackThatThrowsIsLoggedWithoutAFailurePathAndTheApiIsFreeAgain) {
    auto m = make();
    // Records nothing before it throws, so successes stays empty until the last request of this
    // test.
    const auto throwing = [](const std::string&) { throw std::runtime_error("caller bug"); };
    fake->queue(FakeCue::reply(200, "result=OK1"));
    m->purchaseApiRequest("p", "t", throwing, onFailure());
    tick(3);
    EXPECT_TRUE(failures.empty()) << "a success already told is not failed as well";
    EXPECT_TRUE(logged("caller bug"));
    EXPECT_EQ(m->running(Api::KAKIN), nullptr);

    // The same for the other path: an exception from the failure callback must not keep the API
    // marked as running either.
    const auto throwingFailure = [](const std::string&, const ApiRequestInfo&) { throw std::runtime_error("bug 2"); };
    fake->queue(FakeCue::reply(200, "result=NG2"));
    m->purchaseApiRequest("p", "t", onSuccess(), throwingFailure);
    tick(3);
    EXPECT_TRUE(logged("bug 2"));
    EXPECT_EQ(m->running(Api::KAKIN), nullptr);
    // A real request proves what running() reports: were the API still held, this call would be
    // refused and successes would stay empty.
    fake->queue(FakeCue::reply(200, "result=OK1"));
    m->purchaseApiRequest("p", "t", onSuccess(), onFailure());
    tick(3);
    EXPECT_EQ(successes, (std::vector<std::string>{"success"}));
}

TEST_F(ServerAccessTest, TheDialogPathsThroughARequestThatAsksForThem) {
    auto m = make();
    fake->setFallback(FakeCue::fail(rt::HttpResultKind::Network, "down"));
    // Calls issue directly to ask for the error dialogs. The 1 is the number of retries, so each
    // round sends two requests before it gives up.
    const auto issue = [&] {
        m->issue(Api::KAKIN, onSuccess(), onFailure(), "GET", "/api_v1/kakin_input_get.php", {{"a", "1"}}, 1, false,
                 true);
    };
    issue();
    runFor(30000);
    EXPECT_EQ(sent(), 2u);
    // The failure is told once per round, not once per attempt.
    EXPECT_EQ(failures, (std::vector<std::string>{"network_error"}));
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_NE(infos[0].url.value_or("").find("/api_v1/kakin_input_get.php?a=1&rnd="), std::string::npos);
    EXPECT_TRUE(m->errorPop()->isShown());
    // A network error offers a retry, so the request object has to outlive its last attempt. That
    // is why the API still counts as running here and a second issue() is refused.
    ASSERT_NE(m->running(Api::KAKIN), nullptr) << "held while the dialog is up";
    EXPECT_EQ(m->running(Api::KAKIN)->retryCount(), 1);
    issue();
    EXPECT_TRUE(logged("既に同じ API が実行中です。API: kakin"));

    // Retry: the full two attempts again, 3 s apart.
    m->errorPop()->close(std::string(ErrorPop::BTN_RETRY));
    runFor(30000);
    EXPECT_EQ(sent(), 4u);
    // The repeated round reports its failure through the same callback, so a caller can hear of
    // several failures for one request.
    EXPECT_EQ(failures.size(), 2u);
    ASSERT_TRUE(m->errorPop()->isShown());

    // Title: the request is dropped and the API is free again.
    m->errorPop()->close(std::string(ErrorPop::BTN_TITLE));
    runFor(2000);
    EXPECT_EQ(m->running(Api::KAKIN), nullptr);
    EXPECT_EQ(sent(), 4u);

    // Any other result shows the go-title dialog and ends the request at once.
    fake->setFallback(FakeCue::reply(200, ""));
    issue();
    tick(3);
    EXPECT_EQ(failures.back(), "invalid_response");
    EXPECT_TRUE(m->errorPop()->isShown());
    EXPECT_EQ(m->running(Api::KAKIN), nullptr);
}

TEST_F(ServerAccessTest, TheNetworkCheck) {
    // The desktop answers at once without a request.
    platform(std::string(rt::Platform::kOsString), std::string(rt::Platform::kManufacturer));
    auto desk = make();
    std::vector<bool> answers;
    desk->networkCheck([&](bool ok) { answers.push_back(ok); });
    // No tick comes before this check: the callback has already run when networkCheck returns.
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_EQ(sent(), 0u);

    playIos();
    auto m = make();
    fake->setFallback(FakeCue::fail(rt::HttpResultKind::Network, "down"));
    m->networkCheck([&](bool ok) { answers.push_back(ok); }, false, 0);
    // This callback would add a true, so its absence from answers shows that the second check
    // never reports.
    m->networkCheck([&](bool) { answers.push_back(true); }, false, 0);
    tick(3);
    EXPECT_EQ(answers, (std::vector<bool>{true, false})) << "retry 0: one attempt; the second check is ignored";
    EXPECT_EQ(sent(), 1u);

    // A good check makes a request that waits between attempts try again at once.
    m->appLaunchApiRequest();
    // Long enough for the launch's first attempt to fail; it now waits to try again.
    tick(3);
    ASSERT_EQ(sent(), 2u);
    // The body is no valid API answer, but the network check only needs the server to be reached,
    // so it counts as good.
    fake->setFallback(FakeCue::reply(200, "<html>"));
    m->networkCheck([&](bool ok) { answers.push_back(ok); }, false);
    tick(3);
    EXPECT_EQ(answers.back(), true);
    EXPECT_GE(sent(), 4u) << "the check and the launch's next attempt, well before its 3 s";
}

} // namespace
} // namespace game
