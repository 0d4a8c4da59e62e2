// The maker's own ads in the whole game, headless, in a window that is not 640 x 1120: the
// game's own facade over the desktop placeholders, its pages from the stand-in app server (its
// own process, over TLS, through the real HTTP client), links to a recording browser.
// Screenshots go to $VANTORO_DEMO_OUT, else a folder of the run's own, removed after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/GameClasses.h"
#include "game/ads/Appjisha.h"
#include "game/ads/DesktopWebView.h"
#include "game/ads/MaxAdManager.h"
#include "game/ads/MaxStub.h"
#include "game/ads/Zengamen.h"
#include "game/data/MySqlLite.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/render/PangoText.h"
#include "runtime/render/Screenshot.h"
#include "runtime/system/FileSystem.h"
#include "runtime/system/RecordingUrlOpener.h"
#include "tests/game/scenes/RepoRoot.h"
#include "tests/game/shell/ShellFixture.h"
#include "tests/integration/ads/OwnAdServer.h"
#include "support/UniqueTempDir.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// The suite makes its TLS keys once; the constructor then gives each test its own services, and
// root, server and url stay empty until asked for. Call startServer() before boot(), because
// boot() copies url into the settings the game is created with. A test that skips startServer()
// boots with an empty server setting.
class OwnAdsRunTest : public ShellFixture {
protected:
    static void SetUpTestSuite() { OwnAdServer::makeKeys(); }
    static void TearDownTestSuite() { OwnAdServer::dropKeys(); }

    // installClient() reads the suite's keys, which gtest has made by now: SetUpTestSuite() runs
    // before the first fixture is constructed.
    OwnAdsRunTest() {
        useShippedGame();
        rt::installPangoText(rt());
        fs::create_directories(appDir / "storage");
        OwnAdServer::installClient(rt());
        rt().setService<rt::UrlOpener>(opener);
        // A window of another size than the stage's (headless starts at 640 x 1120).
        stage().setScreenSize(480, 840);
    }
    // This body runs before the members and the base fixture are destroyed, so the game leaves the
    // stage while the server and the opener still exist. root is null when a test ended before
    // boot().
    ~OwnAdsRunTest() override {
        if (root) root->removeFromParent();
        root.reset();
        MySqlLite::resetLocals();
    }

    void startServer() {
        server = std::make_unique<OwnAdServer>(rt());
        ASSERT_TRUE(server->up());
        url = server->url();
    }
    void boot() {
        Main::Settings settings;
        settings.server = url;
        root = Main::create(settings);
        stage().addChild(root);
        ASSERT_TRUE(tickUntil([this] { return titleStarted(); }));
    }
    // Valid after boot() only, since it goes through root. The reference cast throws std::bad_cast
    // if the game runs with another kind of ad manager.
    MaxAdManager& facade() { return dynamic_cast<MaxAdManager&>(*root->adManager); }

    // The qualified name is needed: inside the class the plain one finds this member, which hides
    // the free function.
    bool awaitTransfer(const std::function<bool()>& done) { return game::test::awaitTransfer(rt(), done); }
    std::shared_ptr<rt::Container> panelTitled(const std::string& title) { return game::test::panelTitled(stage(), title); }
    // Presses and releases at the centre of the node's bounds in stage coordinates: x 80 and width
    // 480 would give 320. The bounds are read once, so the release lands on the pressed point even
    // if the node moves in the tick between.
    void tap(const rt::Node& node) {
        rt::InputDispatcher input{stage()};
        const rt::Rect r = node.bounds(&stage());
        input.pointerDown({r.x + r.width / 2, r.y + r.height / 2});
        tick();
        input.pointerUp({r.x + r.width / 2, r.y + r.height / 2});
        tick(3);
    }
    // Saves the stage as it stands, so callers tick first to let the picture settle. The path is
    // printed only if the folder outlives the run.
    void shot(const std::string& name) {
        const auto picture = rt::screenshot(stage());
        ASSERT_TRUE(picture);
        ASSERT_TRUE(picture->savePng((shots / (name + ".png")).string()));
        if (shotsDir.kept()) std::cout << "screenshot " << (shots / (name + ".png")).string() << "\n";
    }
    int requestsTo(const std::string& path) { return server->requestsTo(path); }
    void setFault(const std::string& path, const std::string& kind) { server->setFault(path, kind); }

    // Shared with the runtime, which gets it as its UrlOpener service, so a test can read here
    // what the game opened.
    std::shared_ptr<rt::RecordingUrlOpener> opener = std::make_shared<rt::RecordingUrlOpener>();
    std::unique_ptr<OwnAdServer> server;
    std::string url;
    ::test::ShotsDir shotsDir{"vantoro-own-ads"};
    // Must stay declared after shotsDir, since members are initialised in the order of
    // declaration.
    fs::path shots = shotsDir.path();
};

