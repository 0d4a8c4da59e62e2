// The idle bonus: the amounts paid, the payment at opening and its clock, the confirmation, and
// every answer the rewarded video can give.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "game/facility/HouchiBonusPop.h"
#include "tests/game/facility/FacilityFixture.h"

namespace game::test {
namespace {

// Drives the idle bonus from a faked absence to the stored money. The tests move the saved clock
// back by a chosen time, open the pop-up, which pays at once, and then press through to the
// confirmation, the doubling offer or the video. Three figures are kept apart: save().money() is
// what the player owns, stored("money") what was written out, and tables().getNowMoney() what the
// header shows, which lags behind until a button confirms. The bonus has to be due before popOpen
// is called.
class IdleBonus : public FacilityFixture {
protected:
    IdleBonus() { pop = place<HouchiBonusPop>(); }
    // Away `awayMs` after a day that took `revenue`: the bonus is due (or not).
    bool awayAfter(double awayMs, std::int32_t revenue) {
        save().setYesterdayRevenue(revenue);
        // The absence is made by moving the stored stamp back, not the clock forward, so the same
        // test can become due again after an opening has stamped it.
        root->so->set("chudanTime", static_cast<double>(rt().clock().wallMs()) - awayMs);
        return save().houchiBonusMoney();
    }
    // Stays void because the ASSERT macros return from the enclosing function. A failed one
    // therefore leaves this helper, not the test that called it.
    void openPaid(double awayMs, std::int32_t revenue, std::int32_t money = 1000) {
        haveMoney(money);
        ASSERT_TRUE(awayAfter(awayMs, revenue));
        pop->popOpen();
        settle(*pop);
        ASSERT_EQ(pop->getChildByName("mc_dialog")->alpha(), 1) << "faded in with the pop-up";
    }
    // The tap only leaves a request; the pop-up acts on it in the next play_loop, so both belong
    // to one press.
    void press(const std::shared_ptr<rt::Node>& button) {
        tap(button);
        pop->play_loop();
    }
    // A kill: what is in memory and not flushed is lost; the restart reads the store.
    void killAndRestart() {
        ASSERT_FALSE(store->flushes.empty());
        // Memory is replaced by the last flush before the save data is read again, and the tables
        // come last so that they start from the reloaded values.
        root->so->data = store->flushes.back();
        save().loadStatData();
        tables().loadSaveData();
    }
    std::shared_ptr<HouchiBonusPop> pop;
};

TEST_F(IdleBonus, PaysTheAmountRoundedUpAsSoonAsItOpens) {
    struct Case {
        const char* what;
        double away;
        std::int32_t revenue;
        std::int32_t paid;
        const char* shown; // gold, silver, bronze
    };
    constexpr double kHour = 3600000;
    // The amount is revenue * away / three hours, rounded up, with the time capped at three hours
    // and the revenue raised to at least 100. 177 over two hours is exactly 118, while 1000 over
    // 700 s gives 64.81 and pays 65. The shown text splits by thousands, so 360000 reads 0 gold,
    // 360 silver, 0 bronze.
    const Case cases[] = {
        {"107 over three hours", 3 * kHour, 107, 107, "0,0,107"},
        {"177 over three hours", 3 * kHour, 177, 177, "0,0,177"},
        {"177 over two hours", 2 * kHour, 177, 118, "0,0,118"},
        {"1000 over 700 s is 64.81…", 700000, 1000, 65, "0,0,65"},
        {"540000 over two hours", 2 * kHour, 540000, 360000, "0,360,0"},
        {"five hours pay three", 5 * kHour, 540000, 540000, "0,540,0"},
        {"a small day counts as 100", 3 * kHour, 50, 100, "0,0,100"},
        {"1234567 over three hours", 3 * kHour, 1234567, 1234567, "1,234,567"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pop = place<HouchiBonusPop>();
        openPaid(c.away, c.revenue);
        EXPECT_EQ(pop->houchiMoney, c.paid);
        // rewardMoney is the doubled total, not the extra part: a paid 360000 gives 720000 here,
        // of which the video adds the second 360000.
        EXPECT_EQ(pop->rewardMoney, 2 * c.paid);
        EXPECT_EQ(save().money(), 1000 + c.paid);
        EXPECT_EQ(rt::toInt32(stored("money").toNumber()), 1000 + c.paid) << "the day group is stored";
        EXPECT_EQ(coins(pop->firstTexts), c.shown);
        EXPECT_EQ(coins(pop->offerTexts), c.shown);
        EXPECT_EQ(tables().getNowMoney(), 1000) << "the header follows at the normal press";
    }
}

// A kill after the opening's save (a window close stamps the clock only through the close) must
// not find the same absence again.
TEST_F(IdleBonus, AKillAfterTheOpeningDoesNotPayTheSameAbsenceTwice) {
    openPaid(3 * 3600000.0, 5000);
    ASSERT_EQ(save().money(), 6000);
    const double stamped = stored("chudanTime").toNumber();
    // The stamp must be no older than a second, since the clock may run on between the payment and
    // this check.
    EXPECT_GE(stamped, static_cast<double>(rt().clock().wallMs()) - 1000) << "stamped with the payment";
    killAndRestart();
    EXPECT_EQ(save().money(), 6000) << "paid once, kept";
    EXPECT_FALSE(save().houchiBonusMoney()) << "nothing due again";
}

TEST_F(IdleBonus, TheNormalButtonConfirmsTheAmountAndTheHeaderMoneyFollows) {
    openPaid(2 * 3600000.0, 540000, 2000);
    press(pop->getNormal);
    // 2000 held plus two thirds of 540000, which is 360000, makes 362000.
    EXPECT_EQ(tables().getNowMoney(), 362000);
    EXPECT_TRUE(shown(pop->kakuninPopAnim));
    EXPECT_FALSE(shown(pop->getChildByName("mc_dialog")));
    EXPECT_FALSE(shown(pop->baiUI)) << "no doubling mark";
    EXPECT_TRUE(playedSound("SE_REGISTER"));
    press(pop->kakuninClose);
    EXPECT_EQ(pop->notifyParentClose, 1);
}

TEST_F(IdleBonus, BonusThenCancelReturnsToTheFirstPanelWhoseNormalButtonStillWorks) {
    openPaid(3 * 3600000.0, 900);
    press(pop->getBonus);
    EXPECT_TRUE(shown(pop->bonusPop));
    // Cancelling must leave the first panel in working order, as its normal button is the way on
    // to the confirmation without a video.
    press(pop->cancelButton);
    EXPECT_FALSE(shown(pop->bonusPop));
    press(pop->getNormal);
    EXPECT_TRUE(shown(pop->kakuninPopAnim));
}

// Each answer of the video: only the first "finished" of a request pays; anything that is not one
// of the four texts counts as failed.
TEST_F(IdleBonus, VideoAnswers) {
    struct Case {
        const char* reply;
        bool pays;
        bool failure;
    };
    const Case cases[] = {{"finished", true, false},
                          {"canceled", false, false},
                          {"failed", false, true},
                          {"timeout", false, true},
                          {"completed", false, true},
                          {"", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.reply + "\"");
        pop = place<HouchiBonusPop>();
        openPaid(2 * 3600000.0, 540000, 0);
        // The ads fake counts on through all the cases, so one request is measured against the
        // count before the press.
        const int requests = ads->rewardedRequestCount();
        press(pop->getBonus);
        press(pop->okButton);
        ASSERT_TRUE(pop->awaitingVideo());
        EXPECT_FALSE(takesTaps(pop->okButton)) << "untappable while the request is out";
        // A second press while the first request is out must not send another.
        press(pop->okButton);
        EXPECT_EQ(ads->rewardedRequestCount(), requests + 1) << "one request";
        ads->replyRewarded(c.reply);
        tick();
        EXPECT_FALSE(pop->awaitingVideo());
        // The 360000 paid at opening stays whatever the video answers; "finished" adds the same
        // amount once more.
        EXPECT_EQ(save().money(), c.pays ? 720000 : 360000);
        EXPECT_EQ(rt::toInt32(stored("money").toNumber()), c.pays ? 720000 : 360000);
        // A cancel is the player's own choice and is not reported to the parent, unlike a failure,
        // a timeout or an unknown text.
        EXPECT_EQ(pop->notifyParentAdFailure, c.failure ? 1 : 0);
        if (c.pays) {
            EXPECT_EQ(tables().getNowMoney(), 720000);
            EXPECT_TRUE(shown(pop->kakuninPopAnim));
            EXPECT_TRUE(shown(pop->baiUI));
            EXPECT_EQ(coins(pop->confirmationTexts), "0,720,0");
            // The repeat comes both through the ads fake and straight into the callback, so
            // neither way in may pay a third 360000.
            ads->replyRewarded("finished");
            pop->rewardedAdFinishedCallback("finished");
            EXPECT_EQ(save().money(), 720000) << "later replies are dropped";
        } else {
            EXPECT_TRUE(takesTaps(pop->okButton)) << "usable again";
            EXPECT_TRUE(shown(pop->bonusPop)) << "the offer stands";
        }
        // The next case places a new pop-up, so this one has to leave the stage first.
        pop->removeFromParent();
    }
}

TEST_F(IdleBonus, AReplyAfterTheCloseIsDropped) {
    openPaid(2 * 3600000.0, 540000, 0);
    press(pop->getBonus);
    press(pop->okButton);
    // The close comes while the request is still out. The late "finished" then finds nothing to
    // pay and the money stays at the opening's 360000 instead of 720000.
    pop->popClose();
    ads->replyRewarded("finished");
    tick();
    EXPECT_EQ(save().money(), 360000);
}

TEST_F(IdleBonus, EveryCoinSitsRightOfItsAmountClearOfEveryFigure) {
    // Nine nines fill all three figures with three digits, the widest case for the layout. The
    // doubled 1999999998 still fits a signed 32-bit integer.
    openPaid(3 * 3600000.0, 999999999);
    const auto panel = [&](std::initializer_list<std::string_view> path) {
        std::shared_ptr<rt::Container> node = pop;
        // A missing name turns the walk into null rather than a crash, and the ASSERT on row.panel
        // then tells which row it was.
        for (const std::string_view name : path) node = node ? node->child<rt::Container>(name) : nullptr;
        return node;
    };
    // amount and coin are name prefixes; the loop below appends G, S or B to get the child's full
    // name.
    struct Row {
        const char* what;
        std::shared_ptr<rt::Container> panel;
        const char *amount, *coin;
    };
    const Row rows[] = {
        {"first panel", panel({"mc_dialog"}), "text_houti_", "mc_coin"},
        {"offer", panel({"mc_bonusPop"}), "text_houti_", "mc_coin"},
        {"offer doubled", panel({"mc_bonusPop"}), "text_bonushouti_", "mc_bonusCoin"},
        {"confirmation", panel({"mc_kakuninPopAnim", "mc_kakuninPop"}), "text_houti_", "mc_coin"},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(row.panel) << row.what;
        for (const char* coin : {"G", "S", "B"}) {
            SCOPED_TRACE(std::string(row.what) + " " + coin);
            const auto amount = row.panel->getChildByName(std::string(row.amount) + coin);
            const auto icon = row.panel->getChildByName(std::string(row.coin) + coin);
            ASSERT_TRUE(amount && icon);
            // Both boxes are taken in stage coordinates, because the confirmation sits one
            // container deeper than the other panels and local positions would not compare.
            const rt::Rect a = amount->bounds(&stage()), c = icon->bounds(&stage());
            EXPECT_GE(c.left(), a.right()) << "the coin follows its own amount";
            EXPECT_LT(c.left() - a.right(), 20) << "and stays beside it";
            EXPECT_TRUE(c.top() < a.bottom() && c.bottom() > a.top()) << "on the amount's line";
            for (const char* other : {"G", "S", "B"}) {
                const auto figure = row.panel->getChildByName(std::string(row.amount) + other);
                // The coin is held against all three figures of its row, as a wide neighbour could
                // run under it even when its own amount is clear.
                EXPECT_TRUE(figure->bounds(&stage()).intersected(c).isEmpty()) << "over the figure " << other;
            }
        }
    }
}

} // namespace
} // namespace game::test
