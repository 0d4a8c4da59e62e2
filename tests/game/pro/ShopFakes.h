/*
 * Provides in-memory tables and save state behind the two interfaces Pro takes, so the shop rules
 * run without data files. Prices and bonuses come from constant rows through FakeTables, which
 * also holds the money that buying spends. Levels, displayed levels, open floors and bonus credits
 * change in FakeSave. ShopWorld shares both objects with a Pro, so a test sets public fields,
 * calls a rule and reads the same objects afterwards. Array lookups use at(), so an index outside
 * a table throws instead of reading a neighbour.
 */
#pragma once
// Small stand-ins for the tables and the save model that the rules of Pro work on. The
// facility prices are those of the shipped FacilityList, so the cases read like the game.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Pro.h"
#include "game/data/ShopRuleSave.h"
#include "game/data/ShopRuleTables.h"

namespace game::test {

// A row belongs to the level being reached: the price is paid to get there and the bonus is
// credited on arrival. Row 2 of the floor, 3200 and 30, is the step from level 1 to 2.
struct LevelRow {
    std::int32_t price;
    std::int32_t bonus;
};

// Levels 1..10 (index 0 unused).
using LevelTable = std::array<LevelRow, 11>;

// Serves slots 1, 13 and 18, which all have the kind "floor".
inline const LevelTable kFloorRows{{{0, 0}, {0, 0}, {3200, 30}, {12800, 60}, {64000, 100}, {256000, 140},
                                    {768000, 200}, {1152000, 300}, {1728000, 400}, {2592000, 700}, {3369600, 1000}}};
// Steps add up: going from level 1 to 3 costs 2400 + 12000 = 14400 and credits 15 + 30 = 45.
inline const LevelTable kCounterRows{{{0, 0}, {0, 0}, {2400, 15}, {12000, 30}, {48000, 50}, {192000, 70},
                                      {576000, 100}, {864000, 150}, {1123200, 200}, {1460100, 350}, {1898200, 500}}};
inline const LevelTable kCounterFrontRows{{{0, 0}, {0, 0}, {5400, 45}, {27000, 90}, {216000, 150}, {648000, 210},
                                           {972000, 300}, {1458000, 450}, {2187000, 600}, {3280500, 1050},
                                           {4920700, 1500}}};
inline const LevelTable kKitchenRows{{{0, 0}, {0, 0}, {8000, 60}, {40000, 120}, {160000, 200}, {480000, 280},
                                      {960000, 400}, {1920000, 600}, {3840000, 800}, {7680000, 1400},
                                      {15360000, 2000}}};
// Tables by floor 1..3.
inline const std::array<LevelTable, 4> kTableRows{
    LevelTable{},
    LevelTable{{{0, 0}, {0, 0}, {1500, 5}, {6000, 10}, {30000, 15}, {120000, 20}, {480000, 20}, {720000, 20},
                {1080000, 30}, {1404000, 40}, {1825200, 50}}},
    LevelTable{{{0, 0}, {0, 0}, {450000, 75}, {900000, 150}, {1350000, 225}, {2025000, 300}, {3037500, 300},
                {4556250, 300}, {6834375, 450}, {8201250, 600}, {9841500, 750}}},
    LevelTable{{{0, 0}, {0, 0}, {2000000, 500}, {4000000, 1000}, {8000000, 1500}, {16000000, 2000},
                {24000000, 2000}, {36000000, 2000}, {54000000, 3000}, {64800000, 4000}, {77760000, 5000}}}};
// Indexed by floor number; choice 102 reads entry 2. Floor 1 is open from the start and costs
// nothing.
inline const std::array<std::int32_t, 5> kFloorUnlock{0, 0, 150000, 900000, 4000000};

// Tests fill in the fields their rule reads and leave the rest at 0.
struct Area {
    std::int32_t minLevel = 0, maxLevel = 0, subBossLevel = 0, bossLevel = 0, price = 0;
    std::vector<std::int32_t> enemies;
};

class FakeTables final : public ShopRuleTables {
public:
    // Kinds of slots 1..18 as shipped.
    std::array<std::string, 19> kinds{"",         "floor",    "counter",  "counter_front", "kitchen",
                                      "tableALL", "tableALL", "tableALL", "tableALL",      "tableALL",
                                      "tableALL", "tableALL", "tableALL", "floor",         "tableALL",
                                      "tableALL", "tableALL", "tableALL", "floor"};
    std::map<std::int32_t, Area> areas;
    // Monsters without an entry count as ordinary, see rarityOf().
    std::map<std::int32_t, std::int32_t> rarity; // enemy → 2 sub-boss, 3 boss
    std::int64_t money = 0;
    mutable std::vector<std::int32_t> levelsAsked;

