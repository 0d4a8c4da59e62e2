// Which seats of floor 1 exist by the saved facility looks: the counter's seats by its look, a
// table's chairs and back seats by its own, and only seats that are there take guests.
#include "FloorFixture.h"
#include "game/floor/GuestSitBackMC.h"
#include "game/floor/SubFloor.h"
#include "game/floor/VipFloor.h"

namespace game::test {
namespace {

using ShopImage = FloorFixture;

// The facility row that holds the counter's look, passed to changeShopImage() as its first
// argument.
constexpr std::int32_t kCounterRow = 2;

// The cases run on one floor without a reset, so each look must also be reached from the one
// before it. Look 1 shows seats 1 to 3, look 2 adds seat 20, look 3 adds seat 21, and look 10
// checks that higher looks add nothing more.
TEST_F(ShopImage, TheCounterHasThreeFourOrFiveSeatsByItsLook) {
    struct Case {
        std::int32_t look;
        std::vector<std::int32_t> shown;
    };
    for (const Case& c : {Case{1, {1, 2, 3}}, Case{2, {1, 2, 3, 20}}, Case{3, {1, 2, 3, 20, 21}}, Case{10, {1, 2, 3, 20, 21}}}) {
        SCOPED_TRACE(c.look);
        save().changeShopImage(kCounterRow, c.look);
        // Saving a look is one step and applying it to the clips is another: the seats are read
        // after this call.
        floor->upgradeShopImage();
        std::vector<std::int32_t> shown;
        // The seats are asked in the same order as the case lists them, because comparing vectors
        // is sensitive to order.
        for (const std::int32_t s : {1, 2, 3, 20, 21}) {
            if (floor->seat(s)->visible()) shown.push_back(s);
        }
        EXPECT_EQ(shown, c.shown);
    }
}

// A table's look decides how many of its four seats take guests: none for look 0, seats 9 and 10
// for look 6, all four for look 4. A back seat without a chair reports chair level 0, as seat 11
// does under look 6.
TEST_F(ShopImage, ATablesLookDecidesItsChairsAndBackSeats) {
    struct Case {
        std::int32_t look;
        bool table;
        std::vector<std::int32_t> seats; // of table 2: seats 8 to 11
        std::int32_t backChair;          // the chair look of seat 10
        std::int32_t otherBackChair;     // and of seat 11
    };
    // Table 2 is facility row 6; its front seats 8, 9 sit on front chairs 3, 4.
    for (const Case& c : {Case{0, false, {}, 0, 0}, Case{6, true, {9, 10}, 6, 0}, Case{4, true, {8, 9, 10, 11}, 4, 4}}) {
        SCOPED_TRACE(c.look);
        save().changeShopImage(6, c.look);
        floor->upgradeShopImage();
        std::vector<std::int32_t> admitting;
        floor->popClose();
        plan({{5, 40, "10"}});
        openShop();
        // One spawn attempt per seat of the table; an admitted guest also draws its bonus roll.
        for (const std::int32_t seat : {8, 9, 10, 11}) {
            const bool expected = std::find(c.seats.begin(), c.seats.end(), seat) != c.seats.end();
            // The last argument says whether the guest should get in, since an admitted guest uses
            // up one more scripted roll than a refused one.
            scriptGuest(seat, false, expected);
            while (floor->count() < 29) run(1);
            // Read at count 29, so that the single run(1) that follows is the step on which this
            // seat's guest is either admitted or not.
            const std::int32_t before = floor->numbeVisitors();
            run(1);
            if (floor->numbeVisitors() > before) admitting.push_back(seat);
            // A leftover value means the guest took fewer rolls than scripted, for example by
            // being refused. It would then answer the next seat's first roll, so the test stops
            // here.
            ASSERT_TRUE(chance->values.empty());
        }
        EXPECT_EQ(admitting, c.seats);
        const auto back = std::dynamic_pointer_cast<GuestSitBackMC>(floor->seat(10));
        const auto otherBack = std::dynamic_pointer_cast<GuestSitBackMC>(floor->seat(11));
        EXPECT_EQ(back->chairLevel(), c.backChair);
        EXPECT_EQ(otherBack->chairLevel(), c.otherBackChair);
        // Sets the timer to 4321 and runs until notifyParentBours() answers 1, so that the next
        // look opens the shop after a finished run and not in the middle of this one.
        floor->timer = 24 * 180 + 1;
        ASSERT_TRUE(runUntil([&] { return floor->notifyParentBours() == 1; }));
    }
}

TEST_F(ShopImage, CoinsStayAboveEveryGuestChairAndTable) {
    floor->layerManager();
    // Starts one above the highest valid child index, so the first coin always replaces it.
    int lowestCoin = floor->numChildren();
    for (int s = 1; s <= Pro::seatsMax; ++s) {
        lowestCoin = std::min(lowestCoin, floor->getChildIndex(floor->coin(s).get()));
        EXPECT_EQ(floor->getChildIndex(floor->bonusCoin(s).get()), floor->getChildIndex(floor->coin(s).get()) + 1);
    }
    // 21 seats with a coin and a bonus coin make 42 clips. If the lowest of them has 42 places
    // from itself to the top, the coins fill them all and no chair or table can lie between.
    EXPECT_EQ(lowestCoin, floor->numChildren() - 42);
    EXPECT_EQ(floor->getChildIndex(floor->bonusCoin(21).get()), floor->numChildren() - 1) << "the topmost clip";
}

TEST_F(ShopImage, TheFloorLookDrivesBasePartitionInstallationAndCarpetOnEveryFloor) {
    constexpr std::int32_t kFloorRow = 1, kFloor2Row = 13, kFloor3Row = 18;
    for (const std::int32_t look : {1, 7, 10}) {
        SCOPED_TRACE(look);
        for (const std::int32_t row : {kFloorRow, kFloor2Row, kFloor3Row}) save().changeShopImage(row, look);
        // The counter front and the kitchen are expected at the same frame as the base, so rows 3
        // and 4 get the same look as the floor row.
        save().changeShopImage(3, look);
        save().changeShopImage(4, look);
        floor->upgradeShopImage();
        for (const char* name : {"mc_base", "mc_floor", "mc_counter_front", "mc_kitchen"}) {
            EXPECT_EQ(floor->child<rt::Clip>(name)->frame(), look) << name;
        }
        for (const char* name : {"mc_Tuitate_Bottom", "mc_installation"}) {
            // These clips run one frame ahead of the look: look 10 stands on frame 11.
            EXPECT_EQ(floor->child<rt::Clip>(name)->frame(), look + 1) << name;
        }
        // Of the three looks tried, 7 is the one with a carpet; 1 and 10 check that it is hidden
        // again on both sides.
        EXPECT_EQ(floor->child<rt::Clip>("mc_carpet")->visible(), look == 7);
        for (const std::int32_t n : {2, 3}) {
            const SubFloor& sub = *floor->subFloorAt(n);
            EXPECT_EQ(sub.floorLook()->frame(), look) << "floor " << n;
            EXPECT_EQ(sub.installation()->frame(), look + 1) << "floor " << n;
            for (const char* name : {"mc_Tuitate_Top", "mc_Tuitate_Bottom"}) {
                EXPECT_EQ(sub.child<rt::Clip>(name)->frame(), look + 1) << "floor " << n << " " << name;
            }
            EXPECT_EQ(sub.carpet()->visible(), look == 7) << "floor " << n;
        }
    }
}

// Unlike table 2 of floor 1, a table here keeps all its seats at any of these looks. Look 6 hides
// front chair 5 and leaves the second back seat at chair level 0, yet that seat stays visible;
// look 0 still shows the table and both front chairs.
TEST_F(ShopImage, AnUpperFloorTableLookSetsChairsButEverySeatStaysInUse) {
    struct Case {
        std::int32_t look;
        bool firstChair;
        std::int32_t firstBackChair, secondBackChair;
    };
    // Table 3 of floor 3 is facility row 16: front chairs 5 and 6, back seats 5 and 6 (numbers 13, 14).
    for (const Case& c : {Case{6, false, 6, 0}, Case{4, true, 4, 4}, Case{0, true, 0, 0}}) {
        SCOPED_TRACE(c.look);
        save().changeShopImage(16, c.look);
        floor->upgradeShopImage();
        const SubFloor& sub = *floor->subFloorAt(3);
        EXPECT_TRUE(sub.table(3)->visible());
        EXPECT_EQ(sub.frontChair(5)->visible(), c.firstChair);
        EXPECT_TRUE(sub.frontChair(6)->visible());
        const auto backA = std::dynamic_pointer_cast<GuestSitBackMC>(sub.seat(13));
        const auto backB = std::dynamic_pointer_cast<GuestSitBackMC>(sub.seat(14));
        EXPECT_TRUE(backA->visible());
        EXPECT_TRUE(backB->visible());
        EXPECT_EQ(backA->chairLevel(), c.firstBackChair);
        EXPECT_EQ(backB->chairLevel(), c.secondBackChair);
    }
}

TEST_F(ShopImage, TheVipFloorKeepsChairLookSeven) {
    // No look is saved first, so chair look 7 must come from the VIP floor itself.
    floor->upgradeShopImage();
    const VipFloor& vip = *floor->vipFloorPop();
    for (std::int32_t k = 1; k <= 4; ++k) {
        // The back seats are numbered after the four front ones: k = 1 is seat 5 and k = 4 is seat
        // 8.
        EXPECT_EQ(std::dynamic_pointer_cast<GuestSitBackMC>(vip.seat(k + 4))->chairLevel(), 7);
        EXPECT_EQ(vip.frontChair(k)->frame(), 7);
    }
}

} // namespace
} // namespace game::test
