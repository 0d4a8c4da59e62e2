// The push service's sealed entry points and its token path, local notifications and the
// share sheet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/services/MyNotifications.h"
#include "game/services/MyPushNotifications.h"
#include "game/services/MyShare.h"
#include "runtime/system/UrlEncoding.h"
#include "tests/game/services/ServicesFixture.h"

namespace game {
namespace {

using rt::FakeCue;

// Groups the tests of the push service. They watch it from two sides: the requests that leave and
// the token and send time it keeps in the store.
class PushTest : public test::ServicesFixture {
protected:
    // A phone-like service whose token path has been opened by the explicit enableTokenPath()
    // call. Tests that are not about sending build the object themselves and leave that call out.
    std::unique_ptr<MyPushNotifications> make() {
        auto p = std::make_unique<MyPushNotifications>(true, nullptr, host());
        p->enableTokenPath("https://127.0.0.1:8443/push/token.php");
        return p;
    }
    // In milliseconds, the unit advanceWall() takes: 6 * kDay followed by one more kDay is
    // 604,800,000 ms, exactly a week.
    static constexpr std::int64_t kDay = 24LL * 3600 * 1000;
    // The shift is relative, so the waits of successive steps add up.
    void advanceWall(std::int64_t ms) { rt().virtualClock().shiftWall(ms); }
};

TEST_F(PushTest, RegisterAnswersFalseInsideTheCallAndNothingIsInitialised) {
    MyPushNotifications p(false, nullptr, host());
    std::vector<bool> answers;
    p.initialize();
    // The answers go into a vector, not a bool, so a second call of the callback would fail the
    // comparison too. No tick runs before the check, so an answer put off to a later tick would
    // also fail.
    p.register_([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    p.checkAuthStatusUpdate();
    EXPECT_FALSE(p.initialized());
    EXPECT_FALSE(p.hasAuthorisation());
    EXPECT_EQ(sent(), 0u);
}

TEST_F(PushTest, TheEnvironmentFollowsTheDevFile) {
    rt().setService(std::make_shared<rt::AppPaths>(rt::AppPaths{appDir(), appDir()}));
    EXPECT_EQ(MyPushNotifications(false, nullptr, host()).env(), "production");
    // The temporary stream is closed at the end of this statement, so the file is there before the
    // next object is built. It stays empty: its presence alone switches the environment.
    std::ofstream(appDir() / "dev.env") << "";
    EXPECT_EQ(MyPushNotifications(false, nullptr, host()).env(), "development");
}

TEST_F(PushTest, TokensAreSentWhenNewChangedOrAWeekOld) {
    fake->setFallback(FakeCue::reply(200, "ok"));
    auto p = make();
    struct Step {
        std::string token;
        std::int64_t waitMs; // before the check
        bool sends;
        std::string oldToken; // "" when none is sent
    };
    // The rows share one service and one store, so their order matters. t1 goes out on day 0, is
    // quiet on day 6 and goes out again on day 7, which makes the one-week limit inclusive. The
    // changed token then goes out at once with t1 as the old one, and its repetition is quiet.
    const std::vector<Step> steps = {
        {"t1", 0, true, ""},
        {"t1", 6 * kDay, false, ""},
        {"t1", kDay, true, ""}, // seven days after the first send
        {"t 2&x", 0, true, "t1"},
        {"t 2&x", 0, false, ""},
    };
    for (const auto& s : steps) {
        advanceWall(s.waitMs);
        const std::size_t before = sent();
        p->tokenUpdateCheck(s.token);
        // Lets the 200 answer arrive before the next row, because the stamp that row is judged by
        // is written on the answer.
        tick(2);
        ASSERT_EQ(sent(), before + (s.sends ? 1 : 0)) << s.token << " after " << s.waitMs;
        // A quiet step made no request, so there is no URL at this index to look at.
        if (!s.sends) continue;
        const std::string& url = urlOf(before);
        // The token with a space and an ampersand would break the query if it were sent raw, so
        // the encoded form is expected.
        EXPECT_NE(url.find("?app_id=231&env=production&token=" + rt::urlEncode(s.token)), std::string::npos) << url;
        // Comparing two truth values catches an old token that should not be there as well as one
        // that is missing.
        EXPECT_EQ(url.find("&old_token=") != std::string::npos, !s.oldToken.empty()) << url;
        if (!s.oldToken.empty()) {
            // The closing "&rnd=" pins the end of the value, so a longer old token that merely
            // starts with t1 does not match.
            EXPECT_NE(url.find("&old_token=" + s.oldToken + "&rnd="), std::string::npos) << url;
        }
    }
    EXPECT_EQ(store->get(MyPushNotifications::KEY_TOKEN).toString(), "t 2&x");
}

TEST_F(PushTest, OnlyATwoHundredStampsTheSendTimeAndAnErrorPageIsTriedThreeTimes) {
    struct Case {
        FakeCue cue;
        std::size_t attempts;
        bool stamped;
    };
    const std::vector<Case> cases = {
        {FakeCue::reply(200, "ok"), 1, true},
        {FakeCue::reply(404, "gone"), 1, false},
        {FakeCue::reply(500, "down"), 3, false},
        {FakeCue::fail(rt::HttpResultKind::Network, "down"), 3, false},
    };
    for (const auto& c : cases) {
        // Both keys are cleared so that the token counts as new in every row. Otherwise the stamp
        // left by the 200 row would keep the following rows from sending at all.
        store->set(MyPushNotifications::KEY_SENT_AT, Value::null());
        store->set(MyPushNotifications::KEY_TOKEN, Value::null());
        fake->setFallback(c.cue);
        auto p = make();
        const std::size_t before = sent();
        p->tokenUpdateCheck("tok");
        // Forty virtual seconds leave room for all three tries, and would also show a fourth one
        // inside that span.
        runFor(40000);
        EXPECT_EQ(sent() - before, c.attempts) << c.cue.result.status;
        EXPECT_EQ(store->get(MyPushNotifications::KEY_SENT_AT).isString(), c.stamped) << c.cue.result.status;
    }
}

TEST_F(PushTest, AMissingOrUnreadableSendTimeMakesTheTokenDue) {
    fake->setFallback(FakeCue::reply(200, "ok"));
    // The stored token equals the checked one, so the stamp alone can make it due. The stamps are
    // absent, not a date, not a text, and a text shaped like a date with an impossible day and
    // hour.
    for (const Value& stamp : {Value::null(), Value("yesterday"), Value(17), Value("Tue Feb 30 25:00:00 GMT+0000 2026")}) {
        store->set(MyPushNotifications::KEY_TOKEN, Value("same"));
        store->set(MyPushNotifications::KEY_SENT_AT, stamp);
        auto p = make();
        const std::size_t before = sent();
        p->tokenUpdateCheck("same");
        tick(2);
        EXPECT_EQ(sent(), before + 1) << stamp.toString();
    }
    // The stamp it writes reads back to the same second.
    const std::int64_t now = rt().clock().wallMs();
    // Integer division drops the milliseconds that the text form does not carry: 1767000000123
    // becomes 1767000000000.
    EXPECT_EQ(MyPushNotifications::parseDateText(MyPushNotifications::dateText(now)), now / 1000 * 1000);
    EXPECT_LT(MyPushNotifications::defaultSentAt(), now);
}

class NotificationsTest : public test::ServicesFixture {};

TEST_F(NotificationsTest, UninitialisedEverythingStopsAtTheFirstCheck) {
    // Chosen so that the missing initialize() stops the calls, not the desktop's lack of support.
    playAndroid();
    MyNotifications n;
    n.reserveNotification("t", "m", 10);
    n.cancelReservedNotifications();
    n.dispose();
    EXPECT_TRUE(natives.notification->scheduled.empty());
    EXPECT_EQ(natives.notification->cancels, 0);
    EXPECT_FALSE(natives.notification->disposed);
    EXPECT_TRUE(logged("reserveNotification() @ 通知機能が有効化されていません。"));
}

TEST_F(NotificationsTest, ReservationsAreRefusedInOrderAndBadParametersAfterTheInfoLine) {
    playIos();
    MyNotifications n;
    n.initialize();
    // Permission is withdrawn after initialize() and given back below without a second one, so it
    // has to be read at each reservation.
    natives.notification->authorised = false;
    n.reserveNotification("t", "m", 10);
    EXPECT_TRUE(logged("通知が許可されていません。"));
    natives.notification->authorised = true;
    struct Case {
        std::string title, message;
        double delay;
        bool scheduled;
    };
    const std::vector<Case> cases = {
        {"t", "m", 10, true}, {"", "m", 10, false}, {"t", "", 10, false}, {"t", "m", 0, false}, {"t", "m", -3, false},
    };
    for (const auto& c : cases) {
        // Each row must see its own log lines only, since the check below also expects the warning
        // to be absent from the good row.
        logLines.clear();
        const std::size_t before = natives.notification->scheduled.size();
        n.reserveNotification(c.title, c.message, c.delay);
        EXPECT_EQ(natives.notification->scheduled.size(), before + (c.scheduled ? 1 : 0));
        EXPECT_TRUE(logged("通知を予約。title: " + c.title)) << "the info line comes first";
        EXPECT_EQ(logged("パラメータに不備があります。"), !c.scheduled);
    }
    const auto& r = natives.notification->scheduled.at(0);
    EXPECT_NE(r.id, 0);
    EXPECT_EQ(r.channelId, "app_channel");
    EXPECT_EQ(r.icon, "ic_stat_qv_default");
    EXPECT_EQ(r.alert, "t");
    // The unsigned id is reread as a 32-bit signed one: 4294967295 - 4294967296 is -1, and
    // 2147483648 becomes the smallest int.
    EXPECT_EQ(MyNotifications::toSignedId(4294967295u), -1);
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign is
    // applied only after the literal is read.
    EXPECT_EQ(MyNotifications::toSignedId(2147483648u), -2147483647 - 1);
}

TEST_F(NotificationsTest, CancellingResetsTheBadgeOnAndroidOnly) {
    for (const bool android : {true, false}) {
        android ? playAndroid() : playIos();
        // The same native fake serves both passes, so the badge from the Android pass must not be
        // left for the iOS one.
        natives.notification->badges.clear();
        MyNotifications n;
        n.initialize();
        n.cancelReservedNotifications();
        EXPECT_EQ(natives.notification->badges, android ? std::vector<int>{0} : std::vector<int>{}) << android;
    }
}

class ShareTest : public test::ServicesFixture {};

TEST_F(ShareTest, TheDesktopHasNoSheet) {
    MyShare share;
    // Called without asking isSupported() first, to show that the call itself does nothing here.
    share.shareStrImage("hello");
    EXPECT_FALSE(share.isSupported());
    EXPECT_TRUE(natives.share->shared.empty());
}

TEST_F(ShareTest, TheImageShareTextHasTheNameTheMessageAndTheLandingPage) {
    EXPECT_EQ(MyShare::imageShareText("遊ぼう"), "ヴァントロ\n遊ぼう\nアプリ→");
}

} // namespace
} // namespace game
