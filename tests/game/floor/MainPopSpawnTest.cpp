// Guests arriving on floor 1: the spawn timer, the seat draw, the shortages that make the floor
// wait, the order of guest types, the main tutorial's two guests and the shared guest pool.
#include "FloorFixture.h"
#include "game/floor/SubFloor.h"
#include "game/floor/VipFloor.h"

namespace game::test {
namespace {

using MainPopSpawn = FloorFixture;

// The spawn count grows by the speed on each tick and a guest is due from 28.8. At speed 1, 28 is
// too little and 29 enough. At speed 3, the ninth tick gives 27 and the tenth 30, so arrivals lie
// 30 apart on the timer although only ten frames pass.
TEST_F(MainPopSpawn, AGuestComesEvery29FramesAtSpeedOneAndEveryTenAtSpeedThree) {
    for (const int speed : {1, 3}) {
        SCOPED_TRACE(speed);
        floor->popClose();
        plan({{5, 3, "50"}});
        startDay();
        driving = true;
        for (int press = 1; press < speed; ++press) pressSpeed();
        std::vector<std::int32_t> arrivals;
        // The frame limit ends the loop if guests stop coming; the size check after it then fails
        // before the gaps are read by index.
        for (int frame = 1; frame <= 120 && floor->numbeVisitors() < 3; ++frame) {
            const std::int32_t before = floor->numbeVisitors();
            run(1);
            if (floor->numbeVisitors() > before) arrivals.push_back(floor->timer);
        }
        ASSERT_EQ(arrivals.size(), 3u);
        // Arrivals land on business ticks; a tick counts the speed, a new guest needs 28.8 frames' worth.
        const std::int32_t gap = speed == 1 ? 29 : 30;
        EXPECT_EQ(arrivals[2] - arrivals[1], gap);
        EXPECT_EQ(arrivals[1] - arrivals[0], gap);
        ASSERT_TRUE(runUntil([&] { return floor->notifyParentBours() == 1; }));
    }
}

// One draw is made per tick while a guest is due. A refused draw leaves the count running, so the
// next tick tries again at once and the guest does not wait another 29 ticks.
TEST_F(MainPopSpawn, ATakenOrMissingSeatMakesTheGuestWaitForTheNextFrameWithANewDraw) {
    for (int row = 5; row <= 8; ++row) save().changeShopImage(row, 0);
    // Changing the save alone is not enough here; the floor is told to take over the new table
    // rows before the day starts.
    floor->upgradeShopImage(); // no tables: only counter seats 1 to 3 remain
    plan({{5, 3, "50"}});
    scriptGuest(1, false);
    openShop();
    ASSERT_TRUE(runUntil([&] { return floor->numbeVisitors() == 1; }, 100));
    ASSERT_EQ(floor->sitChairCount(1), 1);
    // An arrival leaves the count at 1, so 28 more ticks bring it to 29 and the next tick makes a
    // draw.
    run(28);
    // The three draws are used up in this order, one per tick: seat 1 is taken, seat 6 does not
    // exist, and seat 2 lets the guest in.
    scriptGuest(1, false, false); // taken
    scriptGuest(6, false, false); // a back seat of a table not bought
    scriptGuest(2, false);
    const std::int32_t due = floor->count();
    ASSERT_GE(due, 29);
    run(1);
    EXPECT_EQ(floor->numbeVisitors(), 1);
    EXPECT_EQ(floor->count(), due + 1) << "the timer is not reset";
    run(1);
    EXPECT_EQ(floor->numbeVisitors(), 1);
    run(1);
    EXPECT_EQ(floor->numbeVisitors(), 2);
    EXPECT_EQ(floor->sitChairCount(2), 1);
    // Only the successful draw starts the count again.
    EXPECT_EQ(floor->count(), 1);
}

// Two different shortages must hold guests back: no free walker at all, or 30 walkers out with one
// guest of each type. In both cases the spawn count runs on, so a guest comes on the first tick
// after the walkers are freed.
TEST_F(MainPopSpawn, NoGuestComesWhileEveryWalkerIsOutOrEveryTypeIsOnTheFloor) {
    for (const int busy : {MainPop::WALKER_MAX, 30}) {
        SCOPED_TRACE(busy);
        floor->popClose();
        plan({{5, 5, "50"}});
        openShop();
        for (int i = 1; i <= busy; ++i) {
            // The types repeat after 30, so walker 31 would get the type of walker 1.
            floor->moveChara(i)->Init(Pro::CHARA_TYPE_ARR[static_cast<std::size_t>((i - 1) % 30)], 21, 1, 0, 1);
        }
        // Opening the shop already runs a business tick, so the number of visitors is read here
        // and not assumed to be 0.
        const std::int32_t before = floor->numbeVisitors();
        run(60);
        EXPECT_EQ(floor->numbeVisitors(), before);
        EXPECT_GE(floor->count(), 60) << "still due";
        for (int i = 1; i <= MainPop::WALKER_MAX; ++i) floor->moveChara(i)->setActive(0);
        run(1);
        EXPECT_EQ(floor->numbeVisitors(), before + 1);
        // Jumping past the limit ends the day without playing the rest of the plan.
        floor->timer = 24 * 180 + 1;
        ASSERT_TRUE(runUntil([&] { return floor->notifyParentBours() == 1; }));
    }
}

// A type may come back once its walker is inactive, so the tally is started afresh on every tick
// and only guests present together are compared.
TEST_F(MainPopSpawn, ANewGuestIsOfATypeNotOnTheFloor) {
    plan({{5, 60, "50"}});
    openShop();
    for (int frame = 0; frame < 2000; ++frame) {
        run(1);
        std::vector<int> seen(30, 0);
        for (int i = 1; i <= MainPop::WALKER_MAX; ++i) {
            const auto w = floor->moveChara(i);
            if (w->active() == 0) continue;
            // A negative type index would read outside the tally, so the test has to stop here.
            ASSERT_GE(w->typeIndex(), 0);
            // The post-increment checks the old value: the first guest of a type finds 0, a second
            // one finds 1 and fails.
            ASSERT_EQ(seen[static_cast<std::size_t>(w->typeIndex())]++, 0) << w->charaImage << " twice";
        }
    }
}

// Sorting removes the order, so finding i at position i for all 30 places proves that no index is
// missing or doubled.
TEST_F(MainPopSpawn, TheRandomOrderOfTypesIsAPermutationDrawnAnew) {
    const auto first = floor->init(29, 30);
    std::vector<std::int32_t> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 30; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
    EXPECT_NE(floor->init(29, 30), first);
}

// The first guest is plain and takes seat 2, the second is a bonus guest on seat 1. When the
// second one's icon appears the business timer stops, and it moves again only after the tap.
TEST_F(MainPopSpawn, TheMainTutorialSeatsTwoGuestsAndHoldsTheFloorForTheTap) {
    save().setMainTutorialFlg(1);
    plan({{38, 2, "30"}});
    openShop();
    ASSERT_TRUE(runUntil([&] { return floor->numbeVisitors() == 2; }, 200));
    const auto first = walkerOf(2);
    const auto second = walkerOf(1);
    ASSERT_TRUE(first && second) << "counter seat 2, then counter seat 1";
    EXPECT_EQ(first->bonusFlg, 0);
    EXPECT_EQ(second->bonusFlg, 1);

    ASSERT_TRUE(runUntil([&] { return floor->seat(1)->bonus(); }, 400));
    // The timer is read on the tick the icon appears, so any step taken during the hold would show
    // as a difference.
    const std::int32_t heldAt = floor->timer;
    std::vector<int> overlay;
    // Twelve ticks cover both sides of the change: eight without the overlay notice, then four
    // with it.
    for (int frame = 1; frame <= 12; ++frame) {
        run(1);
        overlay.push_back(floor->notifyParentTutorial());
    }
    EXPECT_EQ(overlay, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1})) << "from the ninth frame of the hold";
    EXPECT_EQ(floor->timer, heldAt) << "the floor stands still";
    EXPECT_TRUE(floor->seat(1)->bonus());