TEST_F(OwnAdsRunTest, TheTitlesOwnAdComesFromTheServerAndCloses) {
    startServer();
    boot();
    // The waiting condition below dereferences this pointer, so its absence has to end the test
    // here.
    ASSERT_TRUE(facade().jishaZengamen());
    ASSERT_TRUE(awaitTransfer([this] { return facade().jishaZengamen()->stat() == Zengamen::STAT_SUCCESS; }));
    EXPECT_EQ(facade().zengamenCnt(), 1);
    const auto panel = panelTitled("ヴァントロ");
    ASSERT_TRUE(panel) << "the page's title on the panel";
    EXPECT_TRUE(panel->visible());
    // On its placeholder in stage pixels, whatever the window.
    EXPECT_EQ(panel->x(), 80);
    EXPECT_EQ(panel->y(), 364);
    auto layer = stage().child<rt::Container>(DesktopWebView::LAYER_NAME);
    // Children later in the list are drawn over earlier ones, so the last index means on top.
    EXPECT_EQ(stage().getChildIndex(layer.get()), stage().numChildren() - 1) << "above the ad layer";
    EXPECT_EQ(requestsTo("/app_cm/300x250_disp_ver2.php"), 1);
    tick(24);
    shot("01-title-own-ad");

    tap(*facade().jishaZengamen()->buttonClose());
    EXPECT_FALSE(facade().isShownJishaZengamen());
    // Either way of parking passes: the panel is hidden, or it sits above the stage's top edge
    // with a negative y.
    EXPECT_FALSE(panel->visible() && panel->y() >= 0) << "parked";
    tick(24);
    shot("02-title-own-ad-closed");
}

TEST_F(OwnAdsRunTest, TheWallOpensALinkInTheBrowserAndReopensWithoutARequest) {
    startServer();
    boot();
    // The full-screen ad has to be up first, or the check that the wall closes it would prove
    // nothing.
    ASSERT_TRUE(awaitTransfer([this] { return facade().jishaZengamen()->stat() == Zengamen::STAT_SUCCESS; }));
    facade().showJishaWall();
    EXPECT_FALSE(facade().isShownJishaZengamen()) << "the wall closes the full-screen ad";
    ASSERT_TRUE(awaitTransfer([this] { return facade().jishaWall()->stat() == Appjisha::STAT_SUCCESS; }));
    const auto panel = panelTitled("おすすめアプリ");
    ASSERT_TRUE(panel);
    tick(24);
    shot("03-app-wall");
    tap(*panel);
    // Comparing the whole list also catches a second opening from the same tap.
    EXPECT_EQ(opener->opened(), std::vector<std::string>{url + "/qv-vantoro"});
    EXPECT_TRUE(facade().isShownJishaWall()) << "the wall stays";

    // The close button hides the wall but the facade keeps it, so the next showJishaWall() has
    // STAT_SUCCESS at once, with no wait. closeJishaWall() further down drops it together with its
    // panel.
    tap(*facade().jishaWall()->buttonClose());
    EXPECT_FALSE(facade().isShownJishaWall());
    facade().showJishaWall();
    EXPECT_TRUE(facade().isShownJishaWall());
    EXPECT_EQ(facade().jishaWall()->stat(), Appjisha::STAT_SUCCESS);
    EXPECT_EQ(requestsTo("/prof/index_ver3.php"), 1) << "reopened without a request";
    facade().closeJishaWall();
    EXPECT_EQ(panelTitled("おすすめアプリ"), nullptr) << "a dropped wall releases its view";
}

TEST_F(OwnAdsRunTest, BadPagesTakeTheFullScreenAdAway) {
    startServer();
    boot();
    ASSERT_TRUE(awaitTransfer([this] { return facade().jishaZengamen()->stat() == Zengamen::STAT_SUCCESS; }));
    struct Case {
        const char* fault;
        int stat;
    };
    // Each row pairs a fault with the state it must end in. The last one loads as a page, and its
    // link is what gets tested.
    const Case cases[] = {
        {"404", Zengamen::STAT_FAILURE},      {"500", Zengamen::STAT_FAILURE},
        {"redirect", Zengamen::STAT_FAILURE}, {"untitled", Zengamen::STAT_FAILURE},
        {"huge", Zengamen::STAT_FAILURE},     {"otherscheme", Zengamen::STAT_SUCCESS},
    };
    for (const Case& c : cases) {
        // The fault is set before the ad is closed and shown again, so that the new request meets
        // it.
        setFault("zengamen", c.fault);
        facade().closeJishaZengamen();
        facade().showJishaZengamen();
        // Waits for any result, not for the expected one: a wrong outcome then fails at the
        // comparison below instead of running into the 30-second deadline.
        ASSERT_TRUE(awaitTransfer([&] { return facade().jishaZengamen()->stat() != Zengamen::STAT_NOT_COMMUNICATING; }))
            << c.fault;
        EXPECT_EQ(facade().jishaZengamen()->stat(), c.stat) << c.fault;
        EXPECT_EQ(facade().isShownJishaZengamen(), c.stat == Zengamen::STAT_SUCCESS) << c.fault;
        if (c.stat == Zengamen::STAT_SUCCESS) {
            const auto panel = panelTitled("Links");
            ASSERT_TRUE(panel) << c.fault;
            tap(*panel);
            EXPECT_TRUE(opener->opened().empty()) << "links of other schemes never open";
        }
    }
}

TEST_F(OwnAdsRunTest, WithoutAServerNoPlaceholderShowsAndTheTitlesAdVanishes) {
    boot();
    ASSERT_TRUE(facade().jishaZengamen());
    // No wait here: with an empty server setting the ad must have failed by the time the title has
    // started.
    EXPECT_EQ(facade().jishaZengamen()->stat(), Zengamen::STAT_FAILURE);
    EXPECT_FALSE(facade().isShownJishaZengamen());
    tick(48);
    const auto adLayer = stage().child<rt::Container>(MaxStub::AD_LAYER_NAME);
    // No layer, an empty layer and a layer with only hidden children all count as nothing shown.
    EXPECT_TRUE(!adLayer || adLayer->numChildren() == 0 ||
                std::none_of(adLayer->children().begin(), adLayer->children().end(),
                             [](const auto& c) { return c->visible(); }));
    shot("04-no-server-title");
}

} // namespace
} // namespace game::test
