// The business cut-ins: each opens, asks the header for its sky once, reports its end only after
// the pop has finished opening (so the close is taken), and closes; the thanks-day mark by the
// day's last digit; the day numbers centred with their suffix by their measured widths.
#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/story/MainCutInPop.h"
#include "tests/game/hud/HudFixture.h"

namespace game::test {
namespace {

// Steps a real cut-in pop by hand, the way its scene would, and reads what comes out: the end
// report, the sky request in pro().headerAnimFlg and the visible parts. tick() advances the clips
// and play_loop() turns what they have passed into reports, so a test can run the first without
// the second to freeze the scene. The day must be set before popOpen(), which fills in the day
// numbers and marks. skyRequests gathers the requests in order until a test clears it.
class CutInTest : public HudFixture {
protected:
    CutInTest() {
        pop = rt::make<MainCutInPop>();
        stage().addChild(pop);
    }

    std::shared_ptr<rt::Clip> clip(std::initializer_list<const char*> path) { return part(pop, path); }
    // The day goes through the stored save: loadStatData() must follow the write, as it brings the
    // stored value into the data the pop reads.
    void setDay(std::int32_t day) {
        root->so->set("dayCount", day);
        save().loadStatData();
    }
    // Ticks and steps the pop as the scene's cut-in states do until it reports its end; the
    // ticks taken, or -1.
    int untilTheEnd(int limit = 400) {
        for (int i = 1; i <= limit; ++i) {
            tick();
            pop->play_loop();
            // Taking the flag back to 0 plays the header's part; left standing, one request would
            // be recorded again on the following steps. It is read before the end report, so a
            // request and an end that come in the same step are both kept.
            if (pro().headerAnimFlg != 0) skyRequests.push_back(std::exchange(pro().headerAnimFlg, 0));
            if (pop->notifyParentAnimEnd() > 0) return i;
        }
        return -1;
    }

