// What the floor books: every payment takes the next dish of the day's plan in payment order,
// priced by the plan and the thanks-day factor; a tapped bonus guest adds the tap bonus.
#include <fstream>
#include <iterator>
#include <sstream>

#include "FloorFixture.h"
#include "game/data/DataTable.h"
#include "game/shell/BitmapDataMaster.h"
#include "runtime/display/PictureNode.h"

namespace game::test {
namespace {

using MainPopPayment = FloorFixture;

// Repeated ingredients stay repeated, so "23,23,24" gives 23, 23, 24 and a caller that adds per
// entry counts item 23 twice. An empty list gives an empty result.
std::vector<std::int32_t> ingredientsOf(Tables& t, std::int32_t dish) {
    std::vector<std::int32_t> out;
    std::stringstream list(t.getcookingItems(dish));
    for (std::string item; std::getline(list, item, ',');) out.push_back(DataTable::toWhole(item));
    return out;
}

// The dish is settled by the payment's place in the plan: payments 1 to 3 take dish 3 at 100,
// payments 4 and 5 take dish 7 at 45. The revenue gained at each payment shows that order, which
// the day's total would hide.
TEST_F(MainPopPayment, PaymentsTakeThePlansDishesInPaymentOrderWithTheirIngredients) {
    plan({{3, 3, "100"}, {7, 2, "45"}});
    std::map<std::int32_t, std::int32_t> stock;
    for (std::int32_t dish : {3, 7}) {
        // The map is keyed by ingredient, so one used by both dishes has a single starting stock.
        for (std::int32_t item : ingredientsOf(tables(), dish)) stock[item] = save().InventoryItemNum(item);
    }
    const std::int32_t cooked3 = cooked(3), cooked7 = cooked(7);
    openShop();
    std::vector<std::int32_t> paid;
    std::int32_t lastRevenue = 0, lastPayments = 0;
    ASSERT_TRUE(runUntil([&] {
        // A changed payment count marks the tick of a payment, and the revenue gained since the
        // last one is its price. Two payments in one tick would merge into one entry, hence the
        // check that the count rose by exactly one.
        if (floor->payingPeople() != lastPayments) {
            EXPECT_EQ(floor->payingPeople(), lastPayments + 1) << "one payment per frame here";
            paid.push_back(pro().revenue - lastRevenue);
            lastRevenue = pro().revenue;
            lastPayments = floor->payingPeople();
        }
        return floor->notifyParentBours() == 1;
    }));
    EXPECT_EQ(paid, (std::vector<std::int32_t>{100, 100, 100, 45, 45}));
    EXPECT_EQ(cooked(3) - cooked3, 3);
    EXPECT_EQ(cooked(7) - cooked7, 2);
    // Use is summed over both dishes before comparing, because a shared ingredient is drawn down
    // by both and neither dish alone would explain its final stock.
    std::map<std::int32_t, std::int32_t> used;
    for (std::int32_t item : ingredientsOf(tables(), 3)) used[item] += 3;
    for (std::int32_t item : ingredientsOf(tables(), 7)) used[item] += 2;
    for (const auto& [item, n] : used) EXPECT_EQ(save().InventoryItemNum(item), stock[item] - n) << "ingredient " << item;
}

// The fraction is cut off after multiplying: 33 x 1.2 is 39.6 and books 39, and 12.9 x 1 books 12.
// A price that is no number and a negative one both book 0, yet the guest still counts as paying
// and a coin still appears.
TEST_F(MainPopPayment, ThePriceTimesTheThanksDayFactorIsBookedAndShownTruncated) {
    struct Case {
        const char* price;
        double kansya;
        std::int32_t booked;
    };
    for (const Case c : {Case{"33", 1.2, 39}, Case{"100", 1.2, 120}, Case{"33", 1, 33}, Case{"abc", 1, 0},
                         Case{"-40", 1.2, 0}, Case{"12.9", 1, 12}}) {
        SCOPED_TRACE(c.price);
        // Revenue adds up over the days, so it is cleared to make the amount after one payment
        // equal to that payment.
        pro().revenue = 0;
        pro().kansyaBonus = c.kansya;
        floor->popClose();
        plan({{5, 1, c.price}});
        // The guest is sent to seat 4 so that the coin to inspect is known beforehand.
        scriptGuest(4, false);
        openShop();
        ASSERT_TRUE(runUntil([&] { return floor->payingPeople() == 1; }));
        EXPECT_EQ(pro().revenue, c.booked);
        const auto coin = floor->coin(4);
        EXPECT_TRUE(coin->visible());
        // The ones digit stands for the whole amount below ten, and for its last digit above.
        EXPECT_EQ(coin->digitPicture(2)->picture(),
                  root->bitmapDataMaster->getGameBmp("Money_Num_" + std::to_string(c.booked % 10)));
        // The day is played to its end so that the next case starts from a finished one.
        ASSERT_TRUE(runUntil([&] { return floor->notifyParentBours() == 1; }));
    }
}

// A bonus guest brings two separate amounts. The dish, 50 x 1.2 = 60, goes to the revenue when the
// icon appears. The tap bonus goes to its own total when the guest leaves, and the payment count
// does not rise again for it.
TEST_F(MainPopPayment, ABonusGuestPaysAtItsIconAndATappedOneAddsTheTapBonusWhenLeaving) {
    // The tap bonus expected below is computed from this 10, so a different starting value should
    // stop the test here and not show up as a wrong sum later.
    ASSERT_EQ(save().upgradeBonus(), 10) << "the new save's facility bonus";
    pro().bonusRewardFlg = 1;
    pro().kansyaBonus = 1.2;
    plan({{5, 2, "50"}});
    scriptGuest(4, true);
    openShop();
    ASSERT_TRUE(runUntilSeated(4));
    const auto seat = floor->seat(4);
    int framesToIcon = 0;
    // The loop ends after 100 ticks even if no icon appears, and the assertion after it tells the
    // two outcomes apart.
    while (!seat->bonus() && framesToIcon < 100) {
        run(1);
        ++framesToIcon;
    }
    ASSERT_TRUE(seat->bonus());
    EXPECT_EQ(floor->payingPeople(), 1) << "paid when the icon came up";
    EXPECT_EQ(pro().revenue, 60);
    EXPECT_EQ(pro().callFloor[1], 1) << "the bell of floor 1 rings while the icon waits";
    tapSeat(4);
    // The ticks after the tap let the floor take it up; the icon and the bell of the floor must
    // then both be gone.
    run(2);
    EXPECT_FALSE(seat->bonus());
    EXPECT_EQ(pro().callFloor[1], 0);
    // The tap bonus is booked on leaving and not on the tap, so the seat has to empty before the
    // totals are read.
    ASSERT_TRUE(runUntil([&] { return !seat->charaVisible(); }, 200));
    EXPECT_EQ(floor->payingPeople(), 1) << "no second dish payment";
    EXPECT_EQ(pro().tapGuestRevenue, 24) << "10 x (1 + 1) x 1.2";
    EXPECT_EQ(pro().tapGuestCnt, 1);
    EXPECT_TRUE(floor->bonusCoin(4)->visible());
    EXPECT_EQ(floor->bonusCoin(4)->bonusPicture()->picture(), root->bitmapDataMaster->getGameBmp("bonus_icon"));
    EXPECT_EQ(played("SE_PUYO"), 1);
}

// Both guests pay once, but at different moments, so each payment is sorted by whether its guest
// was still visible on the seat in that tick. The two prices add up to 120 whichever guest pays
// first.
TEST_F(MainPopPayment, AnUntappedBonusGuestPaysOnceAndAPlainGuestPaysWhenLeaving) {
    plan({{5, 1, "50"}, {6, 1, "70"}});
    scriptGuest(4, true);
    scriptGuest(5, false);
    openShop();
    const auto bonusSeat = floor->seat(4);
    const auto plainSeat = floor->seat(5);
    // A coin standing on frame 2 after a tick was paid in that tick.
    const auto paidNow = [&](std::int32_t s) { return floor->coin(s)->visible() && floor->coin(s)->frame() == 2; };
    int paidWhileBonusSeated = 0, paidWhilePlainSeated = 0, paidAsPlainLeft = 0;
    for (int i = 0; i < 3000 && floor->notifyParentBours() == 0; ++i) {
        run(1);
        if (paidNow(4) && bonusSeat->charaVisible()) ++paidWhileBonusSeated;
        // The conditional picks the counter to raise: a coin while the guest is still shown counts
        // as paid too early, one after it has gone counts as paid on leaving.
        if (paidNow(5)) ++(plainSeat->charaVisible() ? paidWhilePlainSeated : paidAsPlainLeft);
    }
    // The loop also stops after 3000 ticks, so this makes sure that it ended because the door
    // closed.
    ASSERT_EQ(floor->notifyParentBours(), 1);
    EXPECT_EQ(paidWhileBonusSeated, 1) << "the bonus guest paid at its icon";
    EXPECT_EQ(paidWhilePlainSeated, 0);
    EXPECT_EQ(paidAsPlainLeft, 1) << "the plain guest paid as it left";
    EXPECT_EQ(floor->payingPeople(), 2);
    EXPECT_EQ(pro().revenue, 120);
    EXPECT_EQ(pro().tapGuestRevenue, 0);
    EXPECT_FALSE(floor->bonusCoin(4)->visible());
}

// The first payment is made with floor 2 looked at and must be silent. Both sound counts are still
// 0 when the look returns to floor 1, so the counts of 1 at the end belong to what happened
// afterwards.
TEST_F(MainPopPayment, CoinsAndTheirSoundOnlyWhileFloorOneIsLookedAt) {
    plan({{5, 2, "50"}});
    scriptGuest(4, false);
    openShop();
    activeFloor = 2;
    ASSERT_TRUE(runUntil([&] { return floor->payingPeople() == 1; }));
    EXPECT_TRUE(floor->coin(4)->visible()) << "the coin shows whatever floor is looked at";
    EXPECT_EQ(played("SE_COIN"), 0);
    EXPECT_EQ(played("SE_TABLE_ON"), 0);
    activeFloor = 1;
    scriptGuest(5, false);
    ASSERT_TRUE(runUntil([&] { return floor->payingPeople() == 2; }));
    EXPECT_EQ(played("SE_COIN"), 1);
    EXPECT_EQ(played("SE_TABLE_ON"), 1);
}

} // namespace
} // namespace game::test

