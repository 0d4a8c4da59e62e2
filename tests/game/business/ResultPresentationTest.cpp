// The day result's presentation: the bars, the step sequence of each kind of result, the
// count-ups, the cat's lines and the taps that complete them, the reward step while a video is
// out, and the first day's tutorial pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/business/MainResultPop.h"
#include "game/ranking/DayRankingList.h"
#include "game/util/TextWrite.h"
#include "runtime/display/TextField.h"
#include "tests/game/business/ResultPopFixture.h"

namespace game::test {
namespace {

using R = MainResultPop;

// Plays the result pop-up frame by frame and checks what the player sees in which order. The bar
// end points are tested first as a plain function; the other tests book a scripted day, advance
// the clips and the pop-up together, and record each change of step. Taps are sent only to buttons
// that can really be reached, and mostly once the writers have stopped, because a tap during
// typing completes the line instead of moving on. Sales, money and step numbers are then compared
// with the booked day.
TEST(ResultBars, EndPointsFollowTheRatioOfTodayAndYesterday) {
    struct Case {
        std::int64_t today, yesterday;
        R::Bars ends;
    };
    // The case 0 and 0 shows 190 as the end of an empty bar. Swapping the two days swaps the pair,
    // as 100 / 40 and 40 / 100 show. With 2000000000 against 1 the small bar still ends at 189, so
    // a day with sales never looks empty.
    for (const Case& c : {Case{100, 0, {190, -47}}, Case{100, 40, {90, -47}}, Case{100, 60, {78, -10}},
                          Case{40, 100, {-47, 90}}, Case{60, 100, {-10, 78}}, Case{0, 0, {190, 190}},
                          Case{50, 50, {78, 78}}, Case{2000000000, 1, {189, -47}}}) {
        const R::Bars got = R::barEnds(c.today, c.yesterday);
        EXPECT_EQ(got.yesterday, c.ends.yesterday) << c.today << " / " << c.yesterday;
        EXPECT_EQ(got.today, c.ends.today) << c.today << " / " << c.yesterday;
    }
}

class ResultPresentation : public ResultPopFixture {
protected:
    std::string line(int writer) {
        const char* frames[] = {"mc_toDaySales", "mc_StoreRanking", "mc_rankpop"};
        const char* texts[] = {"mc_graphpop", "mc_rankingTextFrame", "mc_rankTextFrame"};
        // The sales panel nests its text one level deeper than the other two.
        auto field = writer == 0 ? at({frames[0], texts[0], "mc_textFrame", "txt_body"}) : at({frames[writer], texts[writer], "txt_body"});
        return std::dynamic_pointer_cast<rt::TextField>(field)->text();
    }
    bool typing() {
        for (int w = 0; w < 3; ++w)
            if (pop->writer(w)->isTyping()) return true;
        return false;
    }
    // Walks up to the root, since a button that is visible and enabled itself cannot be reached
    // while a panel above it is hidden or off. A missing node counts as unusable.
    static bool usable(const std::shared_ptr<rt::Node>& n) {
        if (!n) return false;
        for (const rt::Node* p = n.get(); p; p = p->parent())
            if (!p->visible() || !p->inputEnabled()) return false;
        return true;
    }
    void record() {
        // Keeps changes only, so a step that lasts many frames appears once. A step entered and
        // left within one play_loop does not appear.
        if (states.empty() || states.back() != pop->resultStat()) states.push_back(pop->resultStat());
    }
    void frame() {
        tick();
        pop->play_loop();
        record();
    }
    bool framesUntil(const std::function<bool()>& done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    void book(std::int32_t sales, std::int32_t tap, std::int32_t r) {
        pro().revenue = sales;
        pro().tapGuestRevenue = tap;
        // 0.05 gives the margin 1, and the second value is the middle of r's hundredth. Both must
        // be in place before popOpen draws them.
        draws->values = {0.05, (r - 1 + 0.5) / 100.0};
        pop->popOpen();
        // Starts the record afresh with the step the opening leaves, dropping what an earlier case
        // recorded.
        states = {pop->resultStat()};
    }
    // Plays to the end, taking the offer (`watch`) or declining it, tapping each panel once
    // its lines are typed.
    void playThrough(bool watch) {
        // Each round ends in one tap; the guard stops a pop-up that never reaches its last step.
        for (int guard = 0; guard < 60 && pop->resultStat() != R::STAT_NEXT; ++guard) {
            std::shared_ptr<rt::Node> target;
            ASSERT_TRUE(framesUntil([&] {
                if (pop->resultStat() == R::STAT_NEXT) return true;
                // Waiting here makes every tap move the pop-up on, as none is spent on completing
                // a line.
                if (typing()) return false;
                const auto offer = at({"mc_toDaySales", "mc_graphpop", "mc_rewardUI",
                                       pro().revenueBonus == 5 ? "mc_rewardButton5" : "mc_rewardButton2"});
                const auto decline = at({"mc_toDaySales", "mc_graphpop", "mc_rewardUI", "mc_unRewardButton"});
                const auto ok = at({"mc_koukoku_dialog", "mc_OKButton"});
                // The first usable entry wins, so the confirmation's OK comes before the offer
                // behind it and the offer comes before the plain next buttons. Entries that do not
                // fit the choice are null and usable passes over them.
                for (const auto& t : {watch && usable(ok) ? ok : nullptr, watch && usable(offer) ? offer : nullptr,
                                      !watch && usable(decline) ? decline : nullptr,
                                      at({"mc_StoreRanking", "mc_tutoRankUP", "mc_tutoNextButton"}),
                                      at({"mc_rankpop", "mc_tutoRankUP", "mc_tutoNextButton"}),
                                      at({"mc_toDaySales", "mc_nextResultButton"}), at({"mc_StoreRanking", "mc_nextResultButton"}),
                                      at({"mc_rankpop", "mc_nextResultButton"})}) {
                    if (usable(t)) {
                        target = t;
                        return true;
                    }
                }
                return false;
            })) << "state " << pop->resultStat();
            // Stays null when the wait ended on the last step, where there is nothing left to tap.
            if (target) {
                tap(target);
                pop->play_loop();
                record();
            }
        }
        ASSERT_EQ(pop->resultStat(), R::STAT_NEXT);
        // The parent's flag is checked after one more frame on the last step.
        frame();
        EXPECT_EQ(pop->notifyParentNext, 1);
    }
    // With the draw's own 50 the double chance reaches 100: an offer of 2 for any r.
    void chanceOfTwoIs100() {
        save().BonusProbabilityReset();
        save().BonusProbabilityTwoPlus();
    }
    bool seen(std::int32_t state) const { return std::find(states.begin(), states.end(), state) != states.end(); }

    std::vector<std::int32_t> states;
};

TEST_F(ResultPresentation, EachKindOfResultRunsItsSteps) {
    struct Case {
        const char* name;
        std::int32_t twoStored; // 0: the double chance stays at 50, so r 51 draws nothing
        std::int32_t r;
        bool watch;
        std::vector<std::int32_t> expected;
    };
    // The steps common to all three kinds, from the fade to the ranking up to the end.
    const std::vector<std::int32_t> tail = {R::STAT_FADE_OUT,       R::STAT_FADE_DELAY, R::STAT_FADE_IN,
                                            R::STAT_RANKING,        R::STAT_RANKING_ANIMEND, R::STAT_RANKUP,
                                            R::STAT_RANKUP_END,     R::STAT_NEXT};
    auto with = [&tail](std::vector<std::int32_t> head) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const std::vector<std::int32_t> start = {R::STAT_BONUS, R::STAT_CALCULATION, R::STAT_BONUS_INTERVAL, R::STAT_GRAPH, R::STAT_REWARD};
    auto plus = [&start](std::vector<std::int32_t> more) {
        std::vector<std::int32_t> v = start;
        v.insert(v.end(), more.begin(), more.end());
        return v;
    };
    // A declined offer goes straight from the reward step to the fade. No offer and a watched
    // video both pass through REWARD_AFTER and REWARD_END.
    for (const Case& c : {Case{"no offer", 0, 51, false, with(plus({R::STAT_REWARD_AFTER, R::STAT_REWARD_END}))},
                          Case{"declined", 50, 100, false, with(plus({}))},
                          Case{"watched", 50, 100, true, with(plus({R::STAT_REWARD_AFTER, R::STAT_REWARD_END}))}}) {
        SCOPED_TRACE(c.name);
        // Closed and given time to hide, because the next booking needs a pop-up that is not
        // shown.
        pop->popClose();
        tick(30);
        save().BonusProbabilityReset();
        if (c.twoStored > 0) save().BonusProbabilityTwoPlus();
        // The replies are all alike, so one left over from a round that plays no video changes
        // nothing for the watched one.
        ads->rewardedReplies.push_back({"finished", 3});
        book(3000, 120, c.r);
        playThrough(c.watch);
        EXPECT_EQ(states, c.expected);
    }
}

TEST_F(ResultPresentation, TapBonusAndRewardCountUpsEndExactlyOnTheirTotals) {
    chanceOfTwoIs100();
    ads->rewardedReplies.push_back({"finished", 0});
    book(3000, 500, 100);
    ASSERT_EQ(pro().revenueBonus, 2);
    // The store already holds 3500 at this point; the display starts lower and counts the tap
    // bonus in.
    EXPECT_EQ(pop->salesShown(), 3000) << "the sales before the tap bonus";
    ASSERT_TRUE(framesUntil([this] { return pop->resultStat() == R::STAT_BONUS_INTERVAL; }));
    EXPECT_EQ(pop->salesShown(), 3500);
    ASSERT_TRUE(framesUntil([this] { return usable(at({"mc_toDaySales", "mc_graphpop", "mc_rewardUI", "mc_rewardButton2"})); }));
    // The bars use the total with the tap bonus, not the sales alone.
    EXPECT_EQ(pop->bars(), R::barEnds(3500, pro().yesterdayRevenue));
    tap(at({"mc_toDaySales", "mc_graphpop", "mc_rewardUI", "mc_rewardButton2"}));
    pop->play_loop();
    tap(at({"mc_koukoku_dialog", "mc_OKButton"}));
    pop->play_loop();
    ASSERT_EQ(pop->resultStat(), R::STAT_REWARD_AFTER);
    int ticks = 0;
    // Bounded, so a count-up that never ends fails on the tick check instead of hanging.
    while (pop->resultStat() != R::STAT_REWARD_END && ticks < 3000) {
        frame();
        ++ticks;
    }
    EXPECT_EQ(pop->salesShown(), 7000) << "the doubled total";
    // Each tick adds 1 / (2 × fps) of the bonus; the double sum lands just short after 48 ticks,
    // so the 49th shows the total.
    EXPECT_EQ(ticks, 2 * 24 + 1);
    // Moves the shown money away from the stored amount, so that equality after 12 frames, half a
    // second at 24, can only come from the pop-up's own update.
    tables().setMoney(-static_cast<std::int64_t>(tables().getNowMoney()));
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_EQ(tables().getNowMoney(), save().money()) << "the shown money follows half a second later";
}

TEST_F(ResultPresentation, ATapWhileTypingCompletesTheLinesAndTheNextOneMovesOn) {
    // The chance is the draw's own 50, so r = 100 gives no offer and the sales panel leads on by
    // its next button.
    save().BonusProbabilityReset();
    book(1000, 0, 100);
    // Typing must be over here, or this tap would be spent on the line and never reach the
    // ranking.
    ASSERT_TRUE(framesUntil([this] { return usable(at({"mc_toDaySales", "mc_nextResultButton"})) && !typing(); }));
    tap(at({"mc_toDaySales", "mc_nextResultButton"}));
    pop->play_loop();
    ASSERT_TRUE(framesUntil([this] { return pop->resultStat() == R::STAT_RANKING || pop->resultStat() == R::STAT_RANKING_ANIMEND; }));
    ASSERT_TRUE(typing());
    // Remembered so that the first tap can be shown to leave the step alone and the second to
    // raise it; the comparison relies on later steps having higher numbers.
    const std::int32_t step = pop->resultStat();
    tap(at({"mc_StoreRanking", "mc_nextResultButton"}));
    pop->play_loop();
    EXPECT_FALSE(typing());
    EXPECT_EQ(pop->resultStat(), step) << "the tap only finished the line";
    tap(at({"mc_StoreRanking", "mc_nextResultButton"}));
    pop->play_loop();
    EXPECT_GT(pop->resultStat(), step);
}

TEST_F(ResultPresentation, AnUnchangedRankAndStarSayWhereTheNextStarIs) {
    save().setRankingNum(150);
    // Saves the rank of 150, so the opening takes it as the rank before the day.
    save().dayDataSave();
    save().BonusProbabilityReset();
    book(0, 0, 100);
    ASSERT_EQ(pop->newRanking, 150) << "a day of nothing climbs nowhere";
    playThrough(false);
    // With no distance to climb the start sound is left out, while the end and celebration sounds
    // still play.
    EXPECT_FALSE(playedSound("SE_D_START"));
    EXPECT_TRUE(playedSound("SE_D_END"));
    EXPECT_TRUE(playedSound("SE_CELEBRATE"));
    const auto rank = std::find(states.begin(), states.end(), R::STAT_RANKUP);
    ASSERT_NE(rank, states.end());
    // The entry after it exists, since playThrough has already asserted the last step.
    EXPECT_EQ(*(rank + 1), R::STAT_RANKUP_END);
}

TEST_F(ResultPresentation, TheFirstDayLeadsThroughBothTutorialPanels) {
    save().setMainTutorialFlg(1);
    // Starts outside the ranking, so the first day has to climb into it.
    save().setRankingNum(1030);
    save().dayDataSave();
    // r = 1 would hit any chance above zero, so the missing offer comes from the tutorial day and
    // not from the draw.
    book(200, 0, 1);
    EXPECT_EQ(pro().revenueBonus, 0) << "no offer on the first day";
    EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(at({"mc_StoreRanking", "mc_StarFrame", "text_Ranking"}))->text(), "ランク外");
    int tutorialFlags = 0;
    std::string lastLine;
    for (int guard = 0; guard < 2000 && pop->resultStat() != R::STAT_NEXT; ++guard) {
        frame();
        if (pop->notifyParentTutorial) {
            ++tutorialFlags;
            EXPECT_EQ(pop->tutorialPage(), 4);
            // Cleared by the test as the parent would do, so the counter tells raises apart from a
            // flag that merely stays up.
            pop->notifyParentTutorial = 0;
        }
        // Lines are left to finish, which also lets the last one be read whole below.
        if (typing()) continue;
        for (const auto& t : {at({"mc_StoreRanking", "mc_tutoRankUP", "mc_tutoNextButton"}),
                              at({"mc_rankpop", "mc_tutoRankUP", "mc_tutoNextButton"}), at({"mc_toDaySales", "mc_nextResultButton"}),
                              at({"mc_rankpop", "mc_nextResultButton"})}) {
            if (!usable(t)) continue;
            EXPECT_FALSE(usable(at({"mc_StoreRanking", "mc_nextResultButton"}))) << "the ranking is led by its panel";
            // Read before the tap, because the tap moves the pop-up on.
            if (t == at({"mc_rankpop", "mc_nextResultButton"})) lastLine = line(2);
            tap(t);
            pop->play_loop();
            // One tap a frame; the remaining buttons are looked up again after the pop-up has
            // stepped.
            break;
        }
    }
    ASSERT_EQ(pop->resultStat(), R::STAT_NEXT);
    EXPECT_EQ(tutorialFlags, 1);
    EXPECT_EQ(lastLine, "以上だにゃん！\r画面タップで店に戻るにゃ～！") << "the field breaks lines with a return";
    EXPECT_LE(pop->newRanking, 1000);
    // The list must end where the booking put the player, not only look finished.
    EXPECT_EQ(pop->rankingList()->playerRow()->rankingNo(), pop->newRanking);
}

TEST_F(ResultPresentation, WhileAVideoIsOutTheOfferStaysOffAndALateAnswerPaysOnce) {
    chanceOfTwoIs100();
    book(800, 0, 100);
    ASSERT_TRUE(framesUntil([this] { return usable(at({"mc_toDaySales", "mc_graphpop", "mc_rewardUI", "mc_rewardButton2"})); }));
    // The answer comes 40 ticks after the request, so the ten frames checked below all lie within
    // the wait.
    ads->rewardedReplies.push_back({"finished", 40});
    tap(at({"mc_toDaySales", "mc_graphpop", "mc_rewardUI", "mc_rewardButton2"}));
    pop->play_loop();
    tap(at({"mc_koukoku_dialog", "mc_OKButton"}));
    pop->play_loop();
    // Taken after the opening booked its 800, so the 800 expected later is the second share from
    // the offer of 2.
    const std::int32_t money = save().money();
    for (int i = 0; i < 10; ++i) {
        frame();
        for (const char* b : {"mc_rewardButton2", "mc_unRewardButton"})
            EXPECT_FALSE(usable(at({"mc_toDaySales", "mc_graphpop", "mc_rewardUI", b}))) << b << " frame " << i;
        EXPECT_FALSE(usable(at({"mc_koukoku_dialog", "mc_OKButton"})));
        EXPECT_FALSE(usable(at({"mc_koukoku_dialog", "mc_cancelButton"})));
    }
    // Sent to a button that is off; the step must not change even if a tap gets this far.
    tap(at({"mc_toDaySales", "mc_graphpop", "mc_rewardUI", "mc_unRewardButton"}));
    pop->play_loop();
    EXPECT_EQ(pop->resultStat(), R::STAT_REWARD) << "no decline while the video is out";
    // Sixty frames are enough for the rest of the 40-tick wait.
    ASSERT_TRUE(framesUntil([this] { return pop->resultStat() != R::STAT_REWARD; }, 60));
    EXPECT_EQ(pop->resultStat(), R::STAT_REWARD_AFTER);
    EXPECT_EQ(save().money(), money + 800);
    pop->rewardedAdFinishedCallback("finished");
    EXPECT_EQ(save().money(), money + 800) << "one payment per opening";
}

TEST_F(ResultPresentation, ASecondOpeningWhileShownBooksNothing) {
    book(500, 0, 100);
    // Read after the first booking, so the second opening must leave both the day count and the
    // running step as they are.
    const std::int32_t day = save().dayCount();
    pop->popOpen();
    EXPECT_EQ(save().dayCount(), day);
    EXPECT_EQ(pop->resultStat(), R::STAT_BONUS);
}

} // namespace
} // namespace game::test
