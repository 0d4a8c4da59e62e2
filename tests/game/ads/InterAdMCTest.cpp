/*
 * Drives a MaxAdManager and its interstitial clip through a recorded native ad layer and a
 * scripted HTTP client, on a 640 x 1120 scene. Each test gets a ready manager from make(), acts on
 * it through calls, pointer input, ticks or native reports, and then compares the clip's state
 * with the recorded native calls, sound switches and callbacks. The clip library must be installed
 * before make() runs, and a stored value such as "noad" is set before it too. Time is counted in
 * ticks, so waiting is exact to one frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameClasses.h"
#include "game/ads/InterAdMC.h"
#include "game/ads/MaxAdManager.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/library/ClipLibrary.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/game/scenes/RepoRoot.h"

namespace game {
namespace {

using rt::FakeCue;

class InterAdMCTest : public test::AdsFixture {
protected:
    InterAdMCTest() {
        phone();
        auto library = std::make_shared<rt::ClipLibrary>();
        const auto loaded = library->loadFile(test::repoRoot() / "assets/clips/ads.json", test::repoRoot() / "assets/art");
        // A clip file that loads with errors marks the test as failed but does not stop it, so
        // each problem in the JSON or the art is reported at once.
        for (const auto& e : loaded.errors) ADD_FAILURE() << e;
        bindGameClasses(*library);
        rt::ClipLibrary::install(rt(), library);
        stage().addChild(root);
        // Something of the game on the root, below which the hidden interstitial waits.
        auto scene = rt::make<rt::Container>();
        scene->graphics().beginFill(0x808080);
        scene->graphics().drawRect(0, 0, 640, 1120);
        scene->graphics().endFill();
        // The root needs this second child: with the clip alone, index 0 and numChildren() - 1
        // would be the same, and the tests could not tell waiting below from shown on top.
        root->addChild(scene);
    }
    std::unique_ptr<MaxAdManager> make(bool mrecLoaded = true) {
        // The configuration reply is queued before the manager exists. The steps after it keep the
        // start-up order: ticks for the reply, then the identifier, then the SDK's ready report,
        // then the loaded rectangle.
        fake->on("get_max.php", FakeCue::reply(200, FULL_REPLY), 1);
        MaxAdManager::Host h;
        h.driver = driverHost();
        h.suspendApp = [](bool) {};
        h.overlayParent = [this]() -> rt::Container* { return root.get(); };
        // Each switch is logged, repeated ones too, so a test sees how often the manager asks and
        // not just the final state.
        h.muteSound = [this](bool m) { sound.push_back(m ? "mute" : "unmute"); };
        h.fps = [] { return 24; };
        auto ads = std::make_unique<MaxAdManager>("ja", false, h);
        ads->useInterAdMC([this](bool v, std::string_view k) { callbacks.push_back(std::string(v ? "video " : "static ") + "start " + std::string(k)); },
                          [this](bool v, std::string_view k) { callbacks.push_back(std::string(v ? "video " : "static ") + "end " + std::string(k)); });
        ads->setHouchiOn(true);
        ads->setChudanFukkiOn(true);
        tick(2);
        ads->setIDFA("idfa");
        native->status("didInitializeSdk", "");
        if (mrecLoaded) report("didLoad", "mr");
        // Start-up calls are dropped, so a test's counts and name lists begin at its own first
        // action.
        native->calls.clear();
        return ads;
    }
    // The host's lambdas hand out this pointer and write to the two logs below through the
    // captured fixture, so a manager must not be used after the fixture is gone. The tests keep it
    // as a local.
    std::shared_ptr<rt::Container> root = rt::make<rt::Container>();
    std::vector<std::string> sound;
    std::vector<std::string> callbacks;
};

TEST_F(InterAdMCTest, ShowFramesTheRectangleOnItsPlaceholderAndCloseGivesEverythingBack) {
    auto ads = make();
    ads->showFooter();
    ads->addSceneChangeCnt();
    const auto clip = ads->interAdMC();
    ASSERT_TRUE(clip);
    EXPECT_EQ(root->getChildIndex(clip.get()), 0);
    // Forgets the banner shown above, so what follows holds only what showing the interstitial
    // causes.
    native->calls.clear();
    EXPECT_TRUE(ads->showInterAdMC(InterAdType::CHUDAN));
    EXPECT_TRUE(ads->isShownInterAdMC());
    EXPECT_TRUE(clip->visible());
    EXPECT_EQ(root->getChildIndex(clip.get()), root->numChildren() - 1);
    EXPECT_EQ(clip->frame(), 1);
    const auto* update = native->last("QMXMaxUpdateMRecPosition");
    ASSERT_TRUE(update);
    // The rectangle's centre goes out in stage units, here the middle of the scene: 640 / 2 = 320
    // and 1120 / 2 = 560. The width goes out as a share of 640, so 600 becomes 0.9375.
    EXPECT_EQ(std::get<std::int32_t>(update->args[2]), 320);
    EXPECT_EQ(std::get<std::int32_t>(update->args[3]), 560);
    EXPECT_DOUBLE_EQ(std::get<double>(update->args[1]), 600.0 / 640);
    EXPECT_EQ(native->count("QMXMaxHideBanner"), 1);
    // A banner asked for meanwhile waits for the close.
    ads->showFooter();
    EXPECT_EQ(native->count("QMXMaxShowBanner"), 0);
    // Showing again while shown succeeds and mutes a second time, but starts nothing new: the
    // callbacks further down hold one start, and the end still carries the first kind, Chudan.
    EXPECT_TRUE(ads->showInterAdMC(InterAdType::ANY));
    EXPECT_EQ(sound, (std::vector<std::string>{"mute", "mute"}));

    native->calls.clear();
    rt::InputDispatcher input{stage()};
    // Bounds are taken in stage coordinates because the dispatcher works on the stage. A click
    // needs the press and the release, both at the button's centre.
    const rt::Rect r = clip->closeButton()->bounds(&stage());
    input.pointerDown({r.x + r.width / 2, r.y + r.height / 2});
    input.pointerUp({r.x + r.width / 2, r.y + r.height / 2});
    EXPECT_FALSE(ads->isShownInterAdMC());
    EXPECT_EQ(root->getChildIndex(clip.get()), 0);
    // The order matters: the rectangle goes first, and then the banner requested during the show
    // appears without another showFooter().
    EXPECT_EQ(native->names(), (std::vector<std::string>{"QMXMaxHideMRec", "QMXMaxShowBanner"}));
    EXPECT_EQ(sound.back(), "unmute");
    EXPECT_EQ(callbacks, (std::vector<std::string>{"static start Chudan", "static end Chudan"}));
    EXPECT_EQ(ads->getLastInterChangeCnt(), 0);
    // Closing a hidden one does nothing.
    ads->closeInterAdMC();
    EXPECT_EQ(callbacks.size(), 2u);
}

// The limit of 1440 frames is 60 s at the host's 24 fps. The first 1000 ticks are wiped out by the
// pointer move; otherwise 1000 + 1439 would be well past the limit. The count then stands at 1439,
// through 500 ticks without a rectangle and 300 suspended, until one more tick reaches 1440.
TEST_F(InterAdMCTest, TheIdlePlayerSeesTheHouchiFaceAfterTheLimitAndATouchStartsAgain) {
    auto ads = make();
    const auto clip = ads->interAdMC();
    EXPECT_EQ(clip->houchiFrameLimit(), 1440);
    tick(1000);
    rt::InputDispatcher input{stage()};
    input.pointerMove({100, 100});
    tick(1439);
    EXPECT_FALSE(ads->isShownInterAdMC());
    // While the rectangle is not ready or the app is suspended the count stands still.
    report("didFailToLoad", "mr");
    tick(500);
    report("didLoad", "mr");
    suspended = true;
    tick(300);
    suspended = false;
    EXPECT_FALSE(ads->isShownInterAdMC());
    tick(1);
    EXPECT_TRUE(ads->isShownInterAdMC());
    // The idle kind uses frame 2 of the clip, while the Chudan kind in the test above uses frame
    // 1.
    EXPECT_EQ(clip->frame(), 2);
    EXPECT_EQ(callbacks, (std::vector<std::string>{"static start Houchi"}));
}

TEST_F(InterAdMCTest, ReviewAndNoAdModesKeepItAway) {
    store->set("noad", Value(1));
    auto ads = make();
    // The switch set in make() keeps its value in no-ad mode; what changes is that the clip does
    // not listen for idleness, so 2000 ticks, more than the 1440 limit, show nothing.
    EXPECT_TRUE(ads->getHouchiOn());
    EXPECT_FALSE(ads->interAdMC()->houchiListening());
    EXPECT_FALSE(ads->showInterAdMC(InterAdType::SCENE_CHANGE));
    tick(2000);
    EXPECT_FALSE(ads->isShownInterAdMC());
}

TEST_F(InterAdMCTest, AFailedVideoThenAStaticOneReportsBothStartsAndOneEnd) {
    auto ads = make();
    // Without this answer the video would fail before starting and leave no "video start" in the
    // callbacks.
    native->answers["QMXMaxIsReadyInterstitialAd"] = true;
    std::vector<std::string> results;
    ads->playInterstitial("SceneChange", [&](std::string_view r) { results.emplace_back(r); }, InterAdType::SCENE_CHANGE);
    // The failed display hands "failed" to the caller but sends no end callback. The single end in
    // the list belongs to the static interstitial that takes over.
    report("didFailToDisplay", "is");
    EXPECT_EQ(results, (std::vector<std::string>{"failed"}));
    ads->showInterAdMC(InterAdType::SCENE_CHANGE);
    ads->closeInterAdMC();
    EXPECT_EQ(callbacks, (std::vector<std::string>{"video start SceneChange", "static start SceneChange",
                                                   "static end SceneChange"}));
}

TEST_F(InterAdMCTest, AVideoClosesAShownInterstitialForGood) {
    auto ads = make();
    ads->showInterAdMC(InterAdType::SCENE_CHANGE);
    native->answers["QMXMaxIsReadyInterstitialAd"] = true;
    ads->playInterstitial("NextDay", [](std::string_view) {}, InterAdType::SCENE_CHANGE);
    EXPECT_FALSE(ads->isShownInterAdMC());
    // The end of the video is the moment at which a covered interstitial could come back, so the
    // state is checked both before and after this report.
    report("didHide", "is");
    EXPECT_FALSE(ads->isShownInterAdMC());
}

} // namespace
} // namespace game
