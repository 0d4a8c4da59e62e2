// The upper floors on the shared guest pool: who gets the last guest, what a payment books on
// each kind of floor, a locked floor, a full floor, and the turn-back after time-up.
#include "UpperFloorFixture.h"
#include "game/floor/GuestSitBaseMC.h"
#include "game/floor/coinAnimMC.h"
#include "game/shell/BitmapDataMaster.h"
#include "runtime/display/PictureNode.h"

namespace game::test {
namespace {

using UpperFloors = UpperFloorFixture;

// Seat 21 stays hidden at the counter's first look, so a guest drawn there waits.
constexpr std::int32_t kHiddenMainSeat = 21;
constexpr std::int32_t kMainSeat = 2;

struct LastGuestCase {
    const char* name;
    bool mainSeatUsable;
    bool vipBought;
    std::int32_t expectedFloor;
};

class LastGuest : public UpperFloorFixture, public ::testing::WithParamInterface<LastGuestCase> {
protected:
    std::vector<std::int32_t> boughtFloors() const override {
        return GetParam().vipBought ? std::vector<std::int32_t>{2, 3, 4} : std::vector<std::int32_t>{2, 3};
    }
};

TEST_P(LastGuest, GoesToTheFirstFloorInRelayOrderWhoseDrawnSeatTakesIt) {
    const auto c = GetParam();
    plan({{5, 1, "50"}});
    openShop();
    // Every floor's timer started with the day: all four try in the same frame.
    ASSERT_TRUE(runUntil([&] { return floor->count() == 29; }, 100));
    for (const std::int32_t n : {2, 3, 4}) ASSERT_EQ(upper(n).count(), c.vipBought || n != 4 ? 29 : 0);
    ASSERT_TRUE(chance->values.empty());
    scriptGuest(c.mainSeatUsable ? kMainSeat : kHiddenMainSeat, false, c.mainSeatUsable);
    if (!c.mainSeatUsable) scriptUpperGuest(c.expectedFloor, 3);
    run(1);
    EXPECT_TRUE(chance->values.empty()) << "the later floors drew nothing once the plan was used up";
    EXPECT_EQ(floor->numbeVisitors(), 1);
    EXPECT_EQ(activeWalkers() > 0 ? 1 : 0, c.expectedFloor == 1 ? 1 : 0);
    for (const std::int32_t n : {2, 3, 4}) {
        EXPECT_EQ(activeWalkersOn(n), n == c.expectedFloor ? 1 : 0) << "floor " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(, LastGuest,
                         ::testing::Values(LastGuestCase{"MainFloorFirst", true, true, 1},
                                           LastGuestCase{"ThenTheVipFloor", false, true, 4},
                                           LastGuestCase{"ALockedVipFloorPassesItOn", false, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PriceCase {
    const char* name;
    std::int32_t floorNo;
    const char* price;
    double thanks;
    std::int32_t booked;
};

class UpperFloorPrice : public UpperFloorFixture, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(UpperFloorPrice, IsThePlansPriceTimesTheFloorsFactorTimesTheThanksDayFactorTruncated) {
    const auto c = GetParam();
    pro().kansyaBonus = c.thanks;
    plan({{5, 1, c.price}});
    const std::int32_t cooked5 = cooked(5);
    openShop();
    upper(c.floorNo).setCount(29);
    scriptUpperGuest(c.floorNo, 2);
    ASSERT_TRUE(runUntil([&] { return floor->payingPeople() == 1; }, 2000));
    EXPECT_EQ(activeWalkers(), 0) << "the guest came to floor " << c.floorNo;
    EXPECT_EQ(pro().revenue, c.booked);
    EXPECT_EQ(cooked(5) - cooked5, 1);
    const auto coin = upper(c.floorNo).coin(2);
    EXPECT_TRUE(coin->visible());
    EXPECT_EQ(coin->digitPicture(2)->picture(), root->bitmapDataMaster->getGameBmp("Money_Num_" + std::to_string(c.booked % 10)))
        << "the coin shows what was booked";
}

INSTANTIATE_TEST_SUITE_P(, UpperFloorPrice,
                         ::testing::Values(PriceCase{"Vip35", 4, "35", 1, 52}, PriceCase{"Vip35ThanksDay", 4, "35", 1.2, 63},
                                           PriceCase{"Vip100", 4, "100", 1, 150},
                                           PriceCase{"Vip100ThanksDay", 4, "100", 1.2, 180},
                                           PriceCase{"Sub100ThanksDay", 2, "100", 1.2, 120},
                                           PriceCase{"Sub35", 3, "35", 1, 35},
                                           PriceCase{"VipPriceNoNumber", 4, "abc", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpperFloors, ATappedGuestEarnsTheSameTapBonusOnEveryFloorAndItsCoinIsSilent) {
    pro().kansyaBonus = 1;
    plan({{5, 1, "100"}});
    openShop();
    activeFloor = 4;
    upper(4).setCount(29);
    scriptUpperGuest(4, 5, true);
    const auto seat = upper(4).seat(5);
    ASSERT_TRUE(runUntil([&] { return seat->bonus(); }, 2000));
    EXPECT_EQ(pro().revenue, 150) << "a bonus guest pays the moment its icon comes up";
    const int coinsHeard = played("SE_COIN");
    EXPECT_EQ(coinsHeard, 1) << "the VIP floor is looked at";
    seat->onBonus();
    ASSERT_TRUE(runUntil([&] { return !seat->charaVisible(); }, 2000));
    EXPECT_EQ(pro().tapGuestRevenue, static_cast<std::int32_t>(save().upgradeBonus()));
    EXPECT_EQ(played("SE_COIN"), coinsHeard) << "the tap bonus coin makes no sound";
    EXPECT_EQ(pro().tapGuestCnt, 1);
    EXPECT_EQ(pro().tapGuestPos[1].FLOOR, 4);
}

TEST_F(UpperFloors, ABellIsCalledWhileAnIconWaitsOnTheFloor) {
    plan({{5, 1, "100"}});
    openShop();
    upper(3).setCount(29);
    scriptUpperGuest(3, 9, true);
    const auto seat = upper(3).seat(9);
    ASSERT_TRUE(runUntil([&] { return seat->bonus(); }, 2000));
    run(1);
    EXPECT_EQ(pro().callFloor, (std::array<std::int32_t, 6>{0, 0, 0, 1, 0, 0}));
}

class LockedFloors : public UpperFloorFixture {
protected:
    std::vector<std::int32_t> boughtFloors() const override { return {}; }
};

TEST_F(LockedFloors, ALockedFloorShowsItsLockTicksNothingAndPassesTheCountersThrough) {
    for (const std::int32_t n : {2, 3, 4}) {
        SCOPED_TRACE(n);
        UpperFloor& f = upper(n);
        EXPECT_TRUE(f.lockImage()->visible());
        f.setCount(100);
        f.VISITORS_MAX = 10;
        f.setNotifyParentGuestIN(5);
        f.setNotifyParentGuestOUT(3);
        f.setNotifyParentPayingPeople(2);
        f.play_loop();
        EXPECT_EQ(f.notifyParentGuestIN(), 5);
        EXPECT_EQ(f.notifyParentGuestOUT(), 3);
        EXPECT_EQ(f.notifyParentPayingPeople(), 2);
        EXPECT_EQ(f.count(), 100) << "not even the timer moves";
        EXPECT_EQ(f.callGuestFlg(), 0);
        EXPECT_TRUE(f.guestReturnALL());
    }
    save().setFloorStat(3);
    floor->upgradeShopImage();
    EXPECT_FALSE(upper(3).lockImage()->visible()) << "bought and redrawn";
    EXPECT_TRUE(upper(2).lockImage()->visible());
}

TEST_F(LockedFloors, TheVipLockStaysAboveEveryOtherClipOfTheFloor) {
    VipFloor& vip = *floor->vipFloorPop();
    EXPECT_EQ(vip.getChildIndex(vip.lockImage().get()), vip.numChildren() - 1);
    vip.layerManager();
    EXPECT_EQ(vip.getChildIndex(vip.lockImage().get()), vip.numChildren() - 1);
}

TEST_F(UpperFloors, WithAllThirtyTypesOnTheFloorNobodyComesAndTheNextFrameTriesAgain) {
    plan({{5, 10, "50"}});
    openShop();
    SubFloor& f = *floor->subFloorAt(2);
    // Thirty guests walking, one of each type.
    for (int i = 1; i <= 30; ++i) f.moveChara(i)->Init(Pro::CHARA_TYPE_ARR[static_cast<std::size_t>(i - 1)], 1, 2, 5, 1);
    f.setCount(29);
    chance->values.clear();
    chance->values.push_back(seatDraw(f, 4));
    run(1);
    EXPECT_TRUE(chance->values.empty()) << "the seat was drawn";
    EXPECT_EQ(floor->numbeVisitors(), 0) << "nobody without a type";
    EXPECT_EQ(f.moveChara(31)->active(), 0);
    EXPECT_EQ(f.sitChairCount(4), 0);
    EXPECT_EQ(f.count(), 30) << "the timer was not reset";

    f.moveChara(7)->setActive(0);
    scriptUpperGuest(2, 4);
    run(1);
    EXPECT_EQ(floor->numbeVisitors(), 1);
    ASSERT_NE(f.moveChara(7)->active(), 0);
    EXPECT_EQ(f.moveChara(7)->charaImage, Pro::CHARA_TYPE_ARR[6]) << "the one type missing";
    EXPECT_EQ(f.sitChairCount(4), 1);
}

class TimeUpOnVip : public UpperFloorFixture, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(TimeUpOnVip, OnlyTheFloorLookedAtKeepsItsIncomingGuests) {
    const std::int32_t looked = GetParam();
    plan({{5, 1, "100"}});
    openShop();
    activeFloor = looked;
    upper(4).setCount(29);
    scriptUpperGuest(4, 3);
    run(3);
    const auto walker = walkerOn(4, 3);
    ASSERT_TRUE(walker);
    upper(4).timeUp();
    if (looked == 4) {
        EXPECT_EQ(walker->exitFlg, 0);
        ASSERT_TRUE(runUntil([&] { return floor->payingPeople() == 1; }, 2000));
        EXPECT_EQ(pro().revenue, 150);
    } else {
        EXPECT_EQ(walker->exitFlg, 1) << "turned back";
        EXPECT_EQ(upper(4).sitChairCount(3), 0);
        ASSERT_TRUE(runUntil([&] { return walker->active() == 0; }, 2000));
        EXPECT_EQ(floor->payingPeople(), 0) << "turned-back guests never pay";
        EXPECT_EQ(pro().revenue, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(, TimeUpOnVip, ::testing::Values(1, 4));

TEST_F(UpperFloors, OnlyTheFloorsWhosePageReachesTheStageAreDrawn) {
    struct Case {
        double stackY;
        std::vector<bool> shown; // floors 2, 3, 4; a tall screen shows 75 pixels past either edge
    };
    for (const Case& c : {Case{0, {false, false, false}}, Case{-1420, {true, false, false}}, Case{-2130, {true, true, false}},
                          Case{-4260, {false, true, true}}, Case{-4400, {false, false, true}}}) {
        SCOPED_TRACE(c.stackY);
        floor->setY(c.stackY);
        floor->showFloorsOnStage();
        EXPECT_EQ((std::vector<bool>{upper(2).visible(), upper(3).visible(), upper(4).visible()}), c.shown);
    }
}

} // namespace
} // namespace game::test
