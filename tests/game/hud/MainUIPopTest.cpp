// The business overlay: hearts from recorded taps to the counter on the page looked at, the
// bells toward calling floors with the one-time floor tutorial, and the time-up clips.
#include <cmath>

#include "HudFixture.h"
#include "game/hud/HeartAnimMC.h"
#include "game/hud/MainUIPop.h"

namespace game::test {
namespace {

// Plays the scene's part around a real business overlay: a test writes taps, calling floors and
// the floor looked at, steps the overlay with play_loop() and reads back its counter, its visible
// parts and its notifyParent fields. Hearts fly by play_loop() alone, while button presses also
// need tick() for their hand-over. Inputs must be written before the step that is to see them.
// Each test starts with the overlay open on floor 1.
class MainUIPopTest : public HudFixture {
protected:
    MainUIPopTest() {
        ui = std::make_shared<MainUIPop>();
        stage().addChild(ui);
        ui->popOpen();
        ui->ActiveFloor = 1;
    }
    // Runs before the members and the base fixture go, so the overlay leaves the stage while the
    // stage still exists.
    ~MainUIPopTest() override { ui->removeFromParent(); }

    // A tap recorded on floor `f` at (x, y) of that floor's page.
    void recordTap(double x, double y, std::int32_t f) {
        // Taps are numbered from 1: the count goes up first and is then the index of the new
        // entry, so this helper leaves entry 0 unused.
        pro().tapGuestCnt += 1;
        pro().tapGuestPos[pro().tapGuestCnt] = {x, y, f};
    }
    // Looks at floor f, as the scene writes it every frame.
    void lookAt(std::int32_t f) {
        ui->ActiveFloor = f;
        // The page stack moves up one page for each floor past the first: floor 3 gives -2 pages,
        // and floor 0 gives one page the other way.
        ui->mainPop_Y = -MainUIPop::PAGE_HEIGHT * (f - 1);
    }
    // The condition is tested before each step, so one already met costs no step, and once more
    // after the last. No tick runs here.
    bool stepUntil(const std::function<bool()>& done, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            ui->play_loop();
        }
        return done();
    }
    void calls(std::initializer_list<std::int32_t> floors) {
        pro().callFloor.fill(0);
        for (const std::int32_t f : floors) pro().callFloor[static_cast<std::size_t>(f)] = 1;
    }
    // Presses a shown button; the press counts on the overlay's next frame.
    void pressButton(const std::shared_ptr<rt::Clip>& button) {
        tick(4); // past the buttons' repeat guard
        press(button);
        handOver();
    }
    std::string counterText() const { return textOf(ui->tapCounter(), {"mc_timerText"}); }

