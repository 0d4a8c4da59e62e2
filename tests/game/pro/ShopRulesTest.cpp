// Prices, bonuses, the affordable list and the automatic buying of the balance simulation,
// over the shipped facility prices.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "tests/game/pro/ShopFakes.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/ScriptedDraws.h"

namespace game::test {
namespace {

// One expected price and bonus. The number is a slot, 1 to 18, or 100 plus a floor for an unlock;
// the level is the one being bought, not the one held.
struct PriceCase {
    const char* name;
    std::int32_t no;
    std::int32_t level;
    std::int32_t price;
    std::int32_t bonus;
};

class ShopPrices : public ::testing::TestWithParam<PriceCase> {};

TEST_P(ShopPrices, PriceAndBonusOfAStep) {
    ShopWorld w;
    const PriceCase& c = GetParam();
    EXPECT_EQ(w.pro.getShopUpgradeCost(c.no, c.level), c.price);
    EXPECT_EQ(w.pro.getSetsubiBonus(c.no, c.level), c.bonus);
}

// The table cases sit on the edges of each floor's slot range: 5 to 8 on floor 1, 9 to 12 on floor
// 2 and 14 to 17 on floor 3. An off-by-one in the mapping from slot to floor would pick another
// table, such as 450000 instead of 1500 for slot 8. The case names become test names, so they must
// be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Steps, ShopPrices,
    ::testing::Values(PriceCase{"floorLevel2", 1, 2, 3200, 30}, PriceCase{"counterLevel2", 2, 2, 2400, 15},
                      PriceCase{"counterFrontLevel3", 3, 3, 27000, 90},
                      PriceCase{"kitchenLevel10", 4, 10, 15360000, 2000},
                      // The facility tutorial's step costs 100; its bonus is the table's.
                      PriceCase{"tutorialTableLevel2", 6, 2, 100, 5},
                      PriceCase{"tutorialTableLevel3", 6, 3, 6000, 10},
                      PriceCase{"otherFloor1TableLevel2", 5, 2, 1500, 5},
                      PriceCase{"lastFloor1Table", 8, 2, 1500, 5}, PriceCase{"firstFloor2Table", 9, 2, 450000, 75},
                      PriceCase{"lastFloor2TableLevel10", 12, 10, 9841500, 750},
                      PriceCase{"firstFloor3Table", 14, 2, 2000000, 500},
                      PriceCase{"lastFloor3TableLevel10", 17, 10, 77760000, 5000},
                      PriceCase{"entranceIsAFloorSlot", 13, 2, 3200, 30}, PriceCase{"level11", 1, 11, 0, 0},
                      PriceCase{"level11Table", 6, 11, 0, 0},
                      // Floor unlocks ignore the level.
                      PriceCase{"unlockFloor2", 102, -1, 150000, 40}, PriceCase{"unlockFloor3", 103, 5, 900000, 40},
                      PriceCase{"unlockVip", 104, -1, 4000000, 60}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a level, the row of the level already held is used, not the next one: slot 7 at level 4
// gives 30000, while the step to level 5 would be 120000. Slot 6 at level 2 still answers with the
// flat 100.
TEST(ShopPriceRules, DefaultLevelIsTheSlotsCurrentLevel) {
    ShopWorld w;
    w.save->levels[7] = 4;
    EXPECT_EQ(w.pro.getShopUpgradeCost(7), 30000);
    EXPECT_EQ(w.pro.getSetsubiBonus(7), 15);
    w.save->levels[6] = 2;
    EXPECT_EQ(w.pro.getShopUpgradeCost(6), 100);
}

// Slot 2 is a valid slot, but its kind matches none of the known names, so neither a price nor a
// bonus can be chosen.
TEST(ShopPriceRules, UnknownKindOrChoiceGivesMinusOne) {
    ShopWorld w;
    w.tables->kinds[2] = "bar";
    EXPECT_EQ(w.pro.getShopUpgradeCost(2, 2), -1);
    EXPECT_EQ(w.pro.getSetsubiBonus(2, 2), -1);
}

// Uses the runtime fixture because these tests read the log lines it collects.
class ShopPriceErrors : public rt::test::RuntimeFixture {};

TEST_F(ShopPriceErrors, ChoicesOutsideTheSlotsAndFloorsAreLoggedAndPriceMinusOne) {
    ShopWorld w;
    // 0 and 19 lie just outside the slots, and 100 and 105 lie outside the floor unlocks 102 to
    // 104.
    for (const std::int32_t no : {0, 19, 100, 105}) {
        // Cleared for each number, so that an earlier message cannot satisfy the check for a later
        // one.
        logLines.clear();
        EXPECT_EQ(w.pro.getShopUpgradeCost(no, 2), -1) << no;
        EXPECT_TRUE(logged("getShopUpgradeCost()")) << no;
    }
    EXPECT_EQ(w.pro.getSetsubiBonus(0, 2), -1);
    EXPECT_TRUE(logged("getSetsubiBonus()"));
}

// ---- any upgrade affordable ---------------------------------------------------------------

TEST(ShopUpdateFlg, CheapestNextStepDecides) {
    ShopWorld w;
    // The cheapest steps of a new shop are the floor-1 tables at 1500: one coin less is not
    // enough, the exact price is.
    w.tables->money = 1499;
    EXPECT_FALSE(w.pro.shopUpdateFlg());
    w.tables->money = 1500;
    EXPECT_TRUE(w.pro.shopUpdateFlg());
}

TEST(ShopUpdateFlg, TutorialTableIsPricedByTheTable) {
    ShopWorld w;
    // Leaves slot 6 as the single slot with a next step. The flag compares the money with 1500
    // from the table, although getShopUpgradeCost() answers 100 for the same step.
    w.save->allLevels(10);
    w.save->levels[6] = 1;
    w.tables->money = 100;
    EXPECT_EQ(w.pro.getShopUpgradeCost(6, 2), 100);
    EXPECT_FALSE(w.pro.shopUpdateFlg());
}

// Slot 9 stands on floor 2 and slot 15 on floor 3, each the one unfinished slot of its floor. The
// first check also shows that floor unlocks do not count for this flag, since the money would pay
// for any of them.
TEST(ShopUpdateFlg, UpperFloorTablesCountOnlyOnceTheFloorIsOpen) {
    ShopWorld w;
    w.save->allLevels(10);
    w.save->levels[9] = 1;
    w.save->levels[15] = 1;
    w.tables->money = 999999999;
    EXPECT_FALSE(w.pro.shopUpdateFlg());
    w.save->floors[3] = 1;
    EXPECT_TRUE(w.pro.shopUpdateFlg());
    // Floor 3 is closed again, so now slot 9 alone makes the answer true.
    w.save->floors = {0, 1, 1, 0, 0};
    EXPECT_TRUE(w.pro.shopUpdateFlg());
}

// Level 10 has no next step, so even ample money with every floor open gives false.
TEST(ShopUpdateFlg, NothingAtTheTopLevel) {
    ShopWorld w;
    w.save->allLevels(10);
    w.save->floors = {0, 1, 1, 1, 1};
    w.tables->money = 999999999;
    EXPECT_FALSE(w.pro.shopUpdateFlg());
}

// ---- affordable list ------------------------------------------------------------------------

std::set<std::int32_t> choices(const std::vector<Pro::UpgradeChoice>& list) {
    // A set drops the order, which equally priced steps leave open, but it would also hide an
    // entry listed twice.
    std::set<std::int32_t> out;
    for (const auto& e : list) out.insert(e.UpgradeType);
    return out;
}

// Equal neighbours pass, as the four tables at 1500 need.
bool ascending(const std::vector<Pro::UpgradeChoice>& list) {
    return std::ranges::is_sorted(list, {}, &Pro::UpgradeChoice::UseMoney);
}

TEST(ShopUpGradeMoneyMin, NewShopWithALittleMoney) {
    ShopWorld w;
    // Exactly the price of counter_front at level 2, so slot 3 is just included, while the kitchen
    // at 8000 is left out. Each step is compared with the whole purse, not with what the cheaper
    // ones would leave.
    w.tables->money = 5400;
    const auto list = w.pro.shopUpGradeMoneyMin();
    EXPECT_TRUE(ascending(list));
    EXPECT_EQ(choices(list), (std::set<std::int32_t>{1, 2, 3, 5, 6, 7, 8}));
    // The tutorial table is listed at the table's price, not at 100.
    const auto six = std::ranges::find(list, 6, &Pro::UpgradeChoice::UpgradeType);
    // The iterator is dereferenced next, so a missing entry has to end the test here.
    ASSERT_NE(six, list.end());
    EXPECT_EQ(six->UseMoney, 1500);
    EXPECT_EQ(list.back(), (Pro::UpgradeChoice{3, 5400}));
}

// All three locked floors are offered together, with no need to open floor 2 before floor 3. Slots
// 9 to 12 and 14 to 17 stay out until their floor is open.
TEST(ShopUpGradeMoneyMin, LockedFloorsOfferTheirUnlockNotTheirTables) {
    ShopWorld w;
    w.tables->money = 999999999;
    const auto list = w.pro.shopUpGradeMoneyMin();
    EXPECT_TRUE(ascending(list));
    EXPECT_EQ(choices(list), (std::set<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 102, 103, 104}));
    // Sorting puts the unlocks among the slots by price: 8000 < 150000 < 900000 < 4000000.
    EXPECT_EQ(list[list.size() - 3], (Pro::UpgradeChoice{102, 150000}));
    EXPECT_EQ(list[list.size() - 2], (Pro::UpgradeChoice{103, 900000}));
    EXPECT_EQ(list.back(), (Pro::UpgradeChoice{104, 4000000}));
}

// Slots 13 and 18 are still at level 1 here and yet are not listed, because buying slot 1 raises
// them along with it. With floors 2 and 3 open, 104 is the one unlock left.
TEST(ShopUpGradeMoneyMin, OpenFloorsListTheirTablesButNeverTheEntrances) {
    ShopWorld w;
    w.save->floors = {0, 1, 1, 1, 0};
    w.tables->money = 999999999;
    const auto set = choices(w.pro.shopUpGradeMoneyMin());
    EXPECT_EQ(set, (std::set<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 104}));
}

TEST(ShopUpGradeMoneyMin, EmptyWhenEverythingIsBought) {
    ShopWorld w;
    w.save->allLevels(10);
    w.save->floors = {0, 1, 1, 1, 1};
    w.tables->money = 999999999;
    EXPECT_TRUE(w.pro.shopUpGradeMoneyMin().empty());
    // With an empty list the automatic buying must return without spending or logging anything.
    w.pro.shopUpdateSkip();
    EXPECT_EQ(w.tables->money, 999999999);
    EXPECT_TRUE(w.lines.empty());
}

// ---- automatic buying -----------------------------------------------------------------------

struct SkipCase {
    const char* name;
    // With 0, all slots stay at level 10, so a floor unlock is the one thing for sale.
    std::int32_t slot;       // the one slot left below level 10 (0: none)
    std::int32_t level;      // its level
    std::array<std::int32_t, 5> floors;
    std::int64_t money;
    std::int64_t moneyAfter;
    std::int32_t levelAfter;
    // Counted from the 10 that FakeSave starts with.
    std::int64_t bonusAdded;
};

class ShopUpdateSkip : public ::testing::TestWithParam<SkipCase> {};

TEST_P(ShopUpdateSkip, ChargesAndCreditsEveryStepAsThePopUpsDo) {
    const SkipCase& c = GetParam();
    ShopWorld w;
    w.save->allLevels(10);
    if (c.slot > 0) {
        w.save->levels[static_cast<std::size_t>(c.slot)] = c.level;
        // The displayed level is lowered too; otherwise it would already be 10 and could not show
        // that the purchase updated it.
        w.save->looks[static_cast<std::size_t>(c.slot)] = c.level;
    }
    w.save->floors = c.floors;
    w.tables->money = c.money;
    w.pro.shopUpdateSkip();
    EXPECT_EQ(w.tables->money, c.moneyAfter);
    EXPECT_EQ(w.save->spent, c.money - c.moneyAfter) << "what it paid counts as money spent";
    EXPECT_EQ(w.save->bonusTotal - 10, c.bonusAdded);
    if (c.slot > 0) {
        EXPECT_EQ(w.save->levels[static_cast<std::size_t>(c.slot)], c.levelAfter);
        EXPECT_EQ(w.save->looks[static_cast<std::size_t>(c.slot)], c.levelAfter);
    }
    // Buying ends when nothing affordable is left, not when the money is gone. The tutorial case
    // keeps 1400 because level 3 costs 6000.
    EXPECT_TRUE(w.pro.shopUpGradeMoneyMin().empty());
}

// The tutorial case needs 1500 in hand because the step is listed at that price, but 100 is
// charged, leaving 1400. counterTwoLevels pays 2400 + 12000 = 14400 in two purchases and gains 15
// + 30 = 45. The floor-2 case is one coin short of 450000, so nothing moves.
INSTANTIATE_TEST_SUITE_P(
    Steps, ShopUpdateSkip,
    ::testing::Values(
        // Mended: slot 5 pays its table price and bonus, not a flat 100 with no bonus.
        SkipCase{"slot5PaysTheTable", 5, 3, {0, 1, 1, 1, 1}, 30000, 0, 4, 15},
        // Mended: the tutorial table's step is charged 100, as the upgrade pop-up charges it.
        SkipCase{"tutorialTableCharges100", 6, 1, {0, 1, 1, 1, 1}, 1500, 1400, 2, 5},
        SkipCase{"counterTwoLevels", 2, 1, {0, 1, 1, 1, 1}, 14400, 0, 3, 45},
        SkipCase{"floor2TablePaysFloor2Prices", 10, 1, {0, 1, 1, 1, 1}, 449999, 449999, 1, 0},
        // Mended: floor unlocks add 40 (60 for the VIP floor) to the bonus total.
        SkipCase{"unlockFloor2", 0, 0, {0, 1, 0, 1, 1}, 150000, 0, 0, 40},
        SkipCase{"unlockVip", 0, 0, {0, 1, 1, 1, 0}, 4000000, 0, 0, 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShopUpdateSkipFloor, FloorSlotRaisesBothEntrancesAndLogsTheStep) {
    ShopWorld w;
    w.save->allLevels(10);
    // Slots 1, 13 and 18 start level with each other; the single purchase of slot 1 for 3200 must
    // lift all three to level 2.
    for (const std::size_t s : {1u, 13u, 18u}) w.save->levels[s] = w.save->looks[s] = 1;
    w.save->floors = {0, 1, 1, 1, 1};
    w.tables->money = 3200;
    w.pro.shopUpdateSkip();
    EXPECT_EQ(w.tables->money, 0);
    for (const std::size_t s : {1u, 13u, 18u}) {
        EXPECT_EQ(w.save->levels[s], 2) << s;
        EXPECT_EQ(w.save->looks[s], 2) << s;
    }
    // One bonus for the step, not one per raised slot.
    EXPECT_EQ(w.save->bonusTotal, 10 + 30);
    EXPECT_EQ(w.save->bonusCalls, 1);
    // A slot purchase writes two lines, the choice and then the level reached.
    EXPECT_EQ(w.lines, (std::vector<std::string>{"強化項目1", "強化2"}));
}

TEST(ShopUpdateSkipFloor, UnlockOpensTheFloorAndLogsIt) {
    ShopWorld w;
    w.save->allLevels(10);
    w.save->floors = {0, 1, 1, 0, 1};
    w.tables->money = 900000;
    w.pro.shopUpdateSkip();
    EXPECT_EQ(w.save->floors[3], 1);
    // An unlock has no level, so it writes the choice line alone.
    EXPECT_EQ(w.lines, (std::vector<std::string>{"強化項目103"}));
}

TEST(ShopUpdateSkipRun, FromANewShopItBuysUntilNothingIsAffordable) {
    ShopWorld w;
    // Enough for all cheap steps and one floor: 1100000 - 851400 = 248600, and the second floor
    // takes 150000. The remaining 98600 is less than the next cheapest step, the kitchen's level 4
    // at 160000, so buying ends there.
    w.tables->money = 1100000;
    w.pro.shopUpdateSkip();
    EXPECT_GE(w.tables->money, 0);
    EXPECT_TRUE(w.pro.shopUpGradeMoneyMin().empty());
    // Every step is credited once, floor unlocks included.
    const auto steps = std::ranges::count_if(w.lines, [](const std::string& l) { return l.starts_with("強化項目"); });
    // Counting by the choice prefix skips the level lines, which would count each slot purchase
    // twice.
    EXPECT_EQ(steps, w.save->bonusCalls);
    EXPECT_GT(steps, 10);
    // Every floor-1 step below 150000 costs 851400 in all; then the second floor is the cheapest.
    EXPECT_EQ(w.save->floors[2], 1);
    // The cheapest step is always taken first: the first purchases are the 1500 tables.
    ASSERT_GE(w.lines.size(), 2u);
    // Four tables share the lowest price, and which of them goes first is left open.
    EXPECT_TRUE(w.lines[0] == "強化項目5" || w.lines[0] == "強化項目6" || w.lines[0] == "強化項目7" ||
                w.lines[0] == "強化項目8");
}

class ShopUpdateSkipGuard : public rt::test::RuntimeFixture {};

// Discards every write and keeps reporting level 1 with floor 1 open, so the same cheapest step is
// offered again after each purchase.
class StuckSave final : public ShopRuleSave {
public:
    std::int32_t upgradeShop(std::int32_t) const override { return 1; }
    void SetupgradeShop(std::int32_t) override {}
    void changeShopImage(std::int32_t, std::int32_t) override {}
    void SetsetubiBonus(std::int64_t) override {}
    void addLogUseMoney(std::int64_t) override {}
    std::int32_t getFloorStat(std::int32_t f) const override { return f == 1 ? 1 : 0; }
    void setFloorStat(std::int32_t) override {}
    bool isMapUnlook(std::int32_t) const override { return false; }
    std::int32_t money() const override { return 0; }
    std::int32_t getCatLevel() const override { return 1; }
};

// The list never empties through progress here, so the loop needs a stop of its own and has to log
// it. The money still drops, which shows that purchases were attempted. The null debug sink must
// be accepted as well.
TEST_F(ShopUpdateSkipGuard, PurchasesThatDoNotTakeEffectStopTheLoop) {
    auto tables = std::make_shared<FakeTables>();
    tables->money = 999999999;
    Pro pro(Pro::Layout{}, Pro::Links{tables, std::make_shared<StuckSave>(), nullptr});
    pro.shopUpdateSkip();
    EXPECT_TRUE(logged("shopUpdateSkip()"));
    EXPECT_LT(tables->money, 999999999);
}

// ---- revenue reference and areas ------------------------------------------------------------

TEST(RevenueMAX, ByTheNumberOfUnlockedAreas) {
    // Pairs of the number of unlocked areas and the expected revenue, from no area to all ten.
    const std::vector<std::pair<std::int32_t, std::int32_t>> cases{{0, 0}, {1, 5967}, {5, 1868013}, {10, 58153333}};
    for (const auto& [open, expected] : cases) {
        ShopWorld w;
        // Clears area 1 too, which FakeSave opens by default; otherwise the case of 0 areas would
        // really have one.
        w.save->maps.fill(false);
        for (std::int32_t a = 1; a <= open; ++a) w.save->maps[static_cast<std::size_t>(a)] = true;
        EXPECT_EQ(w.pro.RevenueMAX(), expected) << open;
    }
}

TEST(MapUnlockFlg, TheFirstLockedAreaDecides) {
    ShopWorld w;
    w.tables->areas[2].price = 3000;
    // A cheap area further on, as bait: a rule that looked at any locked area would already answer
    // true at 2999.
    w.tables->areas[4].price = 50;
    w.save->savedMoney = 2999;
    EXPECT_FALSE(w.pro.MapUnlockFlg());
    w.save->savedMoney = 3000;
    EXPECT_TRUE(w.pro.MapUnlockFlg());
    // Area 3 locked while area 4 is cheap: only area 3 counts.
    w.save->maps[2] = true;
    w.tables->areas[3].price = 60000;
    EXPECT_FALSE(w.pro.MapUnlockFlg());
    // With no locked area left there is nothing to unlock, however much money there is.
    w.save->maps.fill(true);
    w.save->savedMoney = 999999999;
    EXPECT_FALSE(w.pro.MapUnlockFlg());
}

TEST(MapUnlockFlg, NegativeMoneyDoesNotWrap) {
    ShopWorld w;
    w.tables->areas[2].price = 3000;
    // Subtracting the price first would leave the 32-bit range: -2147483648 - 3000 cannot be
    // represented and could turn up as a large positive amount.
    w.save->savedMoney = std::numeric_limits<std::int32_t>::min();
    EXPECT_FALSE(w.pro.MapUnlockFlg());
}

TEST(MapOrShopSelect, CatAboveTheLastAreasLevelsChoosesTheShop) {
    ShopWorld w;
    // Areas 1 and 2 are open, so area 2 is the last one. Its top level of 19 still counts as
    // within reach; level 20 is above it and gives 2. Area 1 keeps a top level of 0, so using it
    // by mistake would fail the first check.
    w.save->maps[2] = true;
    w.tables->areas[2].maxLevel = 19;
    w.save->catLevel = 19;
    EXPECT_EQ(w.pro.MapOrShopSelect(), 1);
    w.save->catLevel = 20;
    EXPECT_EQ(w.pro.MapOrShopSelect(), 2);
}

// ---- monster lists --------------------------------------------------------------------------

class EnemyLists : public rt::test::RuntimeFixture {
protected:
    EnemyLists() {
        // Ordinary levels 1 to 9, sub-boss level 15, boss level 20 and price 0, then the monsters.
        // 46 is marked as sub-boss and 1 as boss.
        w.tables->areas[1] = Area{1, 9, 15, 20, 0, {49, 36, 46, 1}};
        w.tables->rarity = {{46, 2}, {1, 3}};
    }
    ShopWorld w;
};

TEST_F(EnemyLists, BossesKeepTheirLevelsAndOthersRollWithinTheArea) {
    // The lists do not exist until the first refresh, so readers must not assume a value.
    EXPECT_FALSE(w.pro.enemyDataLists.has_value());
    struct Roll {
        double draw;
        std::int32_t normal;
    };
    // The nine levels share the draw evenly: 0.5 gives 1 + floor(0.5 x 9) = 5, and 0.999999 stays
    // at 9 instead of reaching 10.
    for (const Roll r : {Roll{0.0, 1}, Roll{0.5, 5}, Roll{0.999999, 9}}) {
        rt().setRandom(std::make_unique<rt::test::ScriptedDraws>(std::vector<double>{r.draw}));
        w.pro.refreshEnemyLists();
        ASSERT_TRUE(w.pro.enemyDataLists.has_value());
        const auto& lists = *w.pro.enemyDataLists;
        EXPECT_EQ(lists.size(), 10u);
        // Comparing the whole list also shows that a repeated refresh replaces the entries instead
        // of appending to them, and that the area's order is kept.
        EXPECT_EQ(lists.at(1), (std::vector<Pro::EnemyLevel>{{49, r.normal}, {36, r.normal}, {46, 15}, {1, 20}}));
        // An area without monsters still has its own, empty list.
        EXPECT_TRUE(lists.at(2).empty());
    }
}

} // namespace
} // namespace game::test
