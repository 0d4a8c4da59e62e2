/*
 * Checks the own ads at three levels: the page rules in own_ad on plain values, the clips Zengamen
 * and Appjisha on a fake web view, and both clips driven through MaxAdManager. RecordingWebView
 * stands in for the browser view; tests finish or fail a load by hand, and the shared log counts
 * loads, stops and disposals. The clips answer through their complete, failed and stop callbacks,
 * which the fixture appends to `told`, so order is checked as well. Where a view is parked tells
 * its state: y -1000 in the full-screen ad's load, y -2000 once a clip is closed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameClasses.h"
#include "game/ads/Appjisha.h"
#include "game/ads/MaxAdManager.h"
#include "game/ads/OwnAdPage.h"
#include "game/ads/Zengamen.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/system/RecordingUrlOpener.h"
#include "support/RecordingWebView.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/game/scenes/RepoRoot.h"

namespace game {
namespace {

using rt::FakeCue;
using test::RecordingWebView;

constexpr const char* SERVER = "https://127.0.0.1:8443";
constexpr const char* DESKTOP = "Windows desktop (Linux)";

// --- what both own ads share -------------------------------------------------------------

TEST(OwnAdPageTest, TellsGoodTitlesFromErrorPages) {
    struct Case {
        const char* title;
        bool bad;
    };
    // A title is bad when it is empty or holds one of the marks anywhere after its first
    // character. So "ANot" is bad with the mark at index 1, while "Not yet seen" passes with it at
    // index 0, and the match respects case.
    const Case cases[] = {
        {"", true},
        {"Big sale", false},
        {"Page Not Found", true},
        {"Page not found", false}, // the test is exact
        {"Err 404", true},
        {"x404", true},
        {"404 deals", false}, // the marks count only after the first character
        {"Not yet seen", false},
        {"ページが新しくなりました", false},
        {"このページが見つかりません", true},
        {"Noted", false},
        {"ANot", true},
    };
    for (const Case& c : cases) EXPECT_EQ(own_ad::isBadTitle(c.title), c.bad) << '"' << c.title << '"';
}

TEST(OwnAdPageTest, SendsOnlyALinkOfTheLoadedLatestPageToTheBrowser) {
    const std::string ad = "https://s/app_cm/p.php?app_id=231";
    const std::string ram = ad + "&xram=5";
    struct Case {
        const char* what;
        std::string location, target;
        bool loaded;
        std::string redirectHost;
        bool browser;
    };
    // The browser gets a link when the load has finished, the view still stands on exactly the
    // latest page address, and the target is neither that address nor the address without its
    // number. A redirect host found past the start of the target keeps the navigation inside the
    // view.
    const Case cases[] = {
        {"a link of the loaded page", ram, "https://store.test/x", true, "", true},
        {"during the load", ram, "https://store.test/x", false, "", false},
        {"the page itself again", ram, ram, true, "", false},
        {"the page without its number", ram, ad, true, "", false},
        {"through the redirect host", ram, "https://go.adnet.test/c", true, "adnet", false},
        {"the redirect host leading the target", ram, "adnet.test/c", true, "adnet", true},
        {"an empty redirect host never matches", ram, "https://store.test/x", true, "", true},
        {"from a page the view reached later", "https://store.test/x", "https://store.test/y", true, "", false},
        {"an older load's page", ad + "&xram=9", "https://store.test/x", true, "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(own_ad::opensInBrowser(c.location, c.target, ad, ram, c.loaded, c.redirectHost), c.browser) << c.what;
    }
}

TEST(OwnAdPageTest, WorksOutTheDisplaySizeFromTheScreen) {
    struct Case {
        const char* what;
        const char* os;
        double w, h;
        own_ad::DisplaySize expected;
    };
    // Off the desktop, the display keeps the stage's 640 x 1120 as a minimum and grows along one
    // side. The phone gives 2340 / 1080 * 640 = 1386.67 in height, the tablet 1536 / 2048 * 1120 =
    // 840 in width, and 720 x 1260 has the stage's own ratio of 1.75, so nothing grows.
    const Case cases[] = {
        {"the desktop: the stage, whatever the monitor", DESKTOP, 1920, 1080, {640, 1120}},
        {"a taller phone", "Android 14", 1080, 2340, {640, 2340.0 / 1080 * 640}},
        {"a wider tablet", "iPhone OS 17", 1536, 2048, {1536.0 / 2048 * 1120, 1120}},
        {"the stage's proportions", "Android 14", 720, 1260, {640, 1120}},
    };
    for (const Case& c : cases) {
        OwnAdHost h;
        h.osString = c.os;
        h.screenWidth = c.w;
        h.screenHeight = c.h;
        const auto d = own_ad::displaySize(h);
        EXPECT_DOUBLE_EQ(d.width, c.expected.width) << c.what;
        EXPECT_DOUBLE_EQ(d.height, c.expected.height) << c.what;
    }
    // The part before the dot is kept, and text without a leading number becomes "0", so the
    // address built from it still carries a number.
    EXPECT_EQ(own_ad::wholeVersion("33.1"), "33");
    EXPECT_EQ(own_ad::wholeVersion(""), "0");
    EXPECT_EQ(own_ad::wholeVersion("x1"), "0");
}

// --- the clips ---------------------------------------------------------------------------

class OwnAdTest : public test::AdsFixture {
protected:
    OwnAdTest() {
        library_ = installClips();
        stage().addChild(root);
        // With this child already under the root, a clip counts as on top only if it really comes
        // after another node; with no sibling, onTop would hold for a clip merely by being there.
        root->addChild(rt::make<rt::Container>());
    }
    OwnAdHost ownHost(const char* os = DESKTOP, double w = 640, double h = 1120) {
        OwnAdHost o;
        o.server = *rt::ServerAddress::parse(SERVER);
        o.vNo = "2.3.1";
        o.airVer = "33.1";
        o.osString = os;
        o.screenWidth = w;
        o.screenHeight = h;
        // The factory reports to the shared log and adds a plain pointer to `views`. The clip's
        // side owns the view, so such a pointer is good only while that view lives.
        o.webView.makeView = RecordingWebView::factory(log, &views);
        // With these default metrics the recorded rectangles come out at factor 1, so tests can
        // compare them directly with stage coordinates.
        o.webView.metrics = [] { return NativeWebViewPackage::Metrics{}; };
        o.urlOpener = [this]() -> rt::UrlOpener* { return &opener; };
        return o;
    }
    std::shared_ptr<Zengamen> zengamen() {
        // setup comes first and the callbacks after it. The full-screen clip is then still without
        // a parent and has no view; _start puts it under the root given here.
        auto z = rt::make<Zengamen>();
        z->setup(*root, ownHost());
        z->setCompleteCallback([this] { told.push_back("complete"); });
        z->setFailedCallback([this] { told.push_back("failed"); });
        z->setStopCallback([this](int flg) { told.push_back("stop " + std::to_string(flg)); });
        return z;
    }
    std::shared_ptr<Appjisha> wall(const char* os = DESKTOP, double w = 640, double h = 1120) {
        auto a = rt::make<Appjisha>();
        // Unlike the full-screen ad, the wall is put on the root by setup itself and waits there
        // at x -3000 until _start.
        a->setup(*root, 1, library_->createPicture("JishaHaikei"), library_->createPicture("JishaCloseBtn"),
                 library_->createPicture("JishaTitle"), ownHost(os, w, h));
        a->setCompleteCallback([this] { told.push_back("complete"); });
        a->setFailedCallback([this] { told.push_back("failed"); });
        a->setStopCallback([this](int flg) { told.push_back("stop " + std::to_string(flg)); });
        return a;
    }
    // The newest view. There must be one already, which for the full-screen ad means after the
    // first _set or _start.
    RecordingWebView& view() { return *views.back(); }
    void tap(const rt::Node& node) {
        rt::InputDispatcher input{stage()};
        // Bounds are taken in stage coordinates and the middle is pressed, so the node must be on
        // the stage, visible and not covered for the tap to arrive.
        const rt::Rect r = node.bounds(&stage());
        input.pointerDown({r.x + r.width / 2, r.y + r.height / 2});
        input.pointerUp({r.x + r.width / 2, r.y + r.height / 2});
    }
    bool onTop(const rt::Node& n) { return root->getChildIndex(&n) == root->numChildren() - 1; }

    std::shared_ptr<rt::ClipLibrary> library_;
    std::shared_ptr<rt::Container> root = rt::make<rt::Container>();
    std::shared_ptr<RecordingWebView::Log> log = std::make_shared<RecordingWebView::Log>();
    std::vector<RecordingWebView*> views;
    rt::RecordingUrlOpener opener;
    std::vector<std::string> told;
};

TEST_F(OwnAdTest, TheFullScreenAdAsksForItsPageAndShowsItInItsFrame) {
    auto z = zengamen();
    EXPECT_EQ(z->parent(), nullptr) << "built off the root";
    EXPECT_TRUE(views.empty()) << "no view before the first placing";
    // The display size comes from the desktop rule, 640 x 1120, and airVer is "33.1" cut down to
    // 33. The xram number is left out here and added per load.
    EXPECT_EQ(z->adZengamen().adUrl(), std::string(SERVER) +
                                           "/app_cm/300x250_disp_ver2.php?app_id=231&d_h=1120&d_w=640&v_no=2.3.1"
                                           "&airVer=33&platform=native");
    z->_start();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_TRUE(onTop(*z));
    EXPECT_EQ(z->x(), 0);
    EXPECT_TRUE(z->isStart());
    EXPECT_FALSE(z->mcAdFrame()->visible()) << "the close button only comes with the page";
    EXPECT_TRUE(z->animLoading()->visible());
    EXPECT_TRUE(z->animLoading()->isPlaying());
    EXPECT_TRUE(z->timerFlg());
    ASSERT_EQ(log->loads.size(), 1u);
    const std::string& url = log->loads[0];
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It also makes sure the text after the last '=' below is the number.
    ASSERT_EQ(url.rfind(z->adZengamen().adUrl() + "&xram=", 0), 0u) << url;
    const int ram = std::stoi(url.substr(url.rfind('=') + 1));
    EXPECT_GE(ram, 1);
    EXPECT_LE(ram, 1000);
    EXPECT_EQ(view().viewPort().y, -1000) << "parked while loading";

    view().complete("Own ad");
    EXPECT_TRUE(z->mcAdFrame()->visible());
    EXPECT_EQ(z->mcAdFrame()->frame(), 1);
    EXPECT_FALSE(z->animLoading()->visible());
    EXPECT_FALSE(z->timerFlg());
    EXPECT_EQ(z->stat(), Zengamen::STAT_SUCCESS);
    // The placeholder, moved with the frame to the stage's middle, is 480 x 400.
    EXPECT_EQ(view().viewPort(), (WebViewPort{80, 364, 480, 400}));
    EXPECT_EQ(told, std::vector<std::string>{"complete"});

    tap(*z->buttonClose());
    EXPECT_EQ(told, (std::vector<std::string>{"complete", "stop 0"}));
    EXPECT_EQ(z->parent(), nullptr);
    EXPECT_FALSE(z->isStart());
    EXPECT_EQ(view().viewPort().y, -2000);
}

TEST_F(OwnAdTest, TheFullScreenAdGivesUpAfterThreeSecondsAndKeepsALatePage) {
    auto z = zengamen();
    z->_start();
    // The limit is three seconds: nothing has happened after 2900 ms, and the next 200 ms pass it.
    // The clip then leaves the root but keeps its view, which is why the late page below can still
    // arrive.
    runMs(2900);
    EXPECT_TRUE(told.empty());
    runMs(200);
    EXPECT_EQ(told, std::vector<std::string>{"stop 0"}) << "a time-out looks like a close";
    EXPECT_EQ(z->parent(), nullptr);
    // The page arrives late: kept, not shown.
    view().complete("Own ad");
    EXPECT_EQ(view().viewPort().y, -2000);
    EXPECT_EQ(z->adZengamen().compFlg, 1);
    told.clear();
    // The kept page lets this start finish inside the call: complete is told at once and the view
    // goes straight to its place without a load.
    z->_start();
    EXPECT_EQ(log->loads.size(), 1u) << "no new request";
    EXPECT_EQ(told, std::vector<std::string>{"complete"});
    EXPECT_EQ(view().viewPort().y, 364);
    // Longer than the three-second limit, so a timer started by the second _start and left running
    // would show up as an extra stop.
    runMs(4000);
    EXPECT_EQ(told, std::vector<std::string>{"complete"}) << "a shown ad is never timed out";
}

TEST_F(OwnAdTest, AFailedFullScreenAdVanishesAndNeverStartsAgain) {
    struct Case {
        const char* what;
        std::function<void(RecordingWebView&)> fail;
    };
    const Case cases[] = {
        {"an error page's title", [](RecordingWebView& v) { v.complete("Page Not Found"); }},
        {"no title", [](RecordingWebView& v) { v.complete(""); }},
        {"a failed load", [](RecordingWebView& v) { v.fail(); }},
    };
    for (const Case& c : cases) {
        told.clear();
        auto z = zengamen();
        z->_start();
        c.fail(view());
        EXPECT_EQ(told, std::vector<std::string>{"failed"}) << c.what << ": the facade is not told";
        EXPECT_EQ(z->stat(), Zengamen::STAT_FAILURE) << c.what;
        // A failure differs from a close or a time-out: the clip stays a child of the root, moved
        // out to x -3000, and the owner hears "failed" instead of "stop 0".
        EXPECT_EQ(z->x(), -3000) << c.what;
        EXPECT_EQ(z->parent(), root.get()) << c.what;
        EXPECT_FALSE(z->isStart()) << c.what;
        EXPECT_FALSE(z->timerFlg()) << c.what;
        // The log keeps growing over the cases, so the count is noted here and compared after the
        // second _start instead of against a fixed number.
        const std::size_t loads = log->loads.size();
        z->_start();
        EXPECT_EQ(log->loads.size(), loads) << c.what;
        EXPECT_FALSE(z->isStart()) << c.what;
        EXPECT_EQ(z->x(), -3000) << c.what;
        // Runs past the three-second limit to prove that the failure also ended the timer;
        // otherwise a "stop 0" would follow.
        runMs(3500);
        EXPECT_EQ(told, std::vector<std::string>{"failed"}) << c.what;
        // The failed clip would otherwise stay under the root and be there during the next case.
        z->removeFromParent();
    }
}

TEST_F(OwnAdTest, ALoadRefusedAtOnceIsAFailureThatAResumeRetries) {
    auto z = zengamen();
    // Placing the clip's page creates the view, so refuseLoads can be set before _start asks for
    // the page.
    z->adZengamen()._set(80, 364);
    view().refuseLoads = true;
    z->_start();
    EXPECT_EQ(told, std::vector<std::string>{"failed"});
    EXPECT_EQ(z->stat(), Zengamen::STAT_FAILURE);
    EXPECT_EQ(z->adZengamen().ngFlg, 1);
    // A load refused at once leaves the view at the loading position. The refused call is not in
    // the log either, which is why the resume below brings the count to one and not two.
    EXPECT_EQ(view().viewPort().y, -1000);

    view().refuseLoads = false;
    z->_onActive();
    ASSERT_EQ(log->loads.size(), 1u);
    EXPECT_EQ(log->loads[0].rfind(z->adZengamen().adUrl() + "&xram=", 0), 0u);
    EXPECT_EQ(z->adZengamen().ngFlg, 0);
    // Breaking off stops the running load and parks the view at y -1000 again. It is not a close,
    // which would put the view at y -2000.
    z->_chudan();
    EXPECT_EQ(log->stops, 1);
    EXPECT_EQ(view().viewPort().y, -1000);
}

TEST_F(OwnAdTest, ATimeOutFindingTheClipTakenOffTearsItDownQuietly) {
    auto z = zengamen();
    z->_start();
    z->removeFromParent(); // the facade dropped it during the load
    z->adZengamen()._deleteWebView();
    // The timer still runs out after the clip has lost its parent and its view. It then marks the
    // clip as failed and ended without calling back, and the view is not disposed a second time.
    runMs(3100);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(z->stat(), Zengamen::STAT_FAILURE);
    EXPECT_FALSE(z->isStart());
    EXPECT_EQ(log->disposed, 1);
}

TEST_F(OwnAdTest, ATappedLinkOpensTheBrowserAndTheAdStays) {
    auto z = zengamen();
    z->_start();
    EXPECT_FALSE(view().navigate("https://store.test/early")) << "during the load it goes on in the view";
    // The view moved away; back to the page of the load.
    const std::string page = log->loads[0];
    // This load is made by the test, not by the clip, but it is logged all the same. Removing the
    // entry leaves only the clip's own request in the log.
    view().loadURL(page);
    log->loads.pop_back();
    view().complete("Own ad");
    // True goes with the clip taking the link over and opening it in the browser; false means the
    // view goes on to the target itself.
    EXPECT_TRUE(view().navigate("https://store.test/app"));
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://store.test/app"});
    EXPECT_TRUE(z->isStart());
    z->adZengamen().setRedirectHost("adnet");
    // "adnet" is found at index 14 of the target, so the view follows it and its location is no
    // longer the ad page. From then on even a plain link stays in the view.
    EXPECT_FALSE(view().navigate("https://click.adnet.test/r"));
    EXPECT_FALSE(view().navigate("https://store.test/after")) << "from the page the redirect led to";
    EXPECT_EQ(opener.opened().size(), 1u);
}

TEST_F(OwnAdTest, TheWallIsLaidOutForTheDisplayAndAsksForItsPage) {
    struct Case {
        const char* what;
        const char* os;
        double w, h;
        int urlHeight;
        double innerWidth, innerHeight;
    };
    // The inner size is the display less 20 in width and 120 in height: the desktop's 640 x 1120
    // gives 620 x 1000, the tablet's 840 gives 820. The phone's height of 1386.67 would leave more
    // than 1160 and is capped there. The width in the address stays 620 in the three cases.
    const Case cases[] = {
        {"the desktop", DESKTOP, 1920, 1080, 1000, 620, 1000},
        {"a display taller than the cap", "Android 14", 1080, 2340, 1160, 620, 1160},
        {"a wider display: the page still 620", "iPhone OS 17", 1536, 2048, 1000, 840 - 20, 1000},
    };
    for (const Case& c : cases) {
        auto a = wall(c.os, c.w, c.h);
        EXPECT_EQ(a->adAppJisha().adUrl(), std::string(SERVER) + "/prof/index_ver3.php?app_id=231&v_no=2.3.1&width=620&height=" +
                                               std::to_string(c.urlHeight) + "&airVer=33&platform=native")
            << c.what;
        EXPECT_DOUBLE_EQ(a->mcIn()->width(), c.innerWidth) << c.what;
        EXPECT_DOUBLE_EQ(a->mcIn()->height(), c.innerHeight) << c.what;
        EXPECT_EQ(a->adAppJisha().adW, static_cast<int>(c.innerWidth)) << c.what;
        EXPECT_EQ(a->parent(), root.get()) << c.what << ": built on the root, parked";
        EXPECT_EQ(a->x(), -3000) << c.what;
        a->removeFromParent();
    }
}

TEST_F(OwnAdTest, TheWallKeepsAGoodPageForTheNextOpening) {
    auto a = wall();
    a->_start();
    EXPECT_TRUE(onTop(*a));
    EXPECT_TRUE(a->animLoading()->isPlaying());
    ASSERT_EQ(log->loads.size(), 1u);
    view().complete("Apps");
    EXPECT_EQ(a->stat(), Appjisha::STAT_SUCCESS);
    EXPECT_FALSE(a->animLoading()->visible());
    // The page leaves a margin of 10 at both sides: 10 + 620 + 10 = 640. It starts at 100 and ends
    // at 1100.
    EXPECT_EQ(view().viewPort(), (WebViewPort{10, 100, 620, 1000}));
    EXPECT_TRUE(view().navigate("https://store.test/other-app"));
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://store.test/other-app"});
    EXPECT_TRUE(a->isStart()) << "the wall stays";

    tap(*a->buttonClose());
    EXPECT_EQ(told, (std::vector<std::string>{"complete", "stop 0"}));
    EXPECT_FALSE(a->isStart());
    // A closed wall keeps its place under the root with its page still loaded, where a closed
    // full-screen ad is taken off. That is what makes the next opening free of a request.
    EXPECT_EQ(a->parent(), root.get());
    EXPECT_EQ(view().viewPort().y, -2000);

    a->_start();
    EXPECT_EQ(log->loads.size(), 1u) << "no new request";
    EXPECT_EQ(told.back(), "complete");
    EXPECT_EQ(view().viewPort().y, 100);
}

TEST_F(OwnAdTest, AFailedWallStaysUpUntilClosedAndAsksAgainNextTime) {
    auto a = wall();
    a->_start();
    view().fail();
    EXPECT_EQ(told, std::vector<std::string>{"failed"});
    EXPECT_EQ(a->stat(), Appjisha::STAT_FAILURE);
    EXPECT_TRUE(a->isStart());
    EXPECT_EQ(a->x(), 0);
    EXPECT_TRUE(a->animLoading()->isPlaying()) << "the loading animation runs on";
    EXPECT_EQ(view().viewPort().y, -2000);
    // Far beyond the full-screen ad's three seconds. A failed wall leaves it to the player to
    // close it.
    runMs(10000);
    EXPECT_TRUE(a->isStart()) << "no time limit";

    tap(*a->buttonClose());
    EXPECT_FALSE(a->isStart());
    // The failure was not kept, so this start asks again with the same address and a fresh xram
    // number.
    a->_start();
    ASSERT_EQ(log->loads.size(), 2u);
    EXPECT_EQ(log->loads[1].rfind(a->adAppJisha().adUrl() + "&xram=", 0), 0u);
    EXPECT_TRUE(a->animLoading()->visible());
    view().complete("このページが見つかりません");
    EXPECT_EQ(told.back(), "failed");
    // The close button works during a load too.
    a->_start();
    tap(*a->buttonClose());
    EXPECT_EQ(told.back(), "stop 0");
}

// --- through the facade ------------------------------------------------------------------

class OwnAdFacadeTest : public OwnAdTest {
protected:
    std::unique_ptr<MaxAdManager> make() {
        phone();
        fake->on("get_max.php", FakeCue::reply(200, FULL_REPLY), 1);
        MaxAdManager::Host h;
        h.driver = driverHost();
        h.suspendApp = [](bool) {};
        // The facade attaches its clips to the same root the clip tests use, and ownAd below hands
        // out the same recording host, so onTop, `views` and the log work here unchanged.
        h.overlayParent = [this]() -> rt::Container* { return root.get(); };
        h.muteSound = [](bool) {};
        h.fps = [] { return 24; };
        h.ownAd = [this] { return ownHost(); };
        auto ads = std::make_unique<MaxAdManager>("ja", false, h);
        // The three use calls come before the ticks and the SDK's answers. After them the test
        // plays the start in order: time for the get_max.php reply, the identifier, the SDK's
        // initialized status, then the first loads of banner and rectangle.
        ads->useInterAdMC();
        ads->useJishaZengamen();
        ads->useJishaWall(library_->createPicture("JishaHaikei"), library_->createPicture("JishaCloseBtn"),
                          library_->createPicture("JishaTitle"));
        tick(2);
        ads->setIDFA("idfa");
        native->status("didInitializeSdk", "");
        report("didLoad", "bn");
        report("didLoad", "mr");
        return ads;
    }
};

TEST_F(OwnAdFacadeTest, TheFullScreenAdHidesTheAdsAndAClosedOneIsBuiltAfresh) {
    auto ads = make();
    // The footer has to be up first, otherwise there would be no banner to hide and to bring back.
    // The calls made so far are cleared so that the counts below cover only this exchange.
    ads->showFooter();
    native->calls.clear();
    EXPECT_EQ(ads->zengamenCnt(), 0);
    ads->showJishaZengamen();
    EXPECT_EQ(ads->zengamenCnt(), 1);
    EXPECT_TRUE(ads->isShownJishaZengamen());
    EXPECT_EQ(native->count("QMXMaxHideBanner"), 1);
    view().complete("Own ad");
    const auto first = ads->jishaZengamen();

    native->calls.clear();
    ads->closeJishaZengamen();
    EXPECT_FALSE(ads->isShownJishaZengamen());
    EXPECT_EQ(native->count("QMXMaxShowBanner"), 1) << "the close callback gives the ads back";
    EXPECT_EQ(first->parent(), nullptr);
    // The view is released as soon as the facade drops the clip, while the test still uses
    // `first`; it does not wait for the clip's destruction.
    EXPECT_EQ(log->disposed, 1) << "a dropped ad releases its view";
    ads->closeJishaZengamen();

    ads->showJishaZengamen();
    EXPECT_NE(ads->jishaZengamen(), first);
    EXPECT_EQ(log->loads.size(), 2u) << "a new view, a new request";
    ads->reset();
    EXPECT_EQ(ads->zengamenCnt(), 0);
}

TEST_F(OwnAdFacadeTest, TheWallsOwnCloseKeepsItsPageAndTheFacadesDropsIt) {
    auto ads = make();
    ads->showJishaWall();
    EXPECT_TRUE(ads->isShownJishaWall());
    view().complete("Apps");
    const auto first = ads->jishaWall();
    // This is the wall's own button, so the facade merely learns of the stop and keeps the clip.
    // closeJishaWall further down removes the clip and disposes its view, and the next show pays
    // with a new request.
    tap(*first->buttonClose());
    EXPECT_FALSE(ads->isShownJishaWall());
    ads->showJishaWall();
    EXPECT_EQ(ads->jishaWall(), first);
    EXPECT_EQ(log->loads.size(), 1u) << "reopened without a request";

    ads->closeJishaWall();
    EXPECT_EQ(ads->jishaWall(), nullptr);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(log->disposed, 1);
    ads->showJishaWall();
    EXPECT_EQ(log->loads.size(), 2u);
}

TEST_F(OwnAdFacadeTest, ARebootWhileTheAdLoadsDropsItAndTheNextTitleAsksAgain) {
    auto ads = make();
    ads->showJishaZengamen();
    ASSERT_EQ(log->loads.size(), 1u);
    // closeAllAdsAndJisha comes before reset, in the middle of a load. The view must be released
    // exactly once over both calls.
    ads->closeAllAdsAndJisha();
    ads->reset();
    EXPECT_EQ(ads->zengamenCnt(), 0);
    EXPECT_EQ(log->disposed, 1);
    runMs(4000); // the dropped clip's time-out never comes
    EXPECT_FALSE(ads->isShownJishaZengamen());
    ads->showJishaZengamen();
    EXPECT_EQ(log->loads.size(), 2u);
    EXPECT_TRUE(ads->isShownJishaZengamen());
}

TEST_F(OwnAdFacadeTest, AFailedFullScreenAdLeavesTheAdsHiddenUntilTheNextUnhide) {
    auto ads = make();
    ads->showFooter();
    ads->showJishaZengamen();
    native->calls.clear();
    // This title is bad through "Not" at index 4; the "404" at index 0 would not count. The clip
    // ends itself, but the facade gives the banner back only at unHideAllAds.
    view().complete("404 Not Found");
    EXPECT_FALSE(ads->isShownJishaZengamen());
    EXPECT_EQ(native->count("QMXMaxShowBanner"), 0) << "the facade is not told of a failure";
    ads->unHideAllAds();
    EXPECT_EQ(native->count("QMXMaxShowBanner"), 1);
}

TEST_F(OwnAdFacadeTest, EachOwnAdClosesTheOthers) {
    auto ads = make();
    ads->showJishaZengamen();
    // Showing one own ad takes down the one before it, here the full-screen ad, then the wall,
    // then the full-screen ad again when showInterAdMC opens.
    ads->showJishaWall();
    EXPECT_FALSE(ads->isShownJishaZengamen());
    EXPECT_TRUE(ads->isShownJishaWall());
    ads->showJishaZengamen();
    EXPECT_FALSE(ads->isShownJishaWall());
    EXPECT_TRUE(ads->showInterAdMC());
    EXPECT_FALSE(ads->isShownJishaZengamen());
    ads->closeInterAdMC();
    ads->showJishaWall();
    ads->closeAllAdsAndJisha();
    EXPECT_FALSE(ads->isShownJishaWall());
    EXPECT_FALSE(ads->isShownInterAdMC());
}

} // namespace
} // namespace game
