// The rules over the real data tables reading the shipped data files: the prices and levels a
// player meets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/data/Tables.h"
#include "game/data/TablesHost.h"
#include "game/data/TablesRuleView.h"
#include "tests/game/pro/ShopFakes.h"
#include "tests/game/scenes/RepoRoot.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/ScriptedDraws.h"

namespace game::test {
namespace {

std::filesystem::path textfileDir() { return shippedTextfileDir(); }

// Loads each .txt file of the shipped directory into the tables under its bare file name, then
// prices through them with Pro. The save side stays a FakeSave, so a test can set levels and
// floors directly while prices come from the files.
class ShippedData : public rt::test::RuntimeFixture {
protected:
    ShippedData() : tables(TablesHost::root()) {
        for (const auto& entry : std::filesystem::directory_iterator(textfileDir())) {
            if (entry.path().extension() != ".txt") continue;
            // Binary mode keeps the bytes as shipped, with no line-end translation on any
            // platform.
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            tables.setTextData(entry.path().filename().string(), text.str());
        }
    }

    // Declared before pro because pro's callbacks reach tables and lines through this; members are
    // destroyed in reverse order, so pro goes first.
    Tables tables;
    std::shared_ptr<FakeSave> save = std::make_shared<FakeSave>();
    std::vector<std::string> lines;
    Pro pro{Pro::Layout{}, Pro::Links{std::make_shared<TablesRuleView>([this] { return &tables; }), save,
                                      [this](std::string_view, std::string_view m) { lines.emplace_back(m); }}};
};

TEST_F(ShippedData, WorkedPricesAndBonuses) {
    // An assertion, since prices read from an incomplete set of files would tell nothing; the
    // message shows which directory was read.
    ASSERT_EQ(tables.fileCount(), 20u) << textfileDir();
    EXPECT_EQ(pro.getShopUpgradeCost(1, 2), 3200);       // the floor's level-2 cost
    EXPECT_EQ(pro.getShopUpgradeCost(6, 2), 100);        // the facility tutorial's table
    EXPECT_EQ(pro.getShopUpgradeCost(14, 2), 2000000);   // floor-3 table, key 22
    EXPECT_EQ(pro.getSetsubiBonus(5, 10), 50);           // floor-1 table, level 10
    EXPECT_EQ(pro.getShopUpgradeCost(102), 150000);
    EXPECT_EQ(pro.getShopUpgradeCost(103), 900000);
    EXPECT_EQ(pro.getShopUpgradeCost(104), 4000000);
    EXPECT_EQ(pro.getSetsubiBonus(104), 60);
}

TEST_F(ShippedData, EveryStepPricesAsTheFacilityListSays) {
    // The fakes of the other tests carry the shipped prices; this keeps them honest.
    ShopWorld fake;
    for (std::int32_t slot = 1; slot <= Pro::UPGRADE_MAX; ++slot) {
        // Runs one step past the top level, so both sides must also agree where no further upgrade
        // exists.
        for (std::int32_t level = 1; level <= Pro::UPGRADE_LEVEL_MAX + 1; ++level) {
            EXPECT_EQ(pro.getShopUpgradeCost(slot, level), fake.pro.getShopUpgradeCost(slot, level))
                << slot << " " << level;
            EXPECT_EQ(pro.getSetsubiBonus(slot, level), fake.pro.getSetsubiBonus(slot, level)) << slot << " " << level;
        }
    }
}

TEST_F(ShippedData, AreaOneRollsItsMonstersWithinItsLevels) {
    for (const auto& [draw, normal] : {std::pair{0.0, 1}, std::pair{0.999999, 9}}) {
        // One scripted value per pass: 0.0 must give every ordinary monster level 1, the bottom of
        // the area, and 0.999999 level 9, the top.
        rt().setRandom(std::make_unique<rt::test::ScriptedDraws>(std::vector<double>{draw}));
        pro.refreshEnemyLists();
        const auto& area1 = pro.enemyDataLists->at(1);
        // Guards the indexing of the first ten entries below.
        ASSERT_GE(area1.size(), 10u);
        const std::vector<std::int32_t> firstTen{49, 36, 20, 26, 48, 44, 2, 43, 46, 1};
        for (std::size_t i = 0; i < firstTen.size(); ++i) EXPECT_EQ(area1[i].no, firstTen[i]) << i;
        for (const auto& e : area1) {
            const std::int32_t expected = e.no == 1 ? 20 : e.no == 46 ? 15 : normal;
            EXPECT_EQ(e.level, expected) << e.no;
        }
        EXPECT_EQ(pro.enemyDataLists->size(), 10u);
    }
}

TEST_F(ShippedData, SkipPaysTheDisplayedMoney) {
    save->allLevels(10);
    save->levels[5] = save->looks[5] = 3;
    save->floors = {0, 1, 1, 1, 1};
    // 30000 is exactly the level-4 price of a floor-1 table, and slot 5 is the one slot below
    // level 10. One purchase therefore empties the purse and ends the buying.
    tables.setMoney(30000);
    pro.shopUpdateSkip();
    EXPECT_EQ(tables.getNowMoney(), 0);
    EXPECT_EQ(save->levels[5], 4);
    EXPECT_EQ(lines, (std::vector<std::string>{"強化項目5", "強化4"}));
}

TEST_F(ShippedData, SecondAreaCosts3000) {
    // A fresh FakeSave has area 1 open, so area 2 is the one being priced. The rule reads the
    // save's money, and an exact match is enough.
    save->savedMoney = 2999;
    EXPECT_FALSE(pro.MapUnlockFlg());
    save->savedMoney = 3000;
    EXPECT_TRUE(pro.MapUnlockFlg());
}

} // namespace
} // namespace game::test
