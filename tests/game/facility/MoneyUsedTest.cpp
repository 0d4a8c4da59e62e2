// The money-used statistic of the play data: what purchases paid, whatever else came in. Money
// made while away is no revenue, so takings less money held would call it spent (and below 0).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/debug/TestDataPop.h"
#include "game/facility/HouchiBonusPop.h"
#include "game/facility/ShopUpdateAnimMC.h"
#include "runtime/display/TextField.h"
#include "tests/game/facility/FacilityFixture.h"

namespace game::test {
namespace {

// Plays days, absences and purchases one after another and checks after each that the money-used
// counter moved by the purchase prices alone. Income goes through takings and awayThreeHours,
// spending through buy, and each helper leaves both the save and the tables current for the next.
// The counter is read from memory and from the store, so a change that was never saved shows up
// too.
class MoneyUsed : public FacilityFixture {
protected:
    void buy(std::int32_t number, std::int32_t level) {
        const auto anim = place<ShopUpdateAnimMC>();
        playPurchase(*anim, number, level);
        // upgradeFlg tells a purchase from a refusal; without this check a refused one would only
        // show later as wrong sums.
        ASSERT_TRUE(anim->upgradeFlg) << number << " at " << level;
        anim->popClose();
        settle(*anim);
        root->removeChild(anim.get());
    }
    void takings(std::int32_t revenue) {
        // setMoney adds to what is held, as the expected held + 80000 shows; it does not replace
        // it.
        save().setMoney(revenue);
        save().setRevenueALL(revenue);
        // The day's revenue is also the base of the next idle bonus, so it must be set before
        // awayThreeHours.
        save().setYesterdayRevenue(revenue);
        save().dayDataSave();
        tables().loadSaveData();
    }
    void awayThreeHours() {
        // An absence of exactly the cap pays the whole of yesterday's revenue, which keeps the
        // expected sums whole.
        root->so->set("chudanTime", static_cast<double>(rt().clock().wallMs()) - SaveDataManager::CHUDAN_TIME_MAX);
        ASSERT_TRUE(save().houchiBonusMoney());
        const auto pop = place<HouchiBonusPop>();
        pop->popOpen();
        settle(*pop);
        // The pop-up is closed without its normal button, which would have updated the tables'
        // money, so they are reloaded here.
        tables().loadSaveData();
        root->removeChild(pop.get());
    }
    // What a restart reads from the last flush.
    std::int32_t storedUsed() { return rt::toInt32(stored("logUseAllMoney").toNumber()); }
};

TEST_F(MoneyUsed, CountsWhatPurchasesPaidAndNothingThatCameIn) {
    const std::int32_t table = pro().getShopUpgradeCost(5, 2);
    const std::int32_t floor2 = tables().getFloorUnlockMoney(2);
    // A price of 0 would let the counter pass without ever moving.
    ASSERT_GT(table, 0);
    ASSERT_GT(floor2, 0);
    const std::int32_t held = save().money();
    const std::int32_t spent = save().logUseAllMoney;
    struct Step {
        const char* what;
        std::function<void()> play;
        std::int32_t used, money;
    };
    // The steps build on one another and cannot be reordered. After the first absence, takings of
    // 80000 stand against 160000 gained, so revenue less money would give -80000 where nothing was
    // spent. The lambdas run at s.play(), not while the table is built.
    const Step steps[] = {
        {"a day's takings of 80000", [&] { takings(80000); }, spent, held + 80000},
        {"three hours away pay one day's takings", [&] { awayThreeHours(); }, spent, held + 160000},
        {"a table to level 2", [&] { buy(5, 2); }, spent + table, held + 160000 - table},
        {"the second floor", [&] { buy(102, 1); }, spent + table + floor2, held + 160000 - table - floor2},
        {"the next day's takings of 5000", [&] { takings(5000); }, spent + table + floor2, held + 165000 - table - floor2},
        {"away again", [&] { awayThreeHours(); }, spent + table + floor2, held + 170000 - table - floor2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.play();
        EXPECT_EQ(save().money(), s.money);
        EXPECT_EQ(save().logUseAllMoney, s.used);
        EXPECT_EQ(storedUsed(), s.used) << "stored with the step's own save";
    }
    // The play-data pop-up shows it as the fifth value of its line.
    const auto pop = rt::make<TestDataPop>();
    root->addChild(pop);
    pop->startPop();
    // The index counts from 0, and the figure is written as plain digits without separators.
    EXPECT_EQ(pop->text(4)->text(), std::to_string(spent + table + floor2));
}

} // namespace
} // namespace game::test