    std::shared_ptr<MainCutInPop> pop;
    std::vector<std::int32_t> skyRequests;
};

TEST_F(CutInTest, EachCutInAsksForItsSkyOnceAndEndsAfterThePopHasOpenedSoTheCloseIsTaken) {
    struct Case {
        const char* type;
        const char* clip;
        std::vector<std::int32_t> sky;
    };
    for (const Case& c : {Case{"OPEN_CUT_IN", "mc_cutIn_Open", {1}}, Case{"CLOSE_CUT_IN", "mc_cutIn_Close", {}},
                          Case{"DAY_CUT_IN", "mc_cutIn_Day", {2}}}) {
        SCOPED_TRACE(c.type);
        skyRequests.clear();
        ads->clearCalls();
        pop->popOpen(c.type);
        EXPECT_TRUE(pop->isDisp());
        EXPECT_EQ(pop->type, c.type);
        EXPECT_EQ(clip({"mc_dialog"})->frameLabel(), c.type);
        for (const char* other : {"mc_cutIn_Open", "mc_cutIn_Close", "mc_cutIn_Day"})
            EXPECT_EQ(clip({"mc_dialog", other})->visible(), std::string(other) == c.clip) << other;
        EXPECT_EQ(clip({"mc_dialog", c.clip})->frame(), 2);

        const int ticks = untilTheEnd();
        ASSERT_GT(ticks, 0);
        EXPECT_GE(pop->frame(), MainCutInPop::OPEN_END_FRAME);
        EXPECT_FALSE(pop->isPlaying()) << "opened and resting";
        EXPECT_EQ(ads->countOf("showFooter"), 1) << "the banner comes back when the pop has opened";
        EXPECT_EQ(skyRequests, c.sky);

        pop->popClose();
        pop->setNotifyParentAnimEnd(0);
        EXPECT_TRUE(pop->isPlaying()) << "the close is taken";
        int closing = 0;
        while (pop->isDisp() && closing < 60) {
            tick();
            pop->play_loop();
            pop->setNotifyParentAnimEnd(0);
            ++closing;
        }
        EXPECT_FALSE(pop->isDisp());
        // popClose() starts from POP_CLOSE and each tick moves the pop one frame, so the steps
        // counted equal the distance to the last frame.
        EXPECT_EQ(closing, MainCutInPop::CLOSE_END_FRAME - pop->frameOfLabel("POP_CLOSE"));
        EXPECT_FALSE(pop->visible());
    }
}

TEST_F(CutInTest, AnEndOrASkyPassedWhileTheSceneWasFrozenStillCounts) {
    for (const char* type : {"OPEN_CUT_IN", "DAY_CUT_IN"}) {
        SCOPED_TRACE(type);
        skyRequests.clear();
        pop->popOpen(type);
        tick(200); // a menu held the screen: the cut-in went on, the scene did not step it
        // A single step has to deliver both the sky request and the end, though their frames went
        // by unseen during the 200 ticks.
        EXPECT_EQ(untilTheEnd(1), 1);
        EXPECT_EQ(skyRequests.size(), 1u);
        pop->play_loop();
        EXPECT_EQ(pro().headerAnimFlg, 0) << "the sky is asked for once per play";
        pop->popClose();
        pop->setNotifyParentAnimEnd(0);
        tick(40);
    }
}

TEST_F(CutInTest, TheThanksMarkFollowsTheLastDigitOfTheDay) {
    struct Case {
        std::int32_t day;
        bool mark;
    };
    // The last digit decides, and 6 and 9 bring the mark: 96 ends in 6 and has it, 60 ends in 0
    // and has not.
    for (const Case& c : {Case{6, true}, Case{9, true}, Case{16, true}, Case{19, true}, Case{60, false},
                          Case{10, false}, Case{7, false}, Case{96, true}}) {
        SCOPED_TRACE(c.day);
        setDay(c.day);
        for (const char* type : {"OPEN_CUT_IN", "DAY_CUT_IN", "CLOSE_CUT_IN"}) {
            pop->popOpen(type);
            EXPECT_EQ(clip({"mc_dialog", "mc_cutIn_Open", "mc_kansyaDay"})->visible(), c.mark) << type;
            EXPECT_EQ(clip({"mc_dialog", "mc_cutIn_Day", "mc_kansyaDay"})->visible(), c.mark) << type;
        }
    }
}

TEST_F(CutInTest, TheDayNumbersAreCentredWithTheirSuffixByTheirMeasuredWidths) {
    struct Case {
        std::int32_t day;
        const char* old;
        const char* next;
    };
    // The last: a damaged save's day, one below which no day can be counted.
    for (const Case& c : {Case{7, "6", "7"}, Case{10, "9", "10"}, Case{101, "100", "101"},
                          Case{INT32_MIN, "-2147483649", "-2147483648"}}) {
        SCOPED_TRACE(c.day);
        setDay(c.day);
        pop->popOpen("DAY_CUT_IN");
        for (const auto& [block, shown] : {std::pair{"mc_oldDay", c.old}, std::pair{"mc_nextDay", c.next}}) {
            const auto digits = part<rt::TextField>(pop, {"mc_dialog", "mc_cutIn_Day", block, "day_num"});
            const auto suffix = part<rt::TextField>(pop, {"mc_dialog", "mc_cutIn_Day", block, "text_day_Count"});
            ASSERT_TRUE(digits && suffix);
            // The old day is the day less one, which needs more than 32 bits at the edge:
            // INT32_MIN gives -2147483649, too low for a 32-bit number.
            EXPECT_EQ(digits->text(), shown) << block;
            EXPECT_EQ(suffix->text(), "日目");
            const double width = digits->boxWidth();
            EXPECT_DOUBLE_EQ(width, digits->textWidth() + 4) << "sized to its text";
            // Half the joint width is cut to a whole number. Widths of 30 and 45 give 75 / 2 =
            // 37.5, cut to 37: the digits start at -37, the suffix starts at -37 + 30 = -7 and
            // ends at 38.
            const double half = static_cast<std::int32_t>((width + suffix->boxWidth()) / 2);
            EXPECT_DOUBLE_EQ(digits->x(), -half) << block;
            EXPECT_DOUBLE_EQ(suffix->x(), -half + width) << block;
            // Left edge plus right edge is zero for a perfectly centred block; in the same example
            // -37 + 38 gives 1, the shift that comes from dropping the half.
            EXPECT_LE(std::abs(digits->x() + suffix->x() + suffix->boxWidth()), 1.0) << "centred on the origin";
        }
        EXPECT_EQ(clip({"mc_dialog", "mc_cutIn_Day", "mc_saveIcon"})->frame(), 2);
        EXPECT_TRUE(clip({"mc_dialog", "mc_cutIn_Day", "mc_saveIcon"})->isPlaying());
    }
}

TEST_F(CutInTest, ASecondOpenWhileShownRestartsTheCutInAndAnUnknownOneEndsAtOnce) {
    pop->popOpen("OPEN_CUT_IN");
    tick(5);
    pop->popOpen("CLOSE_CUT_IN");
    EXPECT_EQ(pop->type, "CLOSE_CUT_IN");
    EXPECT_EQ(clip({"mc_dialog", "mc_cutIn_Close"})->frame(), 2);
    EXPECT_FALSE(clip({"mc_dialog", "mc_cutIn_Open"})->visible());
    // Frame 2 plus the five ticks: the second popOpen() changed the cut-in without sending the pop
    // back to its start.
    EXPECT_EQ(pop->frame(), 7) << "the pop's own opening goes on";

    pop->popOpen("NOON_CUT_IN");
    EXPECT_EQ(pop->notifyParentAnimEnd(), 1) << "so the owner closes it";
    EXPECT_TRUE(logged("no cut-in \"NOON_CUT_IN\""));
}

} // namespace
} // namespace game::test
