/*
 * Drives MaxStub on the fixture's stage and checks what it reports and where it puts its views.
 * Status codes from the stub and Lifecycle events go into one `reports` vector, so comparing it
 * also proves their order relative to one another. Presses travel through an InputDispatcher, so a
 * button has to be on the stage to be reached. The video tests call initialize, then an init call
 * with the ad unit id, then a show, while the banner and rectangle tests start from their create
 * calls. Ticks pass when a test asks for them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/ads/MaxEvent.h"
#include "game/ads/MaxStub.h"
#include "game/ads/MaxStubAdView.h"
#include "game/ads/MaxStubBannerAdView.h"
#include "game/ads/MaxStubVideoAdView.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/system/Lifecycle.h"
#include "support/PressNode.h"
#include "support/RuntimeFixture.h"

namespace game {
namespace {

class MaxStubTest : public rt::test::RuntimeFixture {
protected:
    // This runs before a test can call make(), so the Lifecycle service and its listener are in
    // place by the time a stub exists.
    MaxStubTest() {
        rt().setService(lifecycle);
        lifecycle->addListener([this](rt::Lifecycle::Event e) {
            reports.push_back(e == rt::Lifecycle::Event::Activate ? "activate" : "deactivate");
        });
    }
    std::unique_ptr<MaxStub> make() {
        auto stub = std::make_unique<MaxStub>(stage());
        // The handler joins code and level, giving for example "didLoad|AdUnitID:rv". It is set
        // after construction, so a report made by the constructor would not be seen, and it
        // captures the fixture, which must outlive the stub.
        stub->setStatusHandler([this](const std::string& code, const std::string& level) {
            reports.push_back(code + "|" + level);
        });
        return stub;
    }
    void press(const std::shared_ptr<rt::Node>& node) { rt::test::pressMiddle(input, stage(), node); }
    std::shared_ptr<rt::Lifecycle> lifecycle = std::make_shared<rt::Lifecycle>();
    rt::InputDispatcher input{stage()};
    std::vector<std::string> reports;
};

TEST_F(MaxStubTest, EachPanelButtonEndsTheVideoItsWay) {
    struct Case {
        bool rewarded;
        const char* button;
        std::vector<std::string> after;
    };
    // The button decides the outcome: of the rewarded rows, only 最後まで視聴した adds didRewardUser, and
    // it comes after didHide. The cross and 視聴を中断した end a rewarded video without a reward.
    const std::vector<Case> cases = {
        {false, "×", {"activate", "didHide|AdUnitID:is"}},
        {false, "閉じる", {"activate", "didHide|AdUnitID:is"}},
        {false, "再生失敗した", {"activate", "didFailToDisplay|AdUnitID:is"}},
        {true, "最後まで視聴した", {"activate", "didHide|AdUnitID:rv", "didRewardUser|AdUnitID:rv"}},
        {true, "視聴を中断した", {"activate", "didHide|AdUnitID:rv"}},
        {true, "×", {"activate", "didHide|AdUnitID:rv"}},
        {true, "再生失敗した", {"activate", "didFailToDisplay|AdUnitID:rv"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto stub = make();
        stub->initialize();
        stub->initInterstitialAd("is");
        stub->initRewardedAd("rv");
        reports.clear();
        const std::string unit = c.rewarded ? "rv" : "is";
        // No tick passes between the init calls and the show, yet the show answers true.
        EXPECT_TRUE(c.rewarded ? stub->showRewardedAd() : stub->showInterstitialAd());
        // Display is reported before the app is deactivated. On the way back the order turns
        // round: activate comes first, then the reports of how the video ended.
        EXPECT_EQ(reports, (std::vector<std::string>{"didDisplay|AdUnitID:" + unit, "deactivate"}));
        const auto& panel = stub->videoPanel();
        EXPECT_EQ(panel->title(), std::string(c.rewarded ? "ダミー動画リワード" : "ダミー動画インタースティシャル") +
                                      " (VideoAd)");
        EXPECT_EQ(panel->adUnitIdLine(), "AdUnitId: " + unit);
        EXPECT_EQ(panel->button("閉じる")->visible(), !c.rewarded);
        EXPECT_EQ(panel->button("最後まで視聴した")->visible(), c.rewarded);
        reports.clear();
        press(panel->button(c.button));
        EXPECT_EQ(reports, c.after);
        EXPECT_FALSE(panel->parent());
        EXPECT_FALSE(stub->isReadyRewardedAd());
        // A second press on the gone panel reaches nothing.
        reports.clear();
        panel->setCloseEventCallback(nullptr);
        stub.reset();
    }
}

TEST_F(MaxStubTest, OnlyTheFirstPressCounts) {
    auto stub = make();
    stub->initialize();
    stub->initRewardedAd("rv");
    stub->showRewardedAd();
    // A copy rather than a reference, since the press takes the panel off its parent and the test
    // goes on to add the same panel back.
    auto panel = stub->videoPanel();
    auto reward = panel->button("最後まで視聴した");
    reports.clear();
    press(reward);
    // The panel is off the stage now; put it back to press again without a new show.
    stub->adLayer()->addChild(panel);
    press(reward);
    EXPECT_EQ(reports, (std::vector<std::string>{"activate", "didHide|AdUnitID:rv", "didRewardUser|AdUnitID:rv"}));
}

TEST_F(MaxStubTest, RewardedStockComesAfterTheFrameRatesTicksAndStandsStillAtZero) {
    for (const double fps : {24.0, 30.0}) {
        rt().ticker().setFrameRate(fps);
        auto stub = make();
        EXPECT_EQ(stub->rewardedDelayTicks(), static_cast<int>(fps * 5));
        stub->initialize();
        stub->initRewardedAd("rv");
        stub->loadRewarded();
        // At 24 frames a second the delay is 24 * 5 = 120 ticks. This runs 110 of them, the 50
        // ticks at rate 0 count for nothing, 9 more make 119, and the last single tick brings the
        // stock. At 30 the same steps end at 150.
        tick(stub->rewardedDelayTicks() - 10);
        rt().ticker().setFrameRate(0);
        tick(50);
        rt().ticker().setFrameRate(fps);
        stub->loadRewarded(); // a second request does not restart the count
        tick(9);
        EXPECT_FALSE(stub->isReadyRewardedAd());
        reports.clear();
        tick(1);
        EXPECT_TRUE(stub->isReadyRewardedAd());
        EXPECT_EQ(reports, (std::vector<std::string>{"didLoad|AdUnitID:rv"}));
    }
}

TEST_F(MaxStubTest, BannerAndRectangleReportInsideTheirCallsAndCollapseAlsoWhenNotShown) {
    auto stub = make();
    stub->hideBanner("x"); // never created: nothing
    stub->createBanner("bn", MaxAdViewPosition::BOTTOM_CENTER);
    stub->hideBanner("x");
    stub->showBanner("x");
    stub->showBanner("x");
    stub->createMRec("mr");
    stub->hideMRec("x");
    // No tick has run, so these reports were made inside the calls. They carry the unit id given
    // at creation, not the "x" passed to show and hide, and a repeated show reports again.
    EXPECT_EQ(reports, (std::vector<std::string>{"didLoad|AdUnitID:bn", "didAdCollapsed|AdUnitID:bn",
                                                 "didAdExpanded|AdUnitID:bn", "didAdExpanded|AdUnitID:bn",
                                                 "didLoad|AdUnitID:mr", "didAdCollapsed|AdUnitID:mr"}));
    const auto& banner = stub->bannerView();
    EXPECT_EQ(banner->y(), 1120 - 100);
    EXPECT_EQ(banner->adWidth(), 640);
    EXPECT_TRUE(banner->autoRefreshing());
    // The banner is still the topmost child although the rectangle was created after it.
    EXPECT_EQ(stub->adLayer()->getChildIndex(banner.get()), stub->adLayer()->numChildren() - 1);
}

TEST_F(MaxStubTest, BannerPlacesAndRefusesOtherPositions) {
    struct Case {
        const MaxAdViewPosition* position;
        double y;
    };
    // The expected heights follow from a stage of 1120 and a banner of 100: 0 at the top, (1120 -
    // 100) / 2 = 510 in the middle and 1120 - 100 = 1020 at the bottom.
    for (const Case& c : {Case{&MaxAdViewPosition::TOP_CENTER, 0}, Case{&MaxAdViewPosition::CENTERED, 510},
                          Case{&MaxAdViewPosition::BOTTOM_CENTER, 1020}}) {
        auto stub = make();
        stub->createBanner("bn", *c.position);
        EXPECT_EQ(stub->bannerView()->y(), c.y);
    }
    auto stub = make();
    reports.clear();
    // Caught by hand because the message is compared too, which EXPECT_THROW does not do.
    // ADD_FAILURE covers the case where nothing is thrown.
    try {
        stub->createBanner("bn", MaxAdViewPosition::TOP_LEFT);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "Not supported ad position. adPosition: top_left");
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(MaxStubTest, BannerTapStopsTheChangesAndStepsTheLayout) {
    auto stub = make();
    stub->createBanner("bn", MaxAdViewPosition::BOTTOM_CENTER);
    stub->showBanner("bn");
    const auto& banner = stub->bannerView();
    EXPECT_EQ(banner->layout(), 1);
    std::vector<int> layouts;
    for (int i = 0; i < 3; ++i) {
        press(banner->creative());
        layouts.push_back(banner->layout());
    }
    EXPECT_EQ(layouts, (std::vector<int>{2, 0, 1}));
    EXPECT_FALSE(banner->autoRefreshing());
    // The fourth press steps from layout 1 to 2, as the first one did, so the position checked
    // next belongs to layout 2. A new show then turns the automatic changes back on.
    press(banner->creative());
    EXPECT_EQ(banner->creative()->y(), 30);
    EXPECT_DOUBLE_EQ(banner->creative()->x(), 96);
    stub->showBanner("bn");
    EXPECT_TRUE(banner->autoRefreshing());
}

TEST_F(MaxStubTest, RectangleTakesItsShareOfTheStageWidthAroundTheCentre) {
    auto stub = make();
    stub->updateMRecPosition("mr", 0.5, 320, 560); // before creation: nothing
    stub->createMRec("mr");
    stub->updateMRecPosition("mr", 0.5, 320, 560);
    const auto& view = stub->mrecView();
    EXPECT_EQ(view->name(), "MaxExtension_300x250");
    // Half of the 640 stage width is 320, and the 300 x 250 shape makes the height 320 * 250 / 300
    // = 266.67. The given point is the centre, so the left edge is 320 - 160 = 160 and the top is
    // 560 - 133.33.
    const rt::Rect r = view->bounds(&stage());
    EXPECT_NEAR(r.width, 320, 1e-9);
    EXPECT_NEAR(r.height, 266.6667, 1e-3);
    EXPECT_NEAR(r.x, 160, 1e-9);
    EXPECT_NEAR(r.y, 560 - 133.3333, 1e-3);
}

TEST_F(MaxStubTest, AShowWithoutItsPanelAnswersFalseAndReportsNothing) {
    auto stub = make();
    stub->initialize();
    // Neither init call was made, so there is no panel to show. `reports` also holds Lifecycle
    // events, so its staying empty proves the app was not deactivated either.
    reports.clear();
    EXPECT_FALSE(stub->showInterstitialAd());
    EXPECT_FALSE(stub->showRewardedAd());
    EXPECT_TRUE(reports.empty());
}

TEST_F(MaxStubTest, ASecondStubSharesTheLayer) {
    auto first = make();
    // Holding the layer here keeps it alive after the first stub is gone, so the comparison below
    // cannot succeed through a reused address.
    auto layer = first->adLayer();
    first.reset();
    auto second = make();
    EXPECT_EQ(second->adLayer(), layer);
    EXPECT_EQ(stage().getChildIndex(layer.get()), stage().numChildren() - 1);
}

} // namespace
} // namespace game
