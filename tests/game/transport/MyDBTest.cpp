/*
 * Drives MyDB through whole launches against a fake HTTP client, a virtual clock and a store
 * reopened from its files, then checks which report went out and what was stored. Each launch
 * drops the cached stores, builds a new MyDB, calls _install and ticks the runtime, so it
 * continues from what the previous launch wrote. A reply has to be queued on the fake before the
 * launch that consumes it. Dates are moved by shifting the virtual wall clock, not by waiting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/data/MyDB.h"
#include "game/store/StoreFixture.h"
#include "runtime/net/FakeHttpClient.h"
#include "runtime/system/TimeZone.h"

namespace game {
namespace {

// In milliseconds, the unit shiftWall takes.
constexpr std::int64_t kDay = 86'400'000;

class MyDBTest : public test::StoreFixture {
protected:
    MyDBTest() : fake(std::make_shared<rt::FakeHttpClient>(rt().ticker())) {
        rt().setService<rt::HttpClient>(fake);
        // The fixed +09:00 zone keeps local dates independent of the host; the wall start is
        // midnight UTC, so it reads 09:00 on the same date.
        rt().setService(std::make_shared<rt::TimeZone>(rt::TimeZone::fixed(9 * 3600)));
        // 2026-01-01 09:00 local.
        rt().virtualClock().setWallStart(1767225600000LL);
    }
    std::shared_ptr<MySqlLite> store() { return MySqlLite::getLocal("vantoro"); }
    // Stops at the first tick at or past the target, so it may overrun slightly. Tests leave a
    // margin for this, such as 30500 for the 30000 limit.
    void runFor(double ms) {
        const double end = rt().clock().nowMs() + ms;
        while (rt().clock().nowMs() < end) tick();
    }
    // One launch: a new store from the files and a new report object.
    void launch(double runMs = 500) {
        MySqlLite::resetLocals();
        // The new MyDB is constructed first, then the assignment destroys the one from the
        // previous launch.
        db = std::make_unique<MyDB>(MyDB::Target{"https://127.0.0.1:8443"});
        db->_install(store());
        runFor(runMs);
    }
    // The marker text keeps a missing row apart from a row whose value is empty.
    std::string stored(const std::string& key) {
        const auto r = row(key);
        return r ? r->value : "<absent>";
    }

    // One client serves all launches of a test, so requests() keeps growing and tests compare
    // running totals.
    std::shared_ptr<rt::FakeHttpClient> fake;
    std::unique_ptr<MyDB> db;
};

TEST_F(MyDBTest, AnsweredInstallReportIsStoredAndTheSameDaySendsNothingMore) {
    fake->queue(rt::FakeCue::reply(200));
    launch();
    ASSERT_EQ(fake->requests().size(), 1u);
    const auto& req = fake->requests()[0];
    EXPECT_EQ(req.method, rt::HttpMethod::Get);
    EXPECT_EQ(req.timeoutMs, 30000);
    const std::string head = "https://127.0.0.1:8443/install/vantoro_install.php?ram=";
    ASSERT_EQ(req.url.rfind(head, 0), 0u) << req.url;
    const std::string rest = req.url.substr(head.size());
    const auto amp = rest.find('&');
    // The number between "?ram=" and the first '&' varies, so just its range is checked; the rest
    // of the query is compared exactly.
    const int ram = std::stoi(rest.substr(0, amp));
    EXPECT_GE(ram, 1);
    EXPECT_LE(ram, 99999);
    EXPECT_EQ(rest.substr(amp), "&os=2&mode=ini&app_id=231");
    EXPECT_EQ(db->install_chu, 0);
    EXPECT_EQ(stored("install"), "1");
    EXPECT_EQ(stored("install_date_label"), "2026-01-01");
    EXPECT_EQ(stored("active_label"), "2026-01-01");

    // Ten hours after 09:00 is still 2026-01-01, which matches the stored active_label. No reply
    // is queued because no request may follow.
    rt().virtualClock().shiftWall(10 * 3600 * 1000); // 19:00, same day
    launch();
    EXPECT_EQ(fake->requests().size(), 1u);
}

TEST_F(MyDBTest, UnansweredReportsStoreNothingAndAreSentAgainNextLaunch) {
    struct Case {
        const char* name;
        rt::FakeCue cue;
        double runMs;
    };
    // The 404 carries an ok body to show that the body cannot turn a failed status into an answer.
    // The silent case runs 30500 ms so that the 30 s limit has ended the request before
    // install_chu is checked.
    const std::vector<Case> cases = {
        {"not found", rt::FakeCue::reply(404, "res_stat=ok"), 500},
        {"server error", rt::FakeCue::reply(500), 500},
        {"redirect", rt::FakeCue::reply(302), 500},
        {"network", rt::FakeCue::fail(rt::HttpResultKind::Network), 500},
        {"tls", rt::FakeCue::fail(rt::HttpResultKind::Security), 500},
        {"no answer", rt::FakeCue::noAnswer(), 30500},
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake->queue(c.cue);
        launch(c.runMs);
        ++sent;
        ASSERT_EQ(fake->requests().size(), sent);
        // With nothing stored, each retry must still be the install report and not the activity
        // one.
        EXPECT_NE(fake->requests().back().url.find("&mode=ini&app_id=231"), std::string::npos);
        EXPECT_EQ(db->install_chu, 0);
        EXPECT_EQ(stored("install"), "<absent>");
        EXPECT_EQ(stored("active_label"), "<absent>");
    }
}

TEST_F(MyDBTest, TheLimitIsThirtySeconds) {
    fake->queue(rt::FakeCue::noAnswer());
    launch(29000);
    EXPECT_EQ(db->install_chu, 1);
    runFor(1500);
    EXPECT_EQ(db->install_chu, 0);
    EXPECT_TRUE(logged("_abortLoading()"));
}

TEST_F(MyDBTest, ALaterDaySendsTheActivityReportAndOnlyItsDateChanges) {
    fake->queue(rt::FakeCue::reply(200));
    launch();
    rt().virtualClock().shiftWall(kDay);
    // A 204 counts as an answer just as 200 does.
    fake->queue(rt::FakeCue::reply(204));
    launch();
    ASSERT_EQ(fake->requests().size(), 2u);
    const std::string& url = fake->requests()[1].url;
    EXPECT_NE(url.find("&os=2&mode=act&app_id=231&install_date=2026-01-01"), std::string::npos) << url;
    // Ten characters is the length of a yyyy-MM-dd date, so this also proves that nothing follows
    // install_date in the URL.
    EXPECT_EQ(url.substr(url.size() - 10), "2026-01-01");
    EXPECT_EQ(stored("install_date_label"), "2026-01-01");
    EXPECT_EQ(stored("active_label"), "2026-01-02");
}

TEST_F(MyDBTest, TheAnswersDateIsStoredNotTheRequests) {
    rt().virtualClock().shiftWall(15 * 3600 * 1000 - 5000); // 23:59:55 local
    // Sent at 23:59:55 and answered 10 s later, at 00:00:05 on January 2, so both labels must
    // carry the new day.
    fake->queue(rt::FakeCue::reply(200).afterMs(10000));
    launch(11000);
    EXPECT_EQ(stored("install_date_label"), "2026-01-02");
    EXPECT_EQ(stored("active_label"), "2026-01-02");
}

TEST_F(MyDBTest, NothingIsSentWithoutAnInstallDateOrWhileOneIsOut) {
    {
        auto s = store();
        // Marked as installed but with no date label: not even a launch three days later sends a
        // report.
        s->set("install", Value(std::int32_t{1}));
        ASSERT_TRUE(s->flush());
    }
    rt().virtualClock().shiftWall(3 * kDay);
    launch();
    EXPECT_TRUE(fake->requests().empty());

    MySqlLite::resetLocals();
    auto s = store();
    // Clearing install makes the install report due again. The second _install call below comes
    // while the first reply is still 200 ms away and must add no request.
    s->set("install", Value(nullptr));
    ASSERT_TRUE(s->flush());
    fake->queue(rt::FakeCue::reply(200).afterMs(200));
    MyDB twice(MyDB::Target{"https://127.0.0.1:8443"});
    twice._install(s);
    twice._install(s);
    runFor(500);
    EXPECT_EQ(fake->requests().size(), 1u);
    EXPECT_EQ(stored("install"), "1");
}

TEST_F(MyDBTest, TheStoredInstallDateCannotChangeTheQuery) {
    struct Case {
        const char* stored;
        const char* tail;
    };
    // An unescaped '&' would start a new parameter; escaped, "2026-01-01&mode=ini" stays one
    // value. The last case is escaped byte by byte from its three UTF-8 bytes.
    const Case cases[] = {
        {"2026-01-01", "&install_date=2026-01-01"},
        {"2026-01-01&mode=ini", "&install_date=2026-01-01%26mode%3Dini"},
        {"x y#z", "&install_date=x%20y%23z"},
        {"猫", "&install_date=%E7%8C%AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        MySqlLite::resetLocals();
        {
            auto s = store();
            s->set("install", Value(std::int32_t{1}));
            s->set("install_date_label", Value(std::string(c.stored)));
            // A null active_label makes the activity report due in each round although the date
            // never moves.
            s->set("active_label", Value(nullptr));
            ASSERT_TRUE(s->flush());
        }
        const std::size_t before = fake->requests().size();
        fake->queue(rt::FakeCue::reply(200));
        launch();
        ASSERT_EQ(fake->requests().size(), before + 1);
        const std::string& url = fake->requests().back().url;
        const std::string tail = c.tail;
        ASSERT_GE(url.size(), tail.size());
        EXPECT_EQ(url.substr(url.size() - tail.size()), tail) << url;
        EXPECT_EQ(url.find("mode=ini"), std::string::npos) << url;
    }
}

TEST_F(MyDBTest, AReportWhoseOwnerIsGoneWritesNothing) {
    fake->queue(rt::FakeCue::reply(200).afterMs(200));
    // The launch ends after 50 ms with the reply due at 200 ms, so the owner is destroyed while
    // its report is still out.
    launch(50);
    ASSERT_EQ(fake->requests().size(), 1u);
    db.reset();
    runFor(500);
    EXPECT_EQ(stored("install"), "<absent>");
}

TEST_F(MyDBTest, WithoutAServerTheReportFailsAndIsDueAgain) {
    MySqlLite::resetLocals();
    MyDB db2(MyDB::Target{""});
    db2._install(store());
    runFor(300);
    // An empty server address must still end the attempt, or install_chu would stay set.
    EXPECT_EQ(db2.install_chu, 0);
    EXPECT_EQ(stored("install"), "<absent>");
}

} // namespace
} // namespace game
