/*
 * Follows analytics events from the moment they are named until their request is answered. Sent
 * events enter a waiting queue, and each tick takes at most one from its head, checks it against
 * the stored lists of events already sent, and either drops it or requests it. Suspension writes
 * the queue to the store as text, and a newly built service reads it back, so a second make()
 * plays the part of a restart. The store and the server's answers are therefore prepared before
 * the object that uses them. On the desktop the queue drains in the same way but no request is
 * made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/services/MyAnalytics.h"
#include "tests/game/services/ServicesFixture.h"

namespace game {
namespace {

using rt::FakeCue;

class MyAnalyticsTest : public test::ServicesFixture {
protected:
    std::unique_ptr<MyAnalytics> make() { return std::make_unique<MyAnalytics>(true, host()); }
    // Reduces the queue to its event names, in queue order, for tests where the kind of event does
    // not matter.
    std::vector<std::string> names(const MyAnalytics& a) const {
        std::vector<std::string> out;
        for (const auto& e : a.waitingQueue()) out.push_back(e.eventName);
        return out;
    }
    // The value of a query key of a sent URL ("<absent>" when missing).
    static std::string queryValue(const std::string& url, const std::string& key) {
        const auto q = url.find('?');
        if (q == std::string::npos) return "<absent>";
        std::size_t at = q + 1;
        while (at < url.size()) {
            const auto amp = url.find('&', at);
            const std::string pair = url.substr(at, amp == std::string::npos ? std::string::npos : amp - at);
            // Searching backwards from position 0 matches at the start of the pair only, so a key
            // is not found inside a longer one. For "p?os=1&v_no=2" and the key v_no, the pair
            // "os=1" fails, the position moves to 7 and "v_no=2" gives "2". The value is returned
            // as it stands in the URL, still encoded.
            if (pair.rfind(key + "=", 0) == 0) return pair.substr(key.size() + 1);
            if (amp == std::string::npos) break;
            at = amp + 1;
        }
        return "<absent>";
    }
};

TEST_F(MyAnalyticsTest, NamesAreNormalisedThenCheckedByTheRule) {
    struct Case {
        std::string given;
        std::string queued; // "" when dropped
    };
    // Underscores are turned into hyphens before the check, so "a_b" is queued as "a-b". A space,
    // an ampersand, a character outside ASCII or an empty name gets the event dropped, since
    // nothing replaces those.
    const std::vector<Case> cases = {
        {"Stage_Clear_001", "Stage-Clear-001"}, {"AdditionalOrder_x2", "AdditionalOrder-x2"},
        {"RV-HouchiBonus", "RV-HouchiBonus"},   {"event 01", ""},
        {"", ""},                               {"event&01", ""},
        {"猫", ""},                             {"a_b", "a-b"},
    };
    auto a = make();
    for (const auto& c : cases) {
        const std::size_t before = a->waitingQueue().size();
        a->sendEvent(c.given);
        if (c.queued.empty()) {
            EXPECT_EQ(a->waitingQueue().size(), before) << c.given;
        } else {
            // Stops the test here if nothing was added, because back() on an empty queue is
            // undefined.
            ASSERT_EQ(a->waitingQueue().size(), before + 1) << c.given;
            EXPECT_EQ(a->waitingQueue().back().eventName, c.queued);
        }
    }
    EXPECT_TRUE(logged("使用不可の文字が含まれているためイベントのため送信しません。 Event: event 01"));
}

TEST_F(MyAnalyticsTest, TheQueueIsSavedInItsTextFormsAndLoadsBackTheSame) {
    auto a = make();
    a->sendEventUnique("UnlockMap-002");
    a->sendStageEvent(3, true);
    a->sendEvent("RV-BattleRetry");
    a->sendStageEvent(0, false);
    const int flushes = store->flushes;
    // No tick has run since the events were queued, so all four are still waiting when the text is
    // written.
    a->onDeactivate();
    // A star marks a unique event, a hash a stage event in its short name, and a plain event has
    // no mark. Stage 3 cleared becomes F003C and stage 0 begun becomes F000B.
    EXPECT_EQ(store->get(MyAnalytics::KEY_WAITING).toString(), "*UnlockMap-002,#F003C,RV-BattleRetry,#F000B");
    EXPECT_EQ(store->flushes, flushes + 1);

    auto b = make();
    ASSERT_EQ(b->waitingQueue().size(), 4u);
    EXPECT_EQ(b->waitingQueue()[0], MyAnalyticsEvent::unique("UnlockMap-002"));
    // The short name in the store is expanded on loading: F003C gives back the full name under
    // which the event is sent.
    EXPECT_EQ(b->waitingQueue()[1], MyAnalyticsEvent::stage("Stage-First-003-Clear"));
    EXPECT_EQ(b->waitingQueue()[2], MyAnalyticsEvent::plain("RV-BattleRetry"));
    EXPECT_EQ(b->waitingQueue()[3].eventName, "Stage-First-000-Begin");
    EXPECT_EQ(b->waitingQueue()[3].shortName, "F000B");
}

TEST_F(MyAnalyticsTest, AnEmptyQueueIsSavedAsEmptyTextWithAFlush) {
    auto a = make();
    store->set("System.PlayTimeSec", Value(12));
    a->onDeactivate();
    EXPECT_EQ(store->get(MyAnalytics::KEY_WAITING).toString(), "");
    EXPECT_EQ(store->flushes, 1) << "the suspension's other writes ride on this flush";
    EXPECT_TRUE(make()->waitingQueue().empty());
}

TEST_F(MyAnalyticsTest, UnreadableStoredPiecesAreDroppedWithAWarning) {
    // Nine pieces, of which four are readable. The empty piece, "bad piece", the bare star, the
    // bare hash and "x#y z" make the five warnings. A stage event is accepted in its short form
    // and in its full name.
    store->set(MyAnalytics::KEY_WAITING, Value("*UnlockMap-002,,#F001B,bad piece,*,#,x#y z,#Stage-First-002-Clear,Plain"));
    auto a = make();
    EXPECT_EQ(names(*a), (std::vector<std::string>{"UnlockMap-002", "Stage-First-001-Begin", "Stage-First-002-Clear",
                                                   "Plain"}));
    int warnings = 0;
    for (const auto& l : logLines) warnings += l.find("読めない待ちイベント") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 5);
    // Replaces the text with another type of value, which must load as an empty queue and not be
    // turned into an event called 7.
    store->set(MyAnalytics::KEY_WAITING, Value(7));
    EXPECT_TRUE(make()->waitingQueue().empty()) << "a number is no queue";
}

TEST_F(MyAnalyticsTest, OnAPhoneOneEventGoesOutPerTickInOrderWithItsKeys) {
    playIos();
    store->set("event_user_kubun", Value(1));
    store->set("install", Value(1));
    store->set("install_date_label", Value("2026-12-30"));
    fake->setFallback(FakeCue::reply(200, ""));
    auto a = make();
    a->sendEvent("A");
    a->sendEventUnique("B");
    a->sendStageEvent(4, true);
    tick();
    ASSERT_EQ(sent(), 1u);
    const std::string url = urlOf(0);
    // Compares the start of the URL only, up to "rnd=", because what follows differs from request
    // to request. The order of the keys is part of the check.
    EXPECT_EQ(url.rfind("https://127.0.0.1:8443/api_v1/send_event_ver2.php?app_id=231&os=1&v_no=2.3.1"
                        "&event_user_kubun=1&install_date=2026-12-30&prefix=A&rnd=",
                        0),
              0u)
        << url;
    // More ticks than the two remaining events need, so that a repeated request would show in the
    // exact count below.
    for (int i = 0; i < 6; ++i) tick();
    ASSERT_EQ(sent(), 3u);
    EXPECT_EQ(queryValue(urlOf(1), "prefix"), "B");
    EXPECT_EQ(queryValue(urlOf(2), "prefix"), "Stage-First-004-Clear");
    // Only unique and stage events leave a record, the first by name and the second by short name.
    // The plain event A leaves none.
    EXPECT_EQ(store->get(MyAnalytics::KEY_SENT_UNIQUE).toString(), "B");
    EXPECT_EQ(store->get(MyAnalytics::KEY_SENT_STAGE).toString(), "F004C");
}

TEST_F(MyAnalyticsTest, WithoutAnInstallTheUrlHasNoInstallDateAndAndroidIsTwo) {
    playAndroid();
    // The date label is stored all the same, so this shows that the install flag decides whether
    // the date goes into the URL.
    store->set("install", Value(0));
    store->set("install_date_label", Value("2026-12-30"));
    fake->setFallback(FakeCue::reply(200, ""));
    auto a = make();
    a->sendEvent("A");
    tick();
    ASSERT_EQ(sent(), 1u);
    EXPECT_EQ(queryValue(urlOf(0), "install_date"), "<absent>");
    EXPECT_EQ(queryValue(urlOf(0), "os"), "2");
    // Nothing was stored under this key, and the URL carries 0 instead of leaving the key out.
    EXPECT_EQ(queryValue(urlOf(0), "event_user_kubun"), "0");
}

TEST_F(MyAnalyticsTest, SentUniqueAndFirstStageEventsAreDroppedAtTheHeadOthersGoAgain) {
    playIos();
    fake->setFallback(FakeCue::reply(200, ""));
    // The records are comma-separated texts, and a newly sent name is appended: U becomes "U,V"
    // once V has been sent.
    store->set(MyAnalytics::KEY_SENT_UNIQUE, Value("U"));
    store->set(MyAnalytics::KEY_SENT_STAGE, Value("F001B,T001B"));
    auto a = make();
    a->sendEventUnique("U");
    a->sendStageEvent(1, false);       // First, sent before: dropped
    a->sendEventUnique("V");
    a->sendEventUnique("V");           // the second copy meets the sent list at the head
    a->sendEvent("P");
    a->sendEvent("P");                 // plain events always go
    // Twenty ticks are more than the six queued events can use, so whatever is going to be sent
    // has been sent.
    for (int i = 0; i < 20; ++i) tick();
    std::vector<std::string> prefixes;
    for (std::size_t i = 0; i < sent(); ++i) prefixes.push_back(queryValue(urlOf(i), "prefix"));
    EXPECT_EQ(prefixes, (std::vector<std::string>{"V", "P", "P"}));
    EXPECT_EQ(store->get(MyAnalytics::KEY_SENT_UNIQUE).toString(), "U,V");
}

TEST_F(MyAnalyticsTest, TheDesktopSendsNothingButRecordsUniqueAndStageEvents) {
    auto a = make();
    a->sendEventUnique("UnlockMap-002");
    a->sendStageEvent(0, false);
    a->sendEvent("RV-HouchiBonus");
    tick();
    EXPECT_EQ(a->DEBUG_getWaitingQueueCount(), 2u) << "one a tick";
    tick(2);
    EXPECT_EQ(sent(), 0u);
    // The plain event is listed here although neither of the stored records below keeps it.
    EXPECT_EQ(a->sentAndWaiting(), (std::vector<std::string>{"UnlockMap-002", "Stage-First-000-Begin", "RV-HouchiBonus"}));
    EXPECT_EQ(store->get(MyAnalytics::KEY_SENT_UNIQUE).toString(), "UnlockMap-002");
    EXPECT_EQ(store->get(MyAnalytics::KEY_SENT_STAGE).toString(), "F000B");
}

TEST_F(MyAnalyticsTest, ASuspensionDuringARequestPutsTheEventBackAtTheHead) {
    playIos();
    // A request that is never answered keeps First in flight, outside the waiting queue, until the
    // suspension comes.
    fake->queue(FakeCue::noAnswer());
    auto a = make();
    a->sendEvent("First");
    a->sendEvent("Second");
    tick();
    ASSERT_EQ(sent(), 1u);
    EXPECT_EQ(a->DEBUG_getSendingEventName(), "First");
    a->onDeactivate();
    // The event in flight is written ahead of Second, so the order survives and an unanswered
    // event is not lost.
    EXPECT_EQ(store->get(MyAnalytics::KEY_WAITING).toString(), "First,Second");
    EXPECT_EQ(a->DEBUG_getSendingEventName(), "");
    tick(3);
    EXPECT_EQ(sent(), 1u) << "nothing goes out while suspended";
    fake->setFallback(FakeCue::reply(200, ""));
    a->onActivate();
    tick();
    ASSERT_EQ(sent(), 2u);
    EXPECT_EQ(queryValue(urlOf(1), "prefix"), "First");
    // Cuts both URLs at their last "rnd=", since that value may differ. Everything before it must
    // be the same in the repeated request.
    EXPECT_EQ(urlOf(0).substr(0, urlOf(0).rfind("rnd=")), urlOf(1).substr(0, urlOf(1).rfind("rnd=")));
}

TEST_F(MyAnalyticsTest, ErrorPagesAreRetriedOrRefusedNotCountedAsSent) {
    playIos();
    // A 500 holds the queue until the server takes the event; a 404 drops it unrecorded.
    fake->queue(FakeCue::reply(500, "oops"));
    // Answers are used up in the order they are queued, one for each request: the 500 and this 200
    // go to Held, the 404 to Refused and the last 200 to After.
    fake->queue(FakeCue::reply(200, ""));
    fake->queue(FakeCue::reply(404, "no such page"));
    fake->queue(FakeCue::reply(200, ""));
    auto a = make();
    a->sendEventUnique("Held");
    a->sendEventUnique("Refused");
    a->sendEventUnique("After");
    tick(3);
    // Three ticks and still one request: the failed event blocks those behind it instead of
    // letting them overtake.
    ASSERT_EQ(sent(), 1u);
    EXPECT_EQ(a->DEBUG_getSendingEventName(), "Held");
    // Just past the thirty-second wait before a failed event is tried again.
    runFor(31000);
    tick(3);
    // A lower bound, because the ticks inside the long run may already have moved the queue
    // further. The exact total is checked after the next ticks.
    ASSERT_GE(sent(), 3u);
    EXPECT_EQ(queryValue(urlOf(1), "prefix"), "Held");
    EXPECT_EQ(queryValue(urlOf(2), "prefix"), "Refused");
    tick(3);
    ASSERT_EQ(sent(), 4u);
    EXPECT_EQ(queryValue(urlOf(3), "prefix"), "After");
    // Refused is missing from the record although it has left the queue, so a later event of that
    // name is not taken for one already sent.
    EXPECT_EQ(store->get(MyAnalytics::KEY_SENT_UNIQUE).toString(), "Held,After");
    EXPECT_TRUE(logged("イベントが拒否されたため破棄します (HTTP 404)"));
}

TEST_F(MyAnalyticsTest, AFailingEventHoldsTheQueueAndIsRetriedEveryThirtySeconds) {
    playIos();
    fake->setFallback(FakeCue::fail(rt::HttpResultKind::Network, "down"));
    auto a = make();
    a->sendEvent("Stuck");
    a->sendEvent("Behind");
    tick(2);
    // Stops between the fourth try at 90 seconds and the next one due at 120.
    runFor(95000);
    EXPECT_EQ(sent(), 4u) << "at 0, 30, 60 and 90 seconds";
    for (std::size_t i = 0; i < sent(); ++i) EXPECT_EQ(queryValue(urlOf(i), "prefix"), "Stuck");
    // Stuck is counted as being sent, not as waiting, which leaves Behind alone in the queue.
    EXPECT_EQ(a->DEBUG_getWaitingQueueCount(), 1u);
}

TEST_F(MyAnalyticsTest, TheDebugDeletionsClearMemoryOnly) {
    store->set(MyAnalytics::KEY_SENT_UNIQUE, Value("U"));
    store->set(MyAnalytics::KEY_SENT_STAGE, Value("F001B"));
    auto a = make();
    // The call returns the list as it is after the deletion, hence empty, while the stored text
    // below keeps its entry.
    EXPECT_TRUE(a->DEBUG_delSentUniqueEventList().empty());
    EXPECT_TRUE(a->DEBUG_delSentUniqueStageEventList().empty());
    EXPECT_EQ(store->get(MyAnalytics::KEY_SENT_UNIQUE).toString(), "U");
    EXPECT_EQ(store->flushes, 0);
    a->DEBUG_validateTest();
    EXPECT_TRUE(logged("Stage-Clear-001: true"));
    // The bare rule refuses an underscore. sendEvent() accepts the same name only because it
    // replaces the underscores first.
    EXPECT_TRUE(logged("Stage_Clear_001: false"));
}

} // namespace
} // namespace game
