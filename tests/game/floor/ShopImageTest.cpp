// Which seats of floor 1 exist by the saved facility looks: the counter's seats by its look, a
// table's chairs and back seats by its own, and only seats that are there take guests.
#include "FloorFixture.h"
#include "game/floor/GuestSitBackMC.h"

namespace game::test {
namespace {

using ShopImage = FloorFixture;

constexpr std::int32_t kCounterRow = 2;

TEST_F(ShopImage, TheCounterHasThreeFourOrFiveSeatsByItsLook) {
    struct Case {
        std::int32_t look;
        std::vector<std::int32_t> shown;
    };
    for (const Case& c : {Case{1, {1, 2, 3}}, Case{2, {1, 2, 3, 20}}, Case{3, {1, 2, 3, 20, 21}}, Case{10, {1, 2, 3, 20, 21}}}) {
        SCOPED_TRACE(c.look);
        save().changeShopImage(kCounterRow, c.look);
        floor->upgradeShopImage();
        std::vector<std::int32_t> shown;
        for (const std::int32_t s : {1, 2, 3, 20, 21}) {
            if (floor->seat(s)->visible()) shown.push_back(s);
        }
        EXPECT_EQ(shown, c.shown);
    }
}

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
            scriptGuest(seat, false, expected);
            while (floor->count() < 29) run(1);
            const std::int32_t before = floor->numbeVisitors();
            run(1);
            if (floor->numbeVisitors() > before) admitting.push_back(seat);
            ASSERT_TRUE(chance->values.empty());
        }
        EXPECT_EQ(admitting, c.seats);
        const auto back = std::dynamic_pointer_cast<GuestSitBackMC>(floor->seat(10));
        const auto otherBack = std::dynamic_pointer_cast<GuestSitBackMC>(floor->seat(11));
        EXPECT_EQ(back->chairLevel(), c.backChair);
        EXPECT_EQ(otherBack->chairLevel(), c.otherBackChair);
        floor->timer = 24 * 180 + 1;
        ASSERT_TRUE(runUntil([&] { return floor->notifyParentBours() == 1; }));
    }
}

TEST_F(ShopImage, CoinsStayAboveEveryGuestChairAndTable) {
    floor->layerManager();
    int lowestCoin = floor->numChildren();
    for (int s = 1; s <= Pro::seatsMax; ++s) {
        lowestCoin = std::min(lowestCoin, floor->getChildIndex(floor->coin(s).get()));
        EXPECT_EQ(floor->getChildIndex(floor->bonusCoin(s).get()), floor->getChildIndex(floor->coin(s).get()) + 1);
    }
    EXPECT_EQ(lowestCoin, floor->numChildren() - 42);
    EXPECT_EQ(floor->getChildIndex(floor->bonusCoin(21).get()), floor->numChildren() - 1) << "the topmost clip";
}

} // namespace
} // namespace game::test
