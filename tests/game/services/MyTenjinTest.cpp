/*
 * Checks when the native attribution library gets connected. Two things must come together, in
 * either order: the server's switch answer, requested on construction, and the setIDFA() call that
 * stands for consent. A failed request or a throwing connect asks the switch again after ten
 * seconds, while a refusal ends the questions. Separately, the iOS conversion window counts
 * launches through two stored values, so successive objects over one store act as successive
 * launches. Construction itself makes native calls on a phone, which is why the tests clear the
 * call list after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/services/MyTenjin.h"
#include "tests/game/services/ServicesFixture.h"

namespace game {
namespace {

using rt::FakeCue;

class MyTenjinTest : public test::ServicesFixture {
protected:
    std::unique_ptr<MyTenjin> make() { return std::make_unique<MyTenjin>(false, host()); }
    // Counts from the last time the call list was cleared. The list is shared by all objects of a
    // test, so a test with two of them clears it in between.
    int connects() const {
        int n = 0;
        for (const auto& c : natives.attribution->calls) n += c.function == "QMXTenjinConnect" ? 1 : 0;
        return n;
    }
    // Steps the virtual clock to `ms` after the epoch of the first launch.
    void wallAt(std::int64_t ms) { rt().virtualClock().shiftWall(ms - rt().virtualClock().wallMs()); }
};

TEST_F(MyTenjinTest, StartUpInitialisesWithGooglePlayAndAsksTheSwitchByOs) {
    for (const bool ios : {true, false}) {
        ios ? playIos() : playAndroid();
        natives.attribution->calls.clear();
        // The request count runs on through both passes, so each pass compares with its own
        // starting value.
        const std::size_t before = sent();
        auto t = make();
        // The whole list is compared, so the order counts as well: initialisation first, then the
        // store type, which is the same on both systems.
        EXPECT_EQ(natives.attribution->names(),
                  (std::vector<std::string>{"QMXTenjinInitialize", "QMXTenjinSetAppStoreType"}));
        EXPECT_EQ(std::get<std::string>(natives.attribution->calls[1].args.at(0)), "googleplay");
        ASSERT_EQ(sent(), before + 1);
        EXPECT_EQ(urlOf(before).rfind(std::string("https://127.0.0.1:8443/tenjin/get_tenjin_stat.php?app_id=231&os=") +
                                          (ios ? "ios" : "android") + "&rnd=",
                                      0),
                  0u);
    }
}

TEST_F(MyTenjinTest, TheDesktopMakesNoRequestAndNoNativeCall) {
    auto t = make();
    t->registerAppForAdNetworkAttribution();
    t->setIDFA("Dummy_IDFA");
    tick(3);
    EXPECT_EQ(sent(), 0u);
    EXPECT_TRUE(natives.attribution->calls.empty());
    EXPECT_FALSE(t->isConnected());
    EXPECT_TRUE(logged("この端末はサポートされていません。"));
}

TEST_F(MyTenjinTest, SwitchAnswersDecideWhetherConsentConnects) {
    struct Case {
        FakeCue answer;
        bool connected;
        bool helperKept;
    };
    // With a 200, only an empty text or exactly "0" means off. The text is not trimmed, so "0\n"
    // and " 0" switch on. Without a 200 the text does not matter: a 404 carrying "1" stays off.
    const std::vector<Case> cases = {
        {FakeCue::reply(200, "1"), true, false},   {FakeCue::reply(200, "0"), false, true},
        {FakeCue::reply(200, ""), false, true},    {FakeCue::reply(200, "0\n"), true, false},
        {FakeCue::reply(200, " 0"), true, false},  {FakeCue::reply(404, "1"), false, true},
        {FakeCue::reply(403, "<html>"), false, true},
    };
    playIos();
    for (const auto& c : cases) {
        natives.attribution->calls.clear();
        fake->queue(c.answer);
        auto t = make();
        tick(2);
        t->setIDFA("id");
        EXPECT_EQ(t->isConnected(), c.connected) << c.answer.result.body << " " << c.answer.result.status;
        EXPECT_EQ(connects(), c.connected ? 1 : 0);
        // The request helper is let go once connected and kept otherwise.
        EXPECT_EQ(t->apiHelper() != nullptr, c.helperKept);
        const std::size_t before = sent();
        // Longer than the ten-second retry wait, so a retry left scheduled after an answer would
        // be caught.
        runFor(12000);
        EXPECT_EQ(sent(), before) << "no further question after an answer";
    }
}

TEST_F(MyTenjinTest, ConnectsOnceAtTheLaterOfAnswerAndConsent) {
    playIos();
    // The answer first, consent later.
    fake->queue(FakeCue::reply(200, "1"));
    auto a = make();
    tick(2);
    EXPECT_EQ(connects(), 0);
    // An empty identifier is enough: the call itself is the consent, not its content.
    a->setIDFA("");
    EXPECT_EQ(connects(), 1);
    a->setIDFA("again");
    EXPECT_EQ(connects(), 1);

    // Consent first, the answer later.
    natives.attribution->calls.clear();
    // Delayed by three ticks so that consent comes first and has to be remembered. The text "yes"
    // also shows that the switch does not need a "1".
    fake->queue(FakeCue::reply(200, "yes").afterTicks(3));
    auto b = make();
    b->setIDFA("id");
    EXPECT_EQ(connects(), 0);
    tick(6);
    EXPECT_EQ(connects(), 1);
}

TEST_F(MyTenjinTest, AServerErrorRetriesTheSwitchAndARefusalEndsIt) {
    playIos();
    fake->queue(FakeCue::reply(503, "busy"));
    fake->queue(FakeCue::reply(200, "1"));
    auto t = make();
    // Given once, before the failed answer. The connect after the retry shows that consent
    // outlasts the error.
    t->setIDFA("id");
    tick(2);
    EXPECT_FALSE(t->isEnabled());
    runFor(11000);
    EXPECT_EQ(sent(), 2u);
    EXPECT_TRUE(t->isConnected());
}

TEST_F(MyTenjinTest, AFailingConnectRetriesTheSwitchTenSecondsLater) {
    playIos();
    // Makes the native connect throw, which is handled like a bad answer: the object stays
    // unconnected and the switch is asked again.
    natives.attribution->throwOn = "QMXTenjinConnect";
    fake->setFallback(FakeCue::reply(200, "1"));
    auto t = make();
    t->setIDFA("id");
    tick(2);
    EXPECT_TRUE(logged("受信データが不正。リトライします。"));
    EXPECT_FALSE(t->isConnected());
    // Has to happen before the retry at ten seconds, or the second connect would throw as well.
    natives.attribution->throwOn.clear();
    runFor(11000);
    EXPECT_EQ(sent(), 2u);
    EXPECT_TRUE(t->isConnected());
}

TEST_F(MyTenjinTest, TheIosConversionWindowCountsLaunchesWithin24Hours) {
    playIos();
    // The switch stays unanswered, so no connect mixes with the window's native calls.
    fake->setFallback(FakeCue::noAnswer());
    constexpr std::int64_t first = 1767000000000; // past the 32-bit range of milliseconds
    constexpr std::int64_t hour = 3600000;
    struct Launch {
        std::int64_t at;
        bool registers;
        std::vector<std::int32_t> values; // conversion values sent
        std::int32_t stored;
    };
    // Each row is a launch over the same store. The value rises at 0, 23 and 24 hours, so the
    // limit is inclusive, and stays at 3 from 25 hours on. An hour before the first launch the
    // difference is -1 hour, still not above 24, and the value becomes 4.
    const std::vector<Launch> launches = {
        {first, true, {1}, 1},
        {first + 23 * hour, false, {2}, 2},
        {first + 24 * hour, false, {3}, 3},
        {first + 25 * hour, false, {}, 3},
        {first + 30 * 24 * hour, false, {}, 3},
        {first - hour, false, {4}, 4}, // a clock set back counts
    };
    for (const auto& l : launches) {
        wallAt(l.at);
        natives.attribution->calls.clear();
        auto t = make();
        // Drops the calls made by the constructor, leaving those of the registration alone.
        natives.attribution->calls.clear();
        t->registerAppForAdNetworkAttribution();
        std::vector<std::int32_t> values;
        bool registered = false;
        for (const auto& c : natives.attribution->calls) {
            if (c.function == "QMXTenjinUpdateConversionValue") values.push_back(std::get<std::int32_t>(c.args.at(0)));
            registered |= c.function == "QMXTenjinRegisterAppForAdNetworkAttribution";
        }
        EXPECT_EQ(registered, l.registers) << l.at - first;
        EXPECT_EQ(values, l.values) << l.at - first;
        EXPECT_EQ(store->get(MyTenjin::KEY_CONVERSION).toInt(), l.stored);
        // The first launch time is written once and not moved, not even by the launch that lies
        // before it. A double holds a number of this size exactly.
        EXPECT_DOUBLE_EQ(store->get(MyTenjin::KEY_FIRST_TIME).toNumber(), static_cast<double>(first));
    }
    EXPECT_EQ(store->flushes, 0) << "the window writes without its own flush";
}

TEST_F(MyTenjinTest, NonNumericStoredWindowValuesReadAsAbsentAndAndroidHasNoWindow) {
    playIos();
    fake->setFallback(FakeCue::noAnswer());
    store->set(MyTenjin::KEY_FIRST_TIME, Value("soon"));
    store->set(MyTenjin::KEY_CONVERSION, Value("many"));
    auto t = make();
    t->registerAppForAdNetworkAttribution();
    // Texts that are no numbers are treated as if nothing were stored, so this launch counts as
    // the first and the value starts at 1.
    EXPECT_EQ(store->get(MyTenjin::KEY_CONVERSION).toInt(), 1);

    playAndroid();
    natives.attribution->calls.clear();
    auto a = make();
    natives.attribution->calls.clear();
    a->registerAppForAdNetworkAttribution();
    EXPECT_TRUE(natives.attribution->calls.empty());
}

TEST_F(MyTenjinTest, TheNameOnlyEventGoesToTheValueCall) {
    playIos();
    fake->queue(FakeCue::reply(200, "1"));
    auto t = make();
    // The switch answer must be in before the list is cleared, so that what remains is the event's
    // call alone.
    tick(2);
    natives.attribution->calls.clear();
    t->sendTestEvent();
    ASSERT_EQ(natives.attribution->calls.size(), 1u);
    // An event given by name alone uses the native function that takes a value, with the name as
    // its first argument.
    EXPECT_EQ(natives.attribution->calls[0].function, "QMXTenjinEventWithValue");
    EXPECT_EQ(std::get<std::string>(natives.attribution->calls[0].args.at(0)), "__test_event");
}

} // namespace
} // namespace game