    std::shared_ptr<MainUIPop> ui;
};

TEST_F(MainUIPopTest, AHeartFliesToTheCounterOnThePageLookedAtAndTheCounterCountsArrivals) {
    lookAt(3);
    recordTap(100, 700, 3);
    ui->play_loop();
    const auto heart = ui->heart(1);
    EXPECT_EQ(heart->animSet, 1);
    EXPECT_EQ(ui->setDataTapGest(), 1);
    EXPECT_EQ(ui->cunter(), 0) << "the counter lags behind the taps while the heart flies";
    // The target is given in the hearts' own moving space: two pages are added because the heart
    // area itself sits two pages up on floor 3, and the two cancel out on the screen.
    EXPECT_DOUBLE_EQ(ui->targetY(), ui->tapCounter()->y() + 2 * MainUIPop::PAGE_HEIGHT);
    EXPECT_DOUBLE_EQ(ui->heartArea()->y(), -2 * MainUIPop::PAGE_HEIGHT) << "hearts move with the stack";
    int frames = 0;
    double lastDistance = 1e9;
    ASSERT_TRUE(stepUntil([&] {
        if (heart->animStat == 1) {
            // Checked before each step while the heart flies: it must come strictly nearer each
            // time, and the starting 1e9 lets the first distance pass.
            const double d = std::hypot(heart->x() - ui->targetX(), heart->y() - ui->targetY());
            EXPECT_LT(d, lastDistance) << "frame " << frames;
            lastDistance = d;
        }
        ++frames;
        return ui->cunter() == 1;
    }));
    EXPECT_EQ(counterText(), "1");
    EXPECT_FALSE(heart->visible());
    EXPECT_EQ(heart->animSet, 0) << "the slot is free again";
    EXPECT_EQ(ui->tapCounter()->frame(), 2) << "the counter bumps";
}

TEST_F(MainUIPopTest, AHeartFollowsTheTargetWhenThePlayerScrollsAway) {
    lookAt(3);
    recordTap(500, 900, 3);
    for (int i = 0; i < 5; ++i) ui->play_loop();
    // Going from floor 3 to floor 1 moves the target by two pages in mid-flight, so the heart has
    // to aim anew to arrive.
    lookAt(1);
    ASSERT_TRUE(stepUntil([&] { return ui->cunter() == 1; }, 600));
}

TEST_F(MainUIPopTest, TapsOfOneFrameStartTogetherTheNewestInTheLowestSlotAndANearOneArrivesAtOnce) {
    recordTap(20, 900, 1);
    recordTap(ui->targetX() + 10, ui->targetY(), 1); // within reach of the counter
    ui->play_loop();
    // The first tap sits in heart 2 and the later one in heart 1, as the start at x = 20 shows.
    EXPECT_DOUBLE_EQ(ui->heart(2)->startX, 20);
    EXPECT_EQ(ui->cunter(), 1) << "the near heart arrived in its first frame";
    EXPECT_EQ(ui->heart(1)->animSet, 0);
    EXPECT_EQ(ui->heart(2)->animSet, 1);
}

TEST_F(MainUIPopTest, TapsBeyondTheEightyFourHeartsWaitForAFreeSlotAndEveryTapIsCounted) {
    for (int i = 0; i < MainUIPop::heart_MAX + 3; ++i) recordTap(20, 1100, 2);
    lookAt(1);
    ui->play_loop();
    // Counts the taps taken over by hearts so far: 84 of the 87. The other three need slots freed
    // by arrivals.
    EXPECT_EQ(ui->setDataTapGest(), MainUIPop::heart_MAX);
    ASSERT_TRUE(stepUntil([&] { return ui->cunter() == MainUIPop::heart_MAX + 3; }, 2000));
    EXPECT_EQ(ui->setDataTapGest(), MainUIPop::heart_MAX + 3);
}

TEST_F(MainUIPopTest, OpeningAgainWithoutClosingResetsNothing) {
    recordTap(ui->targetX(), ui->targetY(), 1);
    ui->play_loop();
    ASSERT_EQ(ui->cunter(), 1);
    ui->popOpen();
    EXPECT_EQ(ui->cunter(), 1);
    EXPECT_EQ(counterText(), "1");
    ui->popClose();
    EXPECT_EQ(pro().tapGuestPos[1].FLOOR, 0) << "closing clears the recorded taps";
    ui->popOpen();
    EXPECT_EQ(ui->cunter(), 0);
}

struct BellCase {
    const char* name;
    std::int32_t looked;
    std::vector<std::int32_t> calling;
    std::int32_t topReport;    // 0: the top bell is hidden
    std::int32_t bottomReport; // 0: the bottom bell is hidden
};

class BellChoice : public MainUIPopTest, public ::testing::WithParamInterface<BellCase> {};

TEST_P(BellChoice, EachBellLeadsToTheNearestCallingFloorInItsDirection) {
    const auto c = GetParam();
    save().setFloorTutorial(0);
    // Each bell gets a pass of its own with the floors set anew, as one press is tried per pass;
    // the visibility of both is checked in either.
    for (const bool top : {true, false}) {
        lookAt(c.looked);
        pro().callFloor.fill(0);
        for (const std::int32_t f : c.calling) pro().callFloor[static_cast<std::size_t>(f)] = 1;
        ui->play_loop();
        // Up means lower floor numbers: looking at 4 with 2 and 3 calling, the top bell leads to 3
        // and there is no bottom bell.
        EXPECT_EQ(ui->bonusTop()->visible(), c.topReport != 0);
        EXPECT_EQ(ui->bonusBottom()->visible(), c.bottomReport != 0);
        const std::int32_t expected = top ? c.topReport : c.bottomReport;
        if (expected == 0) continue;
        pressButton(top ? ui->bonusTop() : ui->bonusBottom());
        ui->play_loop();
        EXPECT_EQ(ui->notifyParentBours, expected) << (top ? "top" : "bottom");
        ui->notifyParentBours = 0;
    }
    EXPECT_FALSE(ui->floorTutorial->visible()) << "no tutorial once it was done";
}

INSTANTIATE_TEST_SUITE_P(, BellChoice,
                         ::testing::Values(BellCase{"BothWays", 2, {1, 4}, 1, 4}, BellCase{"DownOnly", 1, {3}, 0, 3},
                                           BellCase{"NearestUp", 4, {2, 3}, 3, 0}, BellCase{"NearestDown", 1, {3, 4}, 0, 3},
                                           BellCase{"OwnFloorRingsNoBell", 2, {2}, 0, 0},
                                           BellCase{"NoFloorLookedAt", 0, {1, 2}, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainUIPopTest, ABellRingsOnceWhenItAppears) {
    lookAt(1);
    calls({2});
    const int before = plays("SE_BELL");
    for (int i = 0; i < 5; ++i) ui->play_loop();
    EXPECT_EQ(plays("SE_BELL"), before + 1);
    calls({});
    // One step with no floor calling is needed to hide the bell; without it the bell would stay
    // shown and not ring again.
    ui->play_loop();
    calls({2});
    ui->play_loop();
    EXPECT_EQ(plays("SE_BELL"), before + 2) << "hidden and shown again";
}

TEST_F(MainUIPopTest, TheFloorTutorialPointsAtTheBellAndEndsForGoodAtTheFirstBellPress) {
    save().setFloorTutorial(1);
    lookAt(2);
    calls({1});
    ui->play_loop();
    ASSERT_TRUE(ui->floorTutorial->visible());
    EXPECT_TRUE(ui->tutoTop()->visible());
    EXPECT_FALSE(ui->tutoBottom()->visible());
    // The last child is drawn on top, so the tutorial does not cover the bell it points at.
    EXPECT_EQ(ui->getChildIndex(ui->bonusTop().get()), ui->numChildren() - 1) << "the bell above the tutorial";
    calls({1, 4});
    ui->play_loop();
    EXPECT_FALSE(ui->tutoTop()->visible()) << "with both bells the bottom pointer shows";
    EXPECT_TRUE(ui->tutoBottom()->visible());

    // The press is taken in a frame in which no calling floor is left: it reports nothing, and
    // the tutorial still ends.
    pressButton(ui->bonusBottom());
    calls({});
    ui->play_loop();
    EXPECT_EQ(ui->notifyParentBours, 0);
    EXPECT_FALSE(ui->floorTutorial->visible());
    EXPECT_EQ(save().floorTutorial(), 0);
    calls({1});
    ui->play_loop();
    EXPECT_FALSE(ui->floorTutorial->visible()) << "gone for good";
}

TEST_F(MainUIPopTest, SpeedAndFloorOneButtonsReportAndTheFloorOneButtonHidesOnFloorOne) {
    pressButton(ui->tapCounter()); // not a button: nothing
    lookAt(3);
    ui->jumpButtonActive();
    ASSERT_TRUE(ui->shopCloseIcon()->visible());
    pressButton(ui->shopCloseIcon());
    ui->play_loop();
    EXPECT_EQ(ui->notifyParentFloorClose, 1);
    EXPECT_EQ(ui->notifyParentSpeed, 0);
    lookAt(1);
    ui->jumpButtonActive();
    EXPECT_FALSE(ui->shopCloseIcon()->visible());
}

struct TimeUpCase {
    const char* name;
    bool timeRanOut;
    bool storyFollows;
    bool timeUpShown;
    std::int32_t balloon; // the balloon's frame when the time-up clip shows
    bool soldOutShown;
    int bells;
};

class TimeUpClips : public MainUIPopTest, public ::testing::WithParamInterface<TimeUpCase> {};

TEST_P(TimeUpClips, ShowOnceWithTheBalloonOfWhatFollows) {
    const auto c = GetParam();
    const int before = plays("SE_BELL");
    for (int frame = 0; frame < 60; ++frame) {
        // The arguments come in the other order than the case's fields: the story first, then the
        // time. Calling this on each of the 60 frames shows that repeats neither restart the clips
        // nor ring again.
        ui->timeUpAnimPlay(c.storyFollows, c.timeRanOut);
        tick();
    }
    EXPECT_EQ(ui->timeUpAnim()->visible(), c.timeUpShown);
    if (c.timeUpShown) {
        EXPECT_EQ(ui->timeUpAnim()->child<rt::Clip>("mc_nekoFukidasi")->frame(), c.balloon);
    }
    EXPECT_EQ(ui->soldOutAnim()->visible(), c.soldOutShown);
    if (c.soldOutShown) {
        EXPECT_EQ(ui->soldOutAnim()->frameLabel(), "ANIM_END") << "it rests there";
    }
    EXPECT_EQ(plays("SE_BELL") - before, c.bells);
    ui->timeUpAnimStop();
    EXPECT_FALSE(ui->timeUpAnim()->visible());
    EXPECT_EQ(ui->soldOutAnim()->visible(), c.soldOutShown) << "the sold-out clip stays until the next opening";
}

// The time-up clip shows when time ran out or a story follows, the sold-out clip when time did not
// run out, and each clip shown rings one bell. So sold out with a story shows both and rings
// twice. The balloon stands on frame 1 when a story follows and on 2 when none does.
INSTANTIATE_TEST_SUITE_P(, TimeUpClips,
                         ::testing::Values(TimeUpCase{"TimeUpStoryFollows", true, true, true, 1, false, 1},
                                           TimeUpCase{"TimeUpNoStory", true, false, true, 2, false, 1},
                                           TimeUpCase{"SoldOutStoryFollows", false, true, true, 1, true, 2},
                                           TimeUpCase{"SoldOutNoStory", false, false, false, 0, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::test