    tapSeat(1);
    run(2);
    EXPECT_FALSE(floor->seat(1)->bonus());
    EXPECT_GT(floor->timer, heldAt) << "the tap lets the floor go on";
    EXPECT_EQ(floor->notifyParentTutorial(), 0);
    ASSERT_TRUE(runUntil([&] { return floor->notifyParentBours() == 1; }, 1000));
    EXPECT_FALSE(floor->timeUpflg) << "closed early";
    EXPECT_EQ(floor->numbeVisitors(), 2);
    EXPECT_EQ(pro().revenue, 60);
    EXPECT_EQ(pro().tapGuestCnt, 1);
    EXPECT_GT(pro().tapGuestRevenue, 0);
}

// The tutorial sends two guests even when the plan has one dish. The second payment is still
// counted, so two guests have paid, but it adds no revenue, no cooked dish and no coin: the day
// ends with 30 and not 60.
TEST_F(MainPopSpawn, ATutorialPlanOfOneGuestGivesTheSecondNoDishAndBooksNothingForIt) {
    save().setMainTutorialFlg(1);
    plan({{38, 1, "30"}});
    const std::int32_t cooked38 = cooked(38);
    openShop();
    ASSERT_TRUE(runUntil([&] { return floor->seat(1)->bonus(); }, 600));
    EXPECT_EQ(walkerOf(1)->foodNo, 0) << "the second guest is beyond the plan";
    // Payments go by payment order: the bonus guest's icon pays the plan's one dish, and the
    // first guest's payment as it leaves is the one beyond the plan.
    EXPECT_TRUE(floor->coin(1)->visible());
    // The overlay comes up on the ninth frame of the hold, so nine ticks are needed before
    // tapping.
    run(9); // the overlay lets the tap through
    tapSeat(1);
    ASSERT_TRUE(runUntil([&] { return floor->notifyParentBours() == 1; }, 1000));
    EXPECT_EQ(pro().revenue, 30);
    EXPECT_EQ(cooked(38) - cooked38, 1);
    EXPECT_EQ(floor->payingPeople(), 2);
    EXPECT_FALSE(floor->coin(2)->visible()) << "the payment beyond the plan shows no coin";
    int warnings = 0;
    // The log text is matched in part, so the guest's message and the payment's message are both
    // found by the same words.
    for (const auto& line : logLines) warnings += line.find("予定を超える") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 2) << "the guest and the payment, each logged once";
}