    // Slot 0 yields the empty kind and slot 19 throws, so Pro has to reject 19 before asking.
    std::string getUpgradeType(std::int32_t slot) const override { return kinds.at(static_cast<std::size_t>(slot)); }
    std::int32_t getFloorUseMoney(std::int32_t l) const override { return row(kFloorRows, l).price; }
    std::int32_t getFloorBonus(std::int32_t l) const override { return row(kFloorRows, l).bonus; }
    std::int32_t getCounterUseMoney(std::int32_t l) const override { return row(kCounterRows, l).price; }
    std::int32_t getCounterBonus(std::int32_t l) const override { return row(kCounterRows, l).bonus; }
    std::int32_t getCounter_frontUseMoney(std::int32_t l) const override { return row(kCounterFrontRows, l).price; }
    std::int32_t getCounter_frontBonus(std::int32_t l) const override { return row(kCounterFrontRows, l).bonus; }
    std::int32_t getKitchenUseMoney(std::int32_t l) const override { return row(kKitchenRows, l).price; }
    std::int32_t getKitchenBonus(std::int32_t l) const override { return row(kKitchenRows, l).bonus; }
    // The floor picks the table and the level picks the row. Floor 0 is an all-zero table and
    // floor 4 throws, as it has no tables of this kind.
    std::int32_t getTableALLUseMoney(std::int32_t l, std::int32_t f) const override {
        return row(kTableRows.at(static_cast<std::size_t>(f)), l).price;
    }
    std::int32_t getTableALLBonus(std::int32_t l, std::int32_t f) const override {
        return row(kTableRows.at(static_cast<std::size_t>(f)), l).bonus;
    }
    std::int32_t getFloorUnlockMoney(std::int32_t f) const override { return kFloorUnlock.at(static_cast<std::size_t>(f)); }
    std::int32_t getMapEnemyMinLevel(std::int32_t a) const override { return area(a).minLevel; }
    std::int32_t getMapEnemyMaxLevel(std::int32_t a) const override { return area(a).maxLevel; }
    std::int32_t getMapEnemySubBossLevel(std::int32_t a) const override { return area(a).subBossLevel; }
    std::int32_t getMapEnemyBossLevel(std::int32_t a) const override { return area(a).bossLevel; }
    std::int32_t getMapUnLockMoney(std::int32_t a) const override { return area(a).price; }
    std::vector<std::int32_t> getMapEnemyNoList(std::int32_t a) const override { return area(a).enemies; }
    bool getEnemyIsBoss(std::int32_t e) const override { return rarityOf(e) == 3; }
    bool getEnemyIsSubBoss(std::int32_t e) const override { return rarityOf(e) == 2; }
    // Narrows to 32 bits, so test amounts must stay below about 2.1 billion.
    std::int32_t getNowMoney() const override { return static_cast<std::int32_t>(money); }
    // Adds a signed change rather than setting a balance: with 5400 in hand, setMoney(-3200)
    // leaves 2200.
    void setMoney(std::int64_t change) override { money += change; }

private:
    // The level is the index itself. Level 11 would throw, so Pro must answer the step past the
    // top without a lookup.
    const LevelRow& row(const LevelTable& t, std::int32_t level) const {
        levelsAsked.push_back(level);
        return t.at(static_cast<std::size_t>(level));
    }
    // Returns a copy because an unknown area yields a temporary of zeros; find() also avoids
    // inserting an entry from a const method.
    Area area(std::int32_t a) const {
        const auto it = areas.find(a);
        return it == areas.end() ? Area{} : it->second;
    }
    std::int32_t rarityOf(std::int32_t e) const {
        const auto it = rarity.find(e);
        return it == rarity.end() ? 1 : it->second;
    }
};

class FakeSave final : public ShopRuleSave {
public:
    // State of a new game: every slot at level 1, floor 1 open and area 1 unlocked.
    FakeSave() {
        levels.fill(1);
        looks.fill(1);
        floors = {0, 1, 0, 0, 0};
        maps.fill(false);
        maps[1] = true;
    }
    std::array<std::int32_t, 19> levels{};
    // The level each slot is shown at, kept apart from its real level so that tests can check that
    // both move together.
    std::array<std::int32_t, 19> looks{};
    std::array<std::int32_t, 5> floors{};
    // Areas 1 to 10; index 0 is not an area.
    std::array<bool, 11> maps{};
    // Starts at 10 rather than 0, so a credit that overwrote the total instead of adding to it
    // would show.
    std::int64_t bonusTotal = 10;
    // Tells one credit of 30 from several that add up to 30.
    std::int32_t bonusCalls = 0;
    std::int64_t spent = 0;
    // Separate from FakeTables::money: the area unlock rule reads this one, while shop buying
    // spends the other.
    std::int32_t savedMoney = 0;
    std::int32_t catLevel = 1;

