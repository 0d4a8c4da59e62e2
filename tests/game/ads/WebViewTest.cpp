/*
 * Covers the way from an HTML page to a rectangle on the screen in three steps. readPage picks a
 * title and a link out of the text, DesktopWebView loads a page through the HttpClient service and
 * turns the outcome into events, and NativeWebViewPackage places a view by converting stage
 * rectangles to the view's own units. The HTTP client is a fake on the fixture's ticker, so
 * replies arrive when a test ticks. For the wrapper a recording view usually replaces the desktop
 * one, so placing and disposal can be read back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/ads/DesktopWebView.h"
#include "game/ads/NativeWebViewPackage.h"
#include "game/ads/PageText.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/net/FakeHttpClient.h"
#include "support/RecordingWebView.h"
#include "support/RuntimeFixture.h"

namespace game {
namespace {

using rt::FakeCue;
using rt::HttpResultKind;

// --- titles and links --------------------------------------------------------------------

struct PageCase {
    const char* what;
    const char* html;
    const char* title;
    const char* link;
};

TEST(PageTextTest, ReadsTheFirstTitleAndTheFirstWebLink) {
    // Entities are decoded before blanks are collapsed, so a tab and a line feed written as &#9;
    // and &#10; fold into one space. Number entities outside Unicode's valid range, such as
    // 0xD800, become the replacement character, while unknown names stay as written. An unfit link
    // is passed over and the search goes on to the next.
    const PageCase cases[] = {
        {"plain", "<html><head><title>Ad</title></head><a href=\"https://a.test/x\">x</a>", "Ad", "https://a.test/x"},
        {"blanks collapsed and trimmed", "<title>\n  Big \t\r\n Sale  </title>", "Big Sale", ""},
        {"entities", "<title>A &amp; B &lt;3&gt; &#x30DA;&#12540;&#x30B8; &quot;q&quot;</title>", "A & B <3> ページ \"q\"", ""},
        {"entity making a blank is collapsed", "<title>a&#9;&#10; b</title>", "a b", ""},
        {"unknown and broken entities stay", "<title>&bogus; &#xZZ; & alone</title>", "&bogus; &#xZZ; & alone", ""},
        {"code points out of range", "<title>&#0;&#x110000;&#xD800;</title>", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", ""},
        {"none", "<html><body>no title</body></html>", "", ""},
        {"empty", "<title>   </title>", "", ""},
        {"upper case, attributes", "<TITLE lang=ja>Up</TITLE>", "Up", ""},
        {"only the first", "<title>one</title><title>two</title>", "one", ""},
        {"a title in a script is no title", "<script>var t='<title>x</title>';</script><title>real</title>", "real", ""},
        {"a title in a comment is no title", "<!-- <title>x</title> --><title>real</title>", "real", ""},
        {"unclosed: the rest of the page", "<title>cut short", "cut short", ""},
        {"other schemes skipped", "<a href=\"javascript:alert(1)\">j</a><a href='mailto:x@y'>m</a><a href=/rel>r</a>"
                                  "<a href = 'HTTP://Host/p'>h</a>", "", "HTTP://Host/p"},
        {"unquoted, entity in the link", "<a class=x href=https://h.test/?a=1&amp;b=2>l</a>", "", "https://h.test/?a=1&b=2"},
        {"a link with a blank is not fit", "<a href=\"https://a b/\">x</a><a href=\"https://ok.test\">y</a>", "", "https://ok.test"},
        {"a link in a script is no link", "<script><a href='https://no.test'></script><a href='https://yes.test'>", "", "https://yes.test"},
        {"no host", "<a href=\"https://\">x</a>", "", ""},
    };
    for (const PageCase& c : cases) {
        // The title and the link are looked for independently: a page without one still gives the
        // other, and whatever is missing comes back as an empty string.
        const PageText page = readPage(c.html);
        EXPECT_EQ(page.title, c.title) << c.what;
        EXPECT_EQ(page.link, c.link) << c.what;
    }
}

// --- the desktop view ----------------------------------------------------------------------

class DesktopWebViewTest : public rt::test::RuntimeFixture {
protected:
    DesktopWebViewTest() : fake(std::make_shared<rt::FakeHttpClient>(rt().ticker())) {
        // Registered under the interface type, since that is how the view looks for its client;
        // this has to happen before a load.
        rt().setService<rt::HttpClient>(fake);
    }
    std::unique_ptr<DesktopWebView> make() {
        auto v = std::make_unique<DesktopWebView>(WebViewPort{-2000, -2000, 600, 500});
        for (auto kind : {WebViewEventKind::Complete, WebViewEventKind::Error, WebViewEventKind::LocationChanging,
                          WebViewEventKind::LocationChange}) {
            v->addEventListener(kind, [this](WebViewEvent& e) {
                // Indexed by the enum's value, so the order must follow WebViewEventKind and not
                // the list above. A kind added in the middle of the enum would shift the names.
                static const char* names[] = {"complete", "change", "changing", "error"};
                events.push_back(std::string(names[static_cast<int>(e.kind)]) + " " + e.location);
                // The flag is read when the event arrives, so a test can switch between cancelling
                // and allowing on the same view.
                if (e.kind == WebViewEventKind::LocationChanging && cancelNavigation) e.preventDefault();
            });
        }
        return v;
    }
    std::string label(const DesktopWebView& v, const char* name) {
        auto field = v.panel()->child<rt::TextField>(name);
        // A missing field gives "(none)", which keeps it apart from a field that is there but
        // empty.
        return field ? field->text() : "(none)";
    }
    std::shared_ptr<rt::FakeHttpClient> fake;
    std::vector<std::string> events;
    bool cancelNavigation = false;
    static constexpr const char* URL = "https://127.0.0.1:8443/app_cm/page.php?app_id=231&xram=7";
};

TEST_F(DesktopWebViewTest, LoadsThePageAsAskedAndCompletesOnALaterTick) {
    fake->on("page.php", FakeCue::reply(200, "<title> Own  ad </title><a href='https://store.test/app'>get</a>"));
    auto v = make();
    v->loadURL(URL);
    EXPECT_TRUE(events.empty()) << "never inside the call";
    // The location is set inside loadURL, before any reply, while title and link are known only
    // after the complete event.
    EXPECT_EQ(v->location(), URL);
    tick(2);
    EXPECT_EQ(events, std::vector<std::string>{std::string("complete ") + URL});
    EXPECT_EQ(v->title(), "Own ad");
    EXPECT_EQ(v->link(), "https://store.test/app");
    EXPECT_EQ(v->location(), URL);
    EXPECT_EQ(label(*v, "title"), "Own ad");
    EXPECT_EQ(label(*v, "path"), "/app_cm/page.php") << "the query, with its ids, is not drawn";
}

TEST_F(DesktopWebViewTest, RepliesOtherThanSuccessSendTheErrorEvent) {
    struct Case {
        const char* what;
        FakeCue cue;
        const char* event;
    };
    // Success covers the 2xx replies tried here, 200 and 204. The empty 204 page completes without
    // a title, which own_ad::isBadTitle then counts as bad, so an ad clip would still refuse it.
    const Case cases[] = {
        {"200", FakeCue::reply(200, "<title>t</title>"), "complete"},
        {"204, no body: a page without a title", FakeCue::reply(204), "complete"},
        {"302: no redirect followed", FakeCue::reply(302, "<title>Moved</title>"), "error"},
        {"404", FakeCue::reply(404, "<title>Not Found</title>"), "error"},
        {"500", FakeCue::reply(500), "error"},
        {"network", FakeCue::fail(HttpResultKind::Network), "error"},
        {"time-out", FakeCue::fail(HttpResultKind::Timeout), "error"},
        {"over the cap", FakeCue::fail(HttpResultKind::TooLarge), "error"},
        {"TLS", FakeCue::fail(HttpResultKind::Security), "error"},
    };
    for (const Case& c : cases) {
        events.clear();
        fake->queue(c.cue);
        auto v = make();
        v->loadURL(URL);
        tick(2);
        EXPECT_EQ(events, std::vector<std::string>{std::string(c.event) + " " + URL}) << c.what;
        // The 302 and 404 replies do carry a title in their body, so this proves that an error
        // reply's page is not read.
        if (std::string(c.event) == "error") {
            EXPECT_EQ(v->title(), "") << c.what;
        }
    }
}

TEST_F(DesktopWebViewTest, APressNavigatesToTheFirstLinkUnlessCancelled) {
    fake->on("page.php", FakeCue::reply(200, "<title>ad</title><a href='ftp://x/'>f</a><a href='https://store.test/a'>s</a>"));
    fake->on("store.test", FakeCue::reply(200, "<title>Store</title>"));
    auto v = make();
    v->press();
    EXPECT_TRUE(events.empty()) << "nothing loaded yet";
    v->loadURL(URL);
    tick(2);
    events.clear();

    cancelNavigation = true;
    v->press();
    EXPECT_EQ(events, std::vector<std::string>{"changing https://store.test/a"});
    // Cancelling in the "changing" event stops everything after it: no request beyond the first
    // one, no "change" event, and the location stays.
    EXPECT_EQ(fake->requests().size(), 1u);
    EXPECT_EQ(v->location(), URL);

    cancelNavigation = false;
    events.clear();
    v->press();
    tick(2);
    // Without a cancel the press runs the full order: "changing" may still refuse, "change" tells
    // that the view has moved, and "complete" comes with the reply some ticks later.
    EXPECT_EQ(events, (std::vector<std::string>{"changing https://store.test/a", "change https://store.test/a",
                                                "complete https://store.test/a"}));
    EXPECT_EQ(fake->requests().back().url, "https://store.test/a");
    EXPECT_EQ(v->title(), "Store");
}

TEST_F(DesktopWebViewTest, LinksOfOtherSchemesAreNeverFollowed) {
    fake->on("page.php", FakeCue::reply(200, "<title>ad</title><a href='javascript:x()'>j</a><a href='file:///etc/passwd'>f</a>"));
    auto v = make();
    v->loadURL(URL);
    tick(2);
    events.clear();
    // With neither link usable the press does not even send "changing", so a listener that
    // forwards links is not asked about these schemes.
    v->press();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(fake->requests().size(), 1u);
}

TEST_F(DesktopWebViewTest, StopAndDisposeEndTheLoadSilently) {
    fake->on("page.php", FakeCue::reply(200, "<title>t</title>").afterTicks(3));
    auto v = make();
    v->loadURL(URL);
    v->stop();
    // Six ticks go past the reply's delay of three, so a reply that was still being listened to
    // would have arrived by now.
    tick(6);
    EXPECT_TRUE(events.empty());

    // A stopped view can load again; a disposed one cannot, and throws logic_error on the next
    // loadURL.
    v->loadURL(URL);
    v->dispose();
    tick(6);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(v->panel()->parent(), nullptr);
    EXPECT_THROW(v->loadURL(URL), std::logic_error);
}

TEST_F(DesktopWebViewTest, AURLThatIsNotAWebURLFailsAtOnce) {
    auto v = make();
    // "&xram=5" is what an ad's request looks like when the address in front of the number is
    // empty. The refusal is thrown inside the call, so no error event and no request follow.
    for (const char* url : {"", "&xram=5", "javascript:alert(1)", "file:///etc/passwd"}) {
        EXPECT_THROW(v->loadURL(url), std::invalid_argument) << url;
    }
    EXPECT_TRUE(fake->requests().empty());
}

TEST_F(DesktopWebViewTest, DrawsAboveTheAdLayerWhereItIsPlaced) {
    auto adLayer = rt::make<rt::Container>();
    adLayer->setName("MaxExtension_AdLayer");
    auto v = make();
    // The ad layer joins the stage after the view was made, yet the view's layer must end up above
    // it once the view is placed.
    stage().addChild(adLayer);
    v->setViewPort({80, 364, 480, 400});
    auto layer = stage().child<rt::Container>(DesktopWebView::LAYER_NAME);
    ASSERT_TRUE(layer);
    EXPECT_GT(stage().getChildIndex(layer.get()), stage().getChildIndex(adLayer.get()));
    EXPECT_EQ(v->panel()->x(), 80);
    EXPECT_EQ(v->panel()->y(), 364);
    v->setVisible(false);
    EXPECT_FALSE(v->panel()->visible());
}

// --- the wrapper -------------------------------------------------------------------------

NativeWebViewPackage::Metrics metrics(double dw, double dh, double ww, double wh) {
    // The arguments come as two pairs, the display in stage units first and the window in its own
    // units second. Swapping the pairs would turn the scale upside down.
    NativeWebViewPackage::Metrics m;
    m.displayWidth = dw;
    m.displayHeight = dh;
    m.windowWidth = ww;
    m.windowHeight = wh;
    return m;
}

TEST(NativeWebViewPackageTest, ConvertsStageRectanglesToNativePixels) {
    struct Case {
        const char* what;
        NativeWebViewPackage::Metrics m;
        WebViewScreen screen;
        bool android;
        WebViewPort expected;
    };
    // In the first row the factor is 480 / 640 = 0.75, so x 80 becomes 60 and the width 480
    // becomes 360. Crossing 400 DPI moves only y, by 1. Android measures by the window instead of
    // the screen: in the last Android row the factor is 560 / 1120 = 0.5, the stage takes 320 of
    // the 400 wide window, and x is 40 + (400 - 320) / 2 = 80.
    const Case cases[] = {
        {"tall, 400 DPI", metrics(640, 1270, 480, 1000), {480, 1000, 400}, false, {60, 304.75, 360, 300}},
        {"tall, below 400 DPI: k before the rounding", metrics(640, 1270, 480, 1000), {480, 1000, 399}, false, {60, 305.75, 360, 300}},
        {"as large as the stage", metrics(640, 1120, 320, 560), {320, 560, 160}, false, {40, 150, 240, 200}},
        {"as large as the stage, Android", metrics(640, 1120, 320, 560), {320, 560, 160}, true, {40, 150, 240, 200}},
        {"tall, Android", metrics(640, 1270, 450, 940), {450, 1000, 300}, true, {56.25, 287.1875, 337.5, 281.25}},
        {"wide", metrics(840, 1120, 420, 560), {420, 560, 160}, false, {90, 150, 240, 200}},
        {"wide, Android", metrics(840, 1120, 400, 560), {420, 560, 160}, true, {80, 150, 240, 200}},
        {"the desktop view's own screen", metrics(640, 1120, 480, 840), DesktopWebView::SCREEN, false, {80, 300, 480, 400}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NativeWebViewPackage::convertViewPort({80, 300, 480, 400}, c.m, c.screen, c.android), c.expected) << c.what;
    }
}

class WebViewPackageTest : public rt::test::RuntimeFixture {
protected:
    NativeWebViewPackage::Host host(bool android) {
        NativeWebViewPackage::Host h;
        // The screen of 320 x 560 against a stage of 640 x 1120 gives a factor of 0.5, so a
        // converted rectangle is easy to tell from an unconverted one.
        h.makeView = test::RecordingWebView::factory(log, &views, {320, 560, 160});
        h.metrics = [] { return metrics(640, 1120, 320, 560); };
        // Asked through a callback, so the answer is the one at the time of placing and a test can
        // change it after building the package.
        h.ownAdShown = [this] { return ownAdShown; };
        h.android = android;
        return h;
    }
    std::shared_ptr<test::RecordingWebView::Log> log = std::make_shared<test::RecordingWebView::Log>();
    std::vector<test::RecordingWebView*> views;
    bool ownAdShown = false;
};

TEST_F(WebViewPackageTest, ParksNegativeRectanglesUnconverted) {
    for (const bool android : {false, true}) {
        *log = {};
        // The views of the previous round are gone with their package, so their pointers must be
        // dropped before a new one is added at index 0.
        views.clear();
        NativeWebViewPackage p(host(android));
        ASSERT_EQ(views.size(), 1u);
        EXPECT_EQ(views[0]->viewPort(), NativeWebViewPackage::INITIAL_PORT);
        EXPECT_EQ(views[0]->visible(), !android) << "an Android view starts hidden";
        p.setType(std::string(NativeWebViewPackage::TYPE_ZENGAMEN));
        p.setViewPort({80, -1000, 480, 400});
        // A negative y means parking and is passed on as it is; converting it would give x 40 and
        // half the size. Parking does not change visibility, so an Android view stays hidden until
        // its first real placing.
        EXPECT_EQ(views[0]->viewPort(), (WebViewPort{80, -1000, 480, 400}));
        EXPECT_EQ(views[0]->visible(), !android);
        p.setViewPort({80, 0, 480, 400});
        EXPECT_EQ(views[0]->viewPort(), (WebViewPort{40, 0, 240, 200})) << "y 0 is placed";
        EXPECT_TRUE(views[0]->visible());
    }
}

TEST_F(WebViewPackageTest, AnAdViewGoesAwayWhileAnOwnAdIsUp) {
    ownAdShown = true;
    NativeWebViewPackage desktop(host(false));
    desktop.setViewPort({80, 300, 480, 400});
    // Without a type set, the view counts as an ordinary ad and gives way. On the desktop x and
    // size are still converted and only y becomes -2000; on Android hiding is enough, so the
    // rectangle is not touched.
    EXPECT_EQ(views[0]->viewPort(), (WebViewPort{40, -2000, 240, 200}));
    NativeWebViewPackage android(host(true));
    android.setViewPort({80, 300, 480, 400});
    EXPECT_EQ(views[1]->viewPort(), NativeWebViewPackage::INITIAL_PORT) << "hidden, left where it was";
    EXPECT_FALSE(views[1]->visible());
    // The own ads' kinds are placed whatever is shown.
    desktop.setType(std::string(NativeWebViewPackage::TYPE_WALL));
    desktop.setViewPort({80, 300, 480, 400});
    EXPECT_EQ(views[0]->viewPort(), (WebViewPort{40, 150, 240, 200}));
}

TEST_F(WebViewPackageTest, DisposeReleasesTheViewOnly) {
    NativeWebViewPackage a(host(false));
    NativeWebViewPackage b(host(false));
    a.dispose();
    // The second dispose has no effect: the view is counted once. The other package has its own
    // view and goes on loading.
    a.dispose();
    EXPECT_EQ(log->disposed, 1);
    EXPECT_TRUE(a.disposed());
    EXPECT_THROW(a.loadURL("https://x.test/"), std::logic_error);
    b.loadURL("https://x.test/");
    EXPECT_EQ(log->loads, std::vector<std::string>{"https://x.test/"});
}

TEST_F(WebViewPackageTest, TheDesktopViewLandsOnItsStageRectangleInAWindowOfAnotherSize) {
    // A window of 480 x 840 on a 1920 x 1080 monitor: the view's own screen makes the factor 1.
    NativeWebViewPackage::Host h;
    h.makeView = [](const WebViewPort& initial) { return std::make_unique<DesktopWebView>(initial); };
    h.metrics = [] { return metrics(640, 1120, 480, 840); };
    NativeWebViewPackage p(h);
    p.setType(std::string(NativeWebViewPackage::TYPE_ZENGAMEN));
    p.setViewPort({80, 364, 480, 400});
    // Taking the window's 480 / 640 = 0.75 would shrink the width of 480 to 360.
    // DesktopWebView::SCREEN is what keeps it in stage units, whatever size the window has.
    EXPECT_EQ(p.view().viewPort(), (WebViewPort{80, 364, 480, 400}));
}

} // namespace
} // namespace game
