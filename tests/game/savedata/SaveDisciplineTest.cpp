// The save groups and the reload rule, the idle bonus, and values that come from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/savedata/SaveFixture.h"

namespace game::test {
namespace {

using SaveDiscipline = SaveFixture;
// The two ends of the 32-bit range, where the money and revenue sums must stop. The clamp tests
// build their starting values from them.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The setter changes only the model's memory, while the getter answers what the store holds. So
// 900 stays invisible until the day save writes it, and the first read still gives a new save's 0.
TEST_F(SaveDiscipline, YesterdayRevenueReadsTheStoredValueUntilADaySave) {
    m().setYesterdayRevenue(900);
    EXPECT_EQ(m().yesterdayRevenue(), 0);
    m().dayDataSave();
    EXPECT_EQ(m().yesterdayRevenue(), 900);
}

TEST_F(SaveDiscipline, AReloadReplacesUnsavedChangesAndSaysWhich) {
    m().setMoney(250);
    m().timeUpdate(); // play time is dropped too, but quietly: every frame changes it
    // This setter reloads the model from the store, which is what throws away the 250 and the play
    // time. Reading money() alone does not reload, so the loss checked below comes from this call.
    m().setMainScenario(1);
    EXPECT_EQ(m().money(), 0);
    EXPECT_EQ(m()._playTime, 0);
    EXPECT_EQ(warnings("money 250 -> 0"), 1);
    EXPECT_EQ(warnings("playTime"), 0);

    m().changedInventoryItem(4, 3);
    // Marking enemy 20 as met keeps its own change and reloads the rest. The three units of
    // ingredient 4 were never saved, so they fall back to 0, while the flag reads true afterwards.
    m().newEnemyFlgFalse(20);
    EXPECT_EQ(m().InventoryItemNum(4), 0);
    EXPECT_TRUE(m().isEncounteredEnemy(20));
    EXPECT_EQ(warnings("inventoryDatas"), 1);

    // The five-fold chance belongs to no group: every reload drops it.
    m().setBonusProbabilityFive(5);
    // A day save also ends in freshly loaded values. The 5 set just before is therefore gone even
    // though a save was made, and the warning shows the value before and after.
    m().dayDataSave();
    EXPECT_EQ(m().BonusProbabilityFive(), 0);
    EXPECT_EQ(warnings("fiveBonus 5 -> 0"), 1);

    // A value of another group is lost to the day save.
    m().SetupgradeShop(6);
    // SetupgradeShop had raised slot 6 from 1 to 2 in memory only. Shop levels go with the upgrade
    // save, so this day save does not write them and the stored 1 comes back with a warning.
    m().dayDataSave();
    EXPECT_EQ(m().upgradeShop(6), 1);
    EXPECT_EQ(warnings("shopUpgradeDatas"), 1);
}

// The first look at either story list comes in the middle of a day (the planner's side-story pass,
// the result's story check): it must not put the stored stock and counts back over the day's.
TEST_F(SaveDiscipline, TheFirstLookAtTheStoryListsKeepsTheDaysUnsavedChanges) {
    // The looks run one after another on the same tables and the same model, without a restart in
    // between. What one of them does to the day's unsaved values is therefore still visible in the
    // later rounds.
    const std::vector<std::pair<const char*, std::function<void()>>> firstLooks = {
        {"main story tag", [&] { tables().getScenarioTag(1); }},
        {"main story threshold", [&] { tables().getStageUnlook_1(2); }},
        {"side story tag", [&] { tables().getSubScenarioTag(1); }},
        {"main list load", [&] { tables().loadScenarioListData(); }},
    };
    // Taken before any change, for the comparison after the loop that shows the store was left
    // alone.
    const Value storedStock = so().get("inventoryDatas");
    std::int32_t stock = 0;
    for (const auto& [name, look] : firstLooks) {
        SCOPED_TRACE(name);
        // Unsaved changes pile up: after the third look the stock must be 9 and the dish count 9 /
        // 3 = 3. A look that reloaded would drop both to their stored 0, and the sums would no
        // longer fit.
        stock += 3;
        m().changedInventoryItem(4, 3);
        m().SetcookingCnt(2, 1);
        look();
        EXPECT_EQ(m().InventoryItemNum(4), stock);
        EXPECT_EQ(m().GetcookingCnt(2), stock / 3);
        EXPECT_EQ(warnings("@"), 0);
    }
    EXPECT_EQ(so().get("inventoryDatas"), storedStock) << "nothing is written behind the day's back";
    // Only now is the day written. Finding 12 units and 4 dishes after the save proves that the
    // four looks left the model's memory whole, since the save stores what the memory holds.
    m().dayDataSave();
    EXPECT_EQ(m().InventoryItemNum(4), stock);
    EXPECT_EQ(m().GetcookingCnt(2), stock / 3);
}

// The counterpart of the reload test: a change that is saved with its own group before the next
// reload must cause no warning. The order matters, because a save of one group drops unsaved
// changes of another.
TEST_F(SaveDiscipline, SavedChangesReloadQuietly) {
    m().setMoney(250);
    m().changedInventoryItem(4, 3);
    m().SetcookingCnt(2, 1);
    m().dayDataSave();
    // The level goes with the battle save, so that save has to come before the shop change below
    // and its upgrade save.
    m().SetCatLevel(3);
    m().battleDataSave();
    m().SetupgradeShop(2);
    m().upgradeDataSave(); // the model's money follows the displayed money (0)
    // Used here for the reload it brings. By now the level, stock, dish count and shop change have
    // been saved, so there is nothing left to lose and no line to log.
    m().setMainScenario(1);
    EXPECT_EQ(warnings("@"), 0);
    EXPECT_EQ(m().getCatLevel(), 3);
    EXPECT_EQ(m().InventoryItemNum(4), 3);
    EXPECT_EQ(m().upgradeShop(2), 2);
    // Dropping unsaved stock on purpose is no slip.
    m().changedInventoryItem(4, 5);
    // Puts the stock back to the stored 3, so 3 + 5 = 8 becomes 3 again without a warning. The
    // battle save after it must also stay quiet, as memory and store then agree.
    m().resetInventoryItem();
    EXPECT_EQ(m().InventoryItemNum(4), 3);
    m().battleDataSave();
    EXPECT_EQ(warnings("@"), 0);
}

// Spending runs through the tables' displayed money, not the model's. The upgrade save takes that
// amount over into both the store and the model: 2000 - 500 = 1500. As the model follows, the
// later reload sees no difference to warn about.
TEST_F(SaveDiscipline, UpgradeSaveStoresTheDisplayedMoney) {
    m().setMoney(2000);
    m().dayDataSave();
    // Makes the tables fetch the model's money through their host. Without this step they would
    // still show the old amount, and the spending below would start from the wrong sum, hence the
    // ASSERT on the next line.
    tables().loadSaveData();
    ASSERT_EQ(tables().getNowMoney(), 2000);
    tables().setMoney(-500);
    m().upgradeDataSave();
    EXPECT_EQ(so().get("money").toInt(), 1500);
    EXPECT_EQ(m().money(), 1500);
    EXPECT_EQ(warnings("money"), 0);
}

// The expected amount is revenue, counted as at least 100, times the time away, counted as at most
// 10800000 ms, divided by 10800000. For revenue 1800 and ten minutes that is 1800 × 600000 /
// 10800000 = 100. Below ten minutes nothing is due.
TEST_F(SaveDiscipline, IdleBonus) {
    constexpr double kNotStamped = -1; // marks "no chudanTime key"
    struct Case {
        const char* what;
        double away;     // ms before now; kNotStamped: key absent; below -1: stamped in the future
        bool stampZero;  // chudanTime 0 (a new save)
        int revenue;
        int tutorial;
        bool due;
        double money;    // NaN: left as it was (not a number before any check)
    };
    // Stands for an amount the check must not touch. A model keeps this state until a check has
    // worked out a sum.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"ten minutes, R / 18", 600000, false, 1800, 0, true, 100},
        {"five hours pay three", 5 * 3600000.0, false, 1800, 0, true, 1800},
        {"small revenue counts as 100, three hours", 10800000, false, 50, 0, true, 100},
        {"small revenue, ten minutes", 600000, false, 50, 0, true, 100.0 * 600 / 10800},
        {"revenue of exactly 100", 10800000, false, 100, 0, true, 100},
        {"revenue of 101", 10800000, false, 101, 0, true, 101},
        // Marked: R / 10800 × s gives 107.00000000000001 here, which the pop-up's round-up pays as 108.
        {"107 over three hours is exactly 107", 10800000, false, 107, 0, true, 107},
        {"177 over three hours is exactly 177", 10800000, false, 177, 0, true, 177},
        {"177 over two hours", 7200000, false, 177, 0, true, 118},
        {"one ms short of ten minutes", 599999, false, 1800, 0, false, nan},
        {"no interruption stamped", kNotStamped, false, 1800, 0, false, nan},
        {"a stamp in the future", -60000, false, 1800, 0, false, nan},
        {"a new save's 0 pays three hours", 0, true, 1800, 0, true, 1800},
        {"during the tutorial: not due, amount kept", 10800000, false, 1800, 1, false, 1800},
    };
    for (const auto& c : cases) {
        // A new model for each case, so an amount worked out by the previous one cannot pass for
        // this one's result.
        auto& s = restartApp();
        s.setTutorialFlg(c.tutorial); // reloads, so before the memory-only revenue
        s.setYesterdayRevenue(c.revenue);
        // The stamp goes straight into the store after the model has started, so the check has to
        // read it from there. The exact amounts and the case of 599999 ms also need a clock that
        // stands still between this stamp and the check.
        if (c.stampZero)
            so().set("chudanTime", 0);
        else if (c.away == kNotStamped)
            so().data.erase("chudanTime");
        else
            so().set("chudanTime", static_cast<double>(now()) - c.away);
        EXPECT_EQ(s.houchiBonusMoney(), c.due) << c.what;
        // NaN is not equal even to itself, so an untouched amount has to be tested with isnan
        // rather than compared.
        if (std::isnan(c.money))
            EXPECT_TRUE(std::isnan(s.houchiMoney)) << c.what;
        else
            EXPECT_EQ(s.houchiMoney, c.money) << c.what; // exact: the pop-up rounds it up
        EXPECT_EQ(so().get("chudanTime").isUndefined(), c.away == kNotStamped) << c.what; // the check writes nothing
    }
}

// Two ways of stamping an interruption. The plain one changes the store's value but leaves the row
// as it was. The skipping one also reaches the row.
TEST_F(SaveDiscipline, InterruptionClock) {
    m().chudanTime();
    EXPECT_EQ(so().get("chudanTime").toNumber(), static_cast<double>(now()));
    EXPECT_NE(row("chudanTime")->value, std::to_string(now())); // not flushed
    m().chudanSkipTime();
    // The stamp lies 10800000 ms, three hours, in the past. That is the longest absence the idle
    // bonus pays for, so the full amount is due at once.
    EXPECT_EQ(row("chudanTime")->value, std::to_string(now() - 10800000));
}

// Sums past the 32-bit range stop at its ends.
TEST_F(SaveDiscipline, MoneyAndRevenueClampInsteadOfWrapping) {
    // The added amount is 64 bits wide so that a step far beyond the range, such as 2 to the power
    // 50, reaches the model uncut. The last case checks that a sum at the upper end can still go
    // down.
    struct Case {
        std::int32_t start;
        std::int64_t add;
        std::int32_t expected;
    };
    const Case cases[] = {
        {kMax - 10, 100, kMax},
        {kMin + 10, -100, kMin},
        {0, std::int64_t{1} << 50, kMax},
        {5, -(std::int64_t{1} << 50), kMin},
        {kMax, -1, kMax - 1},
    };
    for (const auto& c : cases) {
        for (const char* key : {"money", "revenueALL"}) {
            // The starting sum is put into the store and the app started anew, so the model gets
            // it by loading and not through the setter under test.
            so().set(key, c.start);
            so().flush();
            auto& s = restartApp();
            const bool money = std::string(key) == "money";
            // Despite their names both setters add to the present sum: kMax - 10 with 100 gives
            // kMax, not 100.
            money ? s.setMoney(c.add) : s.setRevenueALL(c.add);
            EXPECT_EQ(money ? s.money() : s.revenueALL(), c.expected) << key << " " << c.start << " + " << c.add;
        }
    }
    // A stored sum beyond the range loads at its end, and the spent-money statistic clamps too.
    so().set("money", "-3000000000");
    // Stored as text, since the number itself lies above the 32-bit range. Loading has to clamp it
    // too, not only adding.
    so().set("revenueALL", "3000000000");
    so().flush();
    auto& s = restartApp();
    EXPECT_EQ(s.money(), kMin);
    EXPECT_EQ(s.revenueALL(), kMax);
    s.addLogUseMoney(kMax);
    // The first call already fills the statistic to its end. The second would pass it, and must
    // leave it there instead of turning negative.
    s.addLogUseMoney(kMax);
    EXPECT_EQ(s.logUseAllMoney, kMax);
}

// An imported or damaged save with an out-of-range index loads the first value.
TEST_F(SaveDiscipline, OutOfRangeStoredSettingsLoadTheirFirstValue) {
    // The stored value may be of a wrong kind as well as out of range, hence a Value. The expected
    // number is what the getter answers after the restart, and the flag tells whether loading must
    // log an error.
    struct Case {
        const char* key;
        Value stored;
        std::int32_t expected;
        bool error;
    };
    // A refused value is replaced by what a new save starts with: speed 2, level 1, rank 1030,
    // gender 1, bonus 10, points 0, revenue 0. Values at the edge are paired with their
    // neighbours, so level 130 stays while 131 becomes 1, and a bonus of 0 stays while -1 becomes
    // 10.
    const Case cases[] = {
        {"writeSpeedStat", 0, 2, true},        {"writeSpeedStat", 4, 2, true},
        {"writeSpeedStat", "fast", 2, true},   {"writeSpeedStat", 3, 3, false},
        {"catLevel", 0, 1, true},              {"catLevel", 131, 1, true},
        {"catLevel", 130, 130, false},         {"rankingNum", 0, 1030, true},
        {"rankingNum", 1031, 1030, true},      {"rankingNum", -5, 1030, true},
        {"rankingNum", 1, 1, false},
        {"gender", 0, 1, true},                {"gender", 3, 1, true},
        {"gender", "girl", 1, true},           {"gender", 2, 2, false},
        {"setubiBonus", "lots", 10, true},     {"setubiBonus", std::nan(""), 10, true},
        {"setubiBonus", -1, 10, true},         {"setubiBonus", 0, 0, false},
        {"setubiBonus", 5000, 5000, false},
        {"catLevelPoint", -5, 0, true},        {"catLevelPoint", 0, 0, false},
        {"catLevelPoint", 11, 11, false},
        {"yesterdayRevenue", -500, 0, true},   {"yesterdayRevenue", 0, 0, false},
        {"yesterdayRevenue", 700, 700, false},
    };
    for (const auto& c : cases) {
        so().set(c.key, c.stored);
        so().flush();
        // Cleared after the store was changed and before the start, so only errors logged while
        // loading count for the case.
        logLines.clear();
        auto& s = restartApp();
        const std::string key = c.key;
        // Picks the getter that belongs to the key. Keys not named here fall through to the rank,
        // so a case with a new key needs a branch of its own.
        const std::int32_t got = key == "writeSpeedStat" ? s.writeSpeedStat()
                                 : key == "catLevel"     ? s.getCatLevel()
                                 : key == "gender"       ? s.charaGender()
                                 : key == "setubiBonus"  ? static_cast<std::int32_t>(s.upgradeBonus())
                                 : key == "catLevelPoint" ? s.getCatLevelPoint()
                                 : key == "yesterdayRevenue" ? s.yesterdayRevenue()
                                                         : s.getRankingNum();
        EXPECT_EQ(got, c.expected) << key << " " << c.stored.toString();
        EXPECT_EQ(logged("<ERROR>"), c.error) << key << " " << c.stored.toString();
    }
}

// A save and the tables that do not match: lists of another length or kind, looks out of
// range, positions the save has no place for. Each loads, plays and saves without throwing; a
// list is fitted once (one warning naming its key), a stray position is logged with its call.
TEST_F(SaveDiscipline, MismatchedListsAndPositionsNeverEndTheGame) {
    using Ints = std::vector<std::int32_t>;
    // A case damages the stored save, restarts, reads some values and looks for a log line.
    // Without a damage function it starts from the save as it is and makes its mistakes inside the
    // read function.
    struct Case {
        const char* name;
        std::function<void(MySqlLite&)> damage; // the stored save, before a restart
        std::function<Ints(SaveDataManager&)> read;
        Ints expected;
        const char* logged; // exactly one line holds this
    };
    // Sizes include position 0, which the lists keep empty: ingredients 1 to 53 make a list of 54.
    const auto storedSize = [this](const char* key) { return static_cast<std::int32_t>(so().get(key).size()); };
    const auto storedAt = [this](const char* key, std::size_t i) { return so().get(key).at(i).toInt(); };
    const Case cases[] = {
        {"shortStockKeepsWhatItHolds",
         [](MySqlLite& so) { so.set("inventoryDatas", Value::list({Value(), 0, 0, 7})); },
         [&](SaveDataManager& s) {
             // Position 3 still holds its 7 and position 53 is padding. The third number shows
             // that the list was also lengthened in the store, not only in memory.
             return Ints{s.InventoryItemNum(3), s.InventoryItemNum(53), storedSize("inventoryDatas")};
         },
         {7, 0, 54},
         "inventoryDatas holds 4 positions of 54; padded"},
        {"shortFlagsPadAsNotMet",
         [](MySqlLite& so) { so.set("newEnemyFlgDatas", Value::list({Value(), 0, 0})); },
         [](SaveDataManager& s) {
             // The flags mean "still new", so a stored 0 reads as met for enemy 2. Padding with 0
             // would mark enemies 3 to 100 as met, so they must be filled with 1.
             return Ints{s.isEncounteredEnemy(2), s.isEncounteredEnemy(3), s.isEncounteredEnemy(100)};
         },
         {1, 0, 0},
         "newEnemyFlgDatas holds 3 positions"},
        {"emptyAreaListKeepsTheFirstAreaOpen", [](MySqlLite& so) { so.set("mapUnlookStats", Value::list()); },
         [](SaveDataManager& s) { return Ints{s.isMapUnlook(1), s.isMapUnlook(2)}; }, {1, 0},
         "mapUnlookStats holds 0 positions of 11"},
        {"storiesKeepEveryStoredPosition",
         [](MySqlLite& so) { so.set("mainScenarioStats", Value::list({Value(), 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})); },
         [&](SaveDataManager& s) { return Ints{s.isMainScenario(10), storedSize("mainScenarioStats")}; }, {1, 16},
         "mainScenarioStats holds 11 positions of 16"},
        {"longListIsCut",
         [](MySqlLite& so) {
             Value floors = Value::list();
             // Fills positions 1 to 29, which with position 0 makes the 30 named in the log line.
             for (std::size_t i = 1; i < 30; ++i) floors.set(i, 1);
             so.set("floorStats", floors);
         },
         [&](SaveDataManager& s) { return Ints{s.getFloorStat(4), storedSize("floorStats")}; }, {1, 5},
         "floorStats holds 30 positions of 5; cut"},
        {"aTextInPlaceOfAListStartsFromTheFirstValues",
         [](MySqlLite& so) { so.set("newFoodPopFlgDatas", "abc"); },
         [&](SaveDataManager& s) { return Ints{s.logcookingPopFlg(5), storedSize("newFoodPopFlgDatas")}; }, {0, 111},
         "newFoodPopFlgDatas no list; made anew"},
        {"looksOutsideZeroToTenShowTheNearest",
         [](MySqlLite& so) {
             // Changes single positions of the stored list and leaves its length alone, so this
             // tests the values and not the fitting: 15 becomes 10, -3 becomes 0, while 0 and 7
             // stay.
             auto& looks = so.data["shopUpgradeImages"];
             looks.set(1, 15);
             looks.set(2, -3);
             looks.set(3, 0);
             looks.set(4, 7);
         },
         [](SaveDataManager& s) {
             return Ints{s.upgradeShopImage(1), s.upgradeShopImage(2), s.upgradeShopImage(3), s.upgradeShopImage(4)};
         },
         {10, 0, 0, 7}, ""},
        {"readsOutsideAnswerTheFirstValue", nullptr,
         [](SaveDataManager& s) {
             // Positions just past the end, far past it, or before the start. The shop level and
             // its look answer 1, their first value, where the others answer 0.
             return Ints{s.InventoryItemNum(54), s.knockDownCount(101), s.isEncounteredEnemy(-1), s.upgradeShop(19),
                         s.upgradeShopImage(19), s.isMapUnlook(11),     s.GetcookingCnt(111),     s.cookingFlgSub(200),
                         s.getFloorStat(0)};
         },
         {0, 0, 0, 1, 1, 0, 0, 0, 0},
         "knockDownCount() @ position 101 is outside enemyKnockDownCountDatas (1..100); answering 0"},
        {"writesOutsideWriteNothing", nullptr,
         [&](SaveDataManager& s) {
             // Emptied first, so that a stage event sent by one of the refused calls below shows
             // up as a count other than 0.
             host().events.clear();
             s.setFloorStat(5);
             s.setMapUnlook(0); // position 0 stays empty
             s.changedInventoryItem(54, 3);
             s.SetupgradeShop(19);
             s.knockDownCountUp(101);
             s.newEnemyFlgFalse(101);
             s.setMainScenario(11);
             s.setMainScenarioEndFlg(11);
             s.dayDataSave();
             // The story lists have 16 positions but only 1 to 10 may be written. Position 11
             // therefore exists, and must still hold 0 after the calls.
             return Ints{storedAt("mainScenarioStats", 11), storedAt("mainScenarioEndFlg", 11),
                         static_cast<std::int32_t>(host().events.size()), storedSize("inventoryDatas"),
                         storedSize("floorStats"), s.isMapUnlook(0)};
         },
         {0, 0, 0, 54, 5, 0}, "setMainScenario() @ position 11 is outside mainScenarioStats (1..10); nothing written"},
        {"anIngredientTheSaveHasNoPlaceFor", nullptr,
         [&](SaveDataManager& s) {
             // Set here and not before the restart, because a start makes a new host with no such
             // numbers. Ingredient 5 now points at position 60 of a list that ends at 53.
             host().ingredientSaveNos[5] = 60;
             s.changedInventoryItem(5, 2);
             s.addToPlayData();
             s.battleDataSave();
             return Ints{s.InventoryItemNum(5), s.itemFlgUpdate(5), s.itemFlg(5), storedSize("inventoryDatas")};
         },
         {0, 0, 0, 54}, "itemFlgUpdate() @ position 60"},
    };
    // Counts lines of whatever level, unlike warnings(), which looks only at warnings.
    const auto lines = [this](const std::string& part) {
        return std::count_if(logLines.begin(), logLines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    // The store is not reset between cases: a case starts from the save the previous one left,
    // fitted and saved. Keep that in mind when adding one or changing the order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.damage) {
            c.damage(so());
            so().flush();
        }
        logLines.clear();
        auto& s = restartApp();
        EXPECT_EQ(c.read(s), c.expected);
        if (*c.logged) {
            EXPECT_EQ(lines(c.logged), 1);
        }
        // Runs the three save groups on the fitted lists, as a later save could still fail where
        // the reads went well.
        EXPECT_NO_THROW({
            s.dayDataSave();
            s.battleDataSave();
            s.upgradeDataSave();
        });
        // The fitted list was saved: the next start finds nothing to fit.
        logLines.clear();
        restartApp();
        EXPECT_EQ(lines("positions of"), 0);
        EXPECT_EQ(lines("no list"), 0);
    }
}

// A text where the stock list should be is replaced by a fresh list that can be used at once: the
// new stock survives a battle save, and the store holds a list again.
TEST_F(SaveDiscipline, ADamagedListStartsAgain) {
    so().set("inventoryDatas", "junk");
    so().flush();
    auto& s = restartApp();
    EXPECT_EQ(s.InventoryItemNum(1), 0);
    s.changedInventoryItem(1, 2);
    s.battleDataSave();
    EXPECT_EQ(s.InventoryItemNum(1), 2);
    EXPECT_TRUE(so().get("inventoryDatas").isList());
}

} // namespace
} // namespace game::test
