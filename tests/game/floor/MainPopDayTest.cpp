// A business day on the main floor alone: guests come by the plan, sit, pay in plan order, leave,
// and the door closes after the last one.
#include "FloorFixture.h"

namespace game::test {
namespace {

using MainPopDay = FloorFixture;

TEST_F(MainPopDay, BuildsEveryPartWithoutComplaint) {
    for (const auto& line : logLines) {
        EXPECT_EQ(line.find("MainPop() @"), std::string::npos) << line;
        EXPECT_EQ(line.find("@ no clip"), std::string::npos) << line;
        EXPECT_EQ(line.find("がない"), std::string::npos) << line;
    }
    for (int s = 1; s <= Pro::seatsMax; ++s) {
        ASSERT_TRUE(floor->seat(s)) << s;
        ASSERT_TRUE(floor->coin(s)) << s;
        EXPECT_FALSE(floor->coin(s)->visible());
    }
    for (int i = 1; i <= MainPop::WALKER_MAX; ++i) EXPECT_FALSE(floor->moveChara(i)->visible());
}

TEST_F(MainPopDay, AWholeDayBooksThePlanAndClosesTheDoor) {
    plan({{1, 3, "100"}, {2, 2, "50"}});
    const std::int32_t cooked1 = cooked(1), cooked2 = cooked(2);
    openShop();
    ASSERT_TRUE(runUntil([&] { return floor->notifyParentBours() == 1; }));
    EXPECT_EQ(floor->payingPeople(), 5);
    EXPECT_EQ(floor->outChara(), 5);
    EXPECT_EQ(pro().revenue, 3 * 100 + 2 * 50);
    EXPECT_EQ(cooked(1) - cooked1, 3);
    EXPECT_EQ(cooked(2) - cooked2, 2);
    EXPECT_FALSE(floor->timeUpflg) << "every guest left before time-up: sold out";
    EXPECT_EQ(activeWalkers(), 0);
}

} // namespace
} // namespace game::test
