/*
 * Runs the opt-in flow from call() to completion, with the tests playing the native side by hand.
 * On iOS an undetermined tracking status is asked about first; then the advertising identifier is
 * fetched and given to the constructor's callback, and last comes push registration, unless the
 * stored flag says it was done. The callback passed to call() fires when the flow ends. The last
 * tests take the push part, VwPushIOS, on its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/services/MyOptIn.h"
#include "tests/game/services/ServicesFixture.h"

namespace game {
namespace {

using Auth = IdentifierNative::AuthStatus;

class MyOptInTest : public test::ServicesFixture {
protected:
    // The callback writes into the fixture through this, so the object must not outlive it. Each
    // test holds it in a local, which is gone before the fixture is.
    std::unique_ptr<MyOptIn> make() {
        return std::make_unique<MyOptIn>([this](const std::string& id) { ids.push_back(id); }, true, nullptr, host());
    }
    std::vector<std::string> ids;
    int completions = 0;
};

TEST_F(MyOptInTest, TheDesktopIdentifierArrivesOneSecondLaterAndCompletesTheFlow) {
    auto o = make();
    o->call([this] { ++completions; });
    // Brackets the one-second delay: nothing at 990 ms, the identifier by 1090 ms.
    runFor(990);
    EXPECT_TRUE(ids.empty());
    runFor(100);
    EXPECT_EQ(ids, (std::vector<std::string>{"Dummy_IDFA"}));
    EXPECT_TRUE(o->optInCompleted());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(o->hasValidIDFA());
    // Adds 10 and not 1, so a callback wrongly kept would show as 11 and not be mistaken for a
    // second ordinary completion.
    o->call([this] { completions += 10; });
    runFor(2000);
    EXPECT_EQ(ids.size(), 1u);
    EXPECT_EQ(completions, 1) << "a call after completion keeps no callback";
}

TEST_F(MyOptInTest, ASecondCallWhileWaitingTellsTheCallbackOnce) {
    auto o = make();
    o->call();
    runFor(500);
    // The first call had no callback. This one joins the flow already running, and the single
    // identifier below shows that no second flow was started.
    o->call([this] { ++completions; });
    runFor(3000);
    EXPECT_EQ(ids, (std::vector<std::string>{"Dummy_IDFA"}));
    EXPECT_EQ(completions, 1);
}

TEST_F(MyOptInTest, IosAsksForTrackingOnlyWhileUndeterminedAndPassesAnyAnswerOn) {
    playIos();
    // Marks push registration as done, so that the flow can complete as soon as the identifier
    // arrives.
    store->set(std::string(MyOptIn::KEY_PUSH_FLG), Value(1));
    natives.identifier->status = Auth::NotDetermined;
    auto o = make();
    o->call();
    EXPECT_EQ(natives.identifier->authRequests, 1);
    // The identifier is not requested until the tracking question is answered. A refusal then
    // leads to the request just as consent would.
    EXPECT_EQ(natives.identifier->idfaRequests, 0);
    natives.identifier->answerAuthorisation(Auth::Denied);
    EXPECT_EQ(natives.identifier->idfaRequests, 1);
    natives.identifier->dispatchCompletion({std::string(MyOptIn::ZERO_IDFA), true});
    EXPECT_EQ(ids, (std::vector<std::string>{std::string(MyOptIn::ZERO_IDFA)}));
    // hasIDFA() tells that an answer came, whatever it holds; whether it is usable is a separate
    // question. The failure test below keeps the same distinction.
    EXPECT_TRUE(o->hasIDFA());
    EXPECT_FALSE(o->hasValidIDFA());
    EXPECT_TRUE(o->optInCompleted());
    natives.identifier->dispatchCompletion({"late", false});
    EXPECT_EQ(ids.size(), 1u) << "handlers are detached at the end of the step";
}

TEST_F(MyOptInTest, AnIdentifierErrorGivesEmptyAndTheFlowGoesOn) {
    playAndroid();
    auto o = make();
    o->call([this] { ++completions; });
    natives.identifier->fail();
    // An error reaches the receiver as one empty identifier, so code waiting for the callback is
    // not left hanging.
    EXPECT_EQ(ids, (std::vector<std::string>{""}));
    EXPECT_FALSE(o->hasValidIDFA());
    EXPECT_TRUE(o->hasIDFA());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(o->pushRegistration(), nullptr) << "Android has no remote-notification step";
}

TEST_F(MyOptInTest, IosRegistersForPushOncePerInstallFlushingTheFlagBeforeTheToken) {
    playIos();
    rt().setService(std::make_shared<rt::AppPaths>(rt::AppPaths{appDir(), appDir()}));
    auto o = make();
    o->call();
    natives.identifier->dispatchCompletion({"ABCD-1234", false});
    // Checked before any token exists: the flag is stored and flushed when registration begins, so
    // a launch that ends before the token arrives still counts as the one try.
    EXPECT_EQ(store->get("pushFlg").toInt(), 1);
    EXPECT_GE(store->flushes, 1);
    EXPECT_EQ(natives.remoteNotifier->subscriptions, 1);
    ASSERT_NE(o->pushRegistration(), nullptr);
    EXPECT_FALSE(o->pushRegistration()->finished());
    fake->queue(rt::FakeCue::reply(200, "whatever"));
    natives.remoteNotifier->sendToken("tok en&1");
    tick(2);
    ASSERT_EQ(sent(), 1u);
    // The space becomes %20 and the ampersand %26, so the token cannot spill into the next key.
    EXPECT_EQ(urlOf(0), "https://127.0.0.1:8443/APN/regist.php?registration_id=tok%20en%261&app_id=qv-vantoro"
                        "&client_id=1&apn_div=production");
    // The answer's text was "whatever", so its content is not what ends the registration.
    EXPECT_TRUE(o->pushRegistration()->finished());
    EXPECT_FALSE(logged("tok en&1")) << "the token stays out of the log";

    // A new object over the same store, as after a restart: it finds the flag and creates no push
    // step.
    auto again = make();
    again->call();
    natives.identifier->dispatchCompletion({"ABCD-1234", false});
    EXPECT_EQ(again->pushRegistration(), nullptr);
    EXPECT_EQ(natives.remoteNotifier->subscriptions, 1);
}

TEST_F(MyOptInTest, ThePushEnvironmentComesFromTheDescriptorsUncommentedEntries) {
    struct Case {
        std::string text;
        std::optional<std::string> env;
    };
    // Commented parts do not count, so a commented production entry leaves development. Where both
    // stand uncommented, production wins. Spaces are ignored even inside the word, the wide U+3000
    // included. Any other name, or none, gives no environment.
    const std::vector<Case> cases = {
        {"<aps-environment><string>production</string></aps-environment>", "production"},
        {"<string>development</string>", "development"},
        {"<string>development</string><string>production</string>", "production"},
        {"<!--<string>production</string>--><string>development</string>", "development"},
        {"<!-- <string>production</string> -->", std::nullopt},
        {"<!--\n\t<string>development</string>\u3000-->", std::nullopt},
        {"<string>\u3000production\u3000</string>", "production"},
        {"<string> pro duction </string>", "production"},
        {"<string>staging</string>", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(VwPushIOS::pushEnvironment(c.text), c.env) << c.text;
}

TEST_F(MyOptInTest, ASecondRegistWithinSixtySecondsIsRefused) {
    rt().setService(std::make_shared<rt::AppPaths>(rt::AppPaths{appDir(), appDir()}));
    VwPushIOS push("qv-vantoro", "1", host().pushServer, natives.remoteNotifier);
    push._regist();
    runFor(30000);
    push._regist();
    EXPECT_EQ(natives.remoteNotifier->subscriptions, 1);
    // The refusal notes the whole seconds since the first call: 30000 ms gives the 30 at the end.
    EXPECT_NE(push.logText().find(" _reggistZUMI30"), std::string::npos) << push.logText();
}

} // namespace
} // namespace game