    std::int32_t upgradeShop(std::int32_t s) const override { return levels.at(static_cast<std::size_t>(s)); }
    // Raises by one with no upper limit, so the caller must stop at the top level. The displayed
    // level follows at once.
    void SetupgradeShop(std::int32_t s) override {
        auto& level = levels.at(static_cast<std::size_t>(s));
        ++level;
        looks.at(static_cast<std::size_t>(s)) = level;
    }
    // Changes what is shown and leaves the real level alone.
    void changeShopImage(std::int32_t s, std::int32_t level) override { looks.at(static_cast<std::size_t>(s)) = level; }
    void SetsetubiBonus(std::int64_t bonus) override {
        bonusTotal += bonus;
        ++bonusCalls;
    }
    void addLogUseMoney(std::int64_t price) override { spent += price; }
    std::int32_t getFloorStat(std::int32_t f) const override { return floors.at(static_cast<std::size_t>(f)); }
    void setFloorStat(std::int32_t f) override { floors.at(static_cast<std::size_t>(f)) = 1; }
    bool isMapUnlook(std::int32_t a) const override { return maps.at(static_cast<std::size_t>(a)); }
    std::int32_t money() const override { return savedMoney; }
    std::int32_t getCatLevel() const override { return catLevel; }

    // With 10, no slot has a next step; tests then lower the slot they care about. Floors are not
    // touched.
    void allLevels(std::int32_t level) {
        levels.fill(level);
        looks.fill(level);
    }
};

// A Pro over fresh fakes, with its debug lines captured.
struct ShopWorld {
    std::shared_ptr<FakeTables> tables = std::make_shared<FakeTables>();
    std::shared_ptr<FakeSave> save = std::make_shared<FakeSave>();
    std::vector<std::string> lines;
    // The sink keeps the message and drops the first argument. It captures this, so a ShopWorld
    // has to stay where it was built.
    Pro pro{Pro::Layout{}, Pro::Links{tables, save, [this](std::string_view, std::string_view m) {
                                           lines.emplace_back(m);
                                       }}};
};

} // namespace game::test