namespace game::test {
namespace {

// Dish 2's recipe with empty and filler entries between its ingredients.
class MainPopRecipe : public FloorFixture {
protected:
    // The changed table exists only in memory and is handed over under its file name; the file on
    // disk is just read.
    std::map<std::string, std::string> dataOverrides() const override {
        // Binary mode keeps the line ends and the multi-byte characters exactly as stored.
        std::ifstream in(repoRoot() / "assets/textfile/CookingData.txt", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The tabs on both sides tie the match to a whole field, so a longer recipe containing the
        // same numbers is not hit.
        const std::string from = "\t23,23,24\t";
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << "dish 2's recipe as shipped";
        // Replacing at npos would throw, so a missing recipe is reported above and the text is
        // passed on unchanged.
        if (at != std::string::npos) text.replace(at, from.size(), "\t23,|,,23,│,24\t");
        return {{"CookingData.txt", text}};
    }
};

// The altered list has six entries, of which three are real: 23, 23 and 24. One payment must
// therefore take two of item 23 and one of item 24, the same as the plain recipe would.
TEST_F(MainPopRecipe, EmptyAndFillerRecipeEntriesAreSkipped) {
    plan({{2, 1, "39"}});
    const std::int32_t herb = save().InventoryItemNum(23), turnip = save().InventoryItemNum(24);
    openShop();
    ASSERT_TRUE(runUntil([&] { return floor->payingPeople() == 1; }));
    EXPECT_EQ(save().InventoryItemNum(23), herb - 2);
    EXPECT_EQ(save().InventoryItemNum(24), turnip - 1);
}

} // namespace
} // namespace game::test