// Upper floors that record their turn and take one guest of the pool when they have their turn.
std::vector<std::int32_t>* relayOrder = nullptr;
// The override does not call the base loop, so these floors seat nobody and do nothing beyond
// noting their number and raising the shared count. A guest is taken only while the count is below
// the plan's maximum and guests are let in.
template <class Base>
class RecordingFloor : public Base {
public:
    void play_loop() override {
        if (relayOrder) relayOrder->push_back(this->floorNo);
        if (this->notifyParentGuestIN() < this->VISITORS_MAX && this->gestInFlg) {
            this->setNotifyParentGuestIN(this->notifyParentGuestIN() + 1);
        }
    }
};

class MainPopPool : public FloorFixture {
protected:
    // The list is connected before the floor is built and disconnected after it is torn down, so a
    // floor's turn during either step still has a valid list to write to.
    void SetUp() override {
        relayOrder = &order;
        FloorFixture::SetUp();
    }
    // The recording classes are bound under the names of the real ones, so the floor under test
    // builds them in their place.
    void bindTestClasses(rt::ClipLibrary& classes) override {
        classes.bind<RecordingFloor<SubFloor>>("SubFloor");
        classes.bind<RecordingFloor<VipFloor>>("VipFloor");
    }
    void TearDown() override {
        FloorFixture::TearDown();
        relayOrder = nullptr;
    }
    std::vector<std::int32_t> order;
};

// With a plan of four, the first business tick gives one guest each to floors 4, 2 and 3, which
// makes three. On the next tick all have their turn again, but floor 4 comes first and takes the
// last guest, so the others find the count at its maximum.
TEST_F(MainPopPool, TheUpperFloorsGetTheirTurnInVipTwoThreeOrderAndShareOneCount) {
    plan({{5, 4, "50"}});
    openShop(); // its last tick is the first business frame
    EXPECT_EQ(order, (std::vector<std::int32_t>{4, 2, 3}));
    EXPECT_EQ(floor->numbeVisitors(), 3) << "each upper floor took a guest of the one plan";
    // The record is emptied so that the next comparison covers a single tick.
    order.clear();
    run(1);
    EXPECT_EQ(order, (std::vector<std::int32_t>{4, 2, 3}));
    EXPECT_EQ(floor->numbeVisitors(), 4) << "the earlier floor in the order got the last guest";
    run(40);
    EXPECT_EQ(floor->numbeVisitors(), 4) << "the plan bounds every floor together";
}

} // namespace
} // namespace game::test
