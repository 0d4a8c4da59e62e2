// The tutorial and debug presets bring any save to their fixed state.
#include <gtest/gtest.h>

#include <string>

#include "game/savedata/SaveFixture.h"

namespace game::test {
namespace {

using SavePresets = SaveFixture;

// Progress that every preset must wipe.
void makeProgress(SaveDataManager& s) {
    // Each group is saved before the next is changed, since a save of one group reloads the model
    // and would drop the unsaved rest.
    s.setMoney(5000);
    s.SetdayCount();
    s.changedInventoryItem(1, 4);
    s.dayDataSave();
    s.SetCatLevel(9);
    // Two defeats, so that the count of 1 expected after a preset can only come from the preset
    // and not from this progress.
    s.knockDownCountUp(36);
    s.knockDownCountUp(36);
    s.battleDataSave();
    s.setSubScenario(3);
    s.charaDataSave(2, "俺", "テスト");
}

TEST_F(SavePresets, Ep02DataWipesProgressBackToTheTutorialFight) {
    makeProgress(m());
    m().Ep02Data();
    // Asked from the tables, so the expectations below follow if enemy 36 is given another drop.
    const std::int32_t drop = tables().getEnemyDropItemTag(36);
    EXPECT_EQ(m().getCatLevel(), 2);
    // The points stand exactly at what level 1 asks for, the sum with which level 2 is reached.
    EXPECT_EQ(m().getCatLevelPoint(), tables().getNextLevelPoint(1));
    EXPECT_EQ(m().knockDownCount(36), 1);
    EXPECT_TRUE(m().isEncounteredEnemy(36));
    EXPECT_EQ(m().InventoryItemNum(drop), 6);
    EXPECT_TRUE(m().itemFlg(drop));
    // The progress had left four units of ingredient 1. They must be gone, unless ingredient 1 is
    // itself the drop, in which case the preset's 6 applies.
    EXPECT_EQ(m().InventoryItemNum(1), drop == 1 ? 6 : 0);
    EXPECT_EQ(m().money(), 0);
    EXPECT_EQ(m().dayCount(), 1);
    EXPECT_FALSE(m().isSubScenarioEndFlg(3));
    EXPECT_EQ(m().openingFlg(), 0);
    EXPECT_EQ(m().battleTutorialFlg(), 0);
    EXPECT_EQ(m().Ep02Flg(), 1);
    // The profile is not progress.
    EXPECT_EQ(m().playerName(), "テスト");
    // Dishes made only of the drop are announced.
    for (std::int32_t dish = 1; dish <= 110; ++dish) {
        const std::string items = tables().getcookingItems(dish);
        // A dish with an empty ingredient list does not count as made of the drop.
        bool onlyDrop = !items.empty();
        // Walks the comma-separated list cell by cell. With drop 5 and the list "5,7" the first
        // cell passes, the next starts at position 2, and its 7 clears the flag. Without a further
        // comma the position jumps to the end and the loop stops.
        for (std::size_t at = 0; at < items.size();) {
            const std::size_t comma = items.find(',', at);
            const std::string cell = items.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
            if (Value(cell).toInt() != drop) onlyDrop = false;
            at = comma == std::string::npos ? items.size() : comma + 1;
        }
        // Compared in both directions: a dish that needs anything else must not be announced.
        EXPECT_EQ(m().logcookingPopFlg(dish), onlyDrop) << dish;
    }
    EXPECT_EQ(warnings("@"), 0);
}

TEST_F(SavePresets, MainTutorialDataLeavesSlotSixAtLevelTwoAndNoMoney) {
    makeProgress(m());
    m().MainTutorialData();
    EXPECT_EQ(m().upgradeShop(6), 2);
    EXPECT_EQ(m().upgradeShopImage(6), 2);
    EXPECT_EQ(m().money(), 0);
    // The 10 is the bonus a new save starts with, and the table adds its share for level 2.
    EXPECT_EQ(m().upgradeBonus(), 10 + tables().getTableALLBonus(2, 1));
    EXPECT_EQ(m().Ep02Flg(), 0);
    EXPECT_EQ(m().ReFacilityTutorialFlg(), 0);
    EXPECT_EQ(m().MainTutorialFlg(), 1);
    EXPECT_EQ(m().tutorialFlg(), 1);
    // And the store agrees after a restart.
    auto& s = restartApp();
    // The test made no save call of its own, so level 2 here shows that the preset wrote its state
    // to the store.
    EXPECT_EQ(s.upgradeShop(6), 2);
    EXPECT_EQ(s.getCatLevel(), 2);
}

TEST_F(SavePresets, TutorialEndDataLoadPaysTheFirstDay) {
    m().TutorialEndDataLoad();
    // Two servings of dish 38 plus the shop's bonus. Were the dish worth 100 and the table's bonus
    // 5, the day would bring 100 × 2 + 10 + 5 = 215. Money, total and yesterday's revenue must
    // agree on it.
    const std::int32_t r = Value(tables().getcookingValue(38)).toInt() * 2 + 10 + tables().getTableALLBonus(2, 1);
    EXPECT_EQ(m().money(), r);
    EXPECT_EQ(m().revenueALL(), r);
    EXPECT_EQ(m().yesterdayRevenue(), r);
    EXPECT_EQ(tables().getNowMoney(), r); // the displayed money follows
    EXPECT_EQ(m().GetcookingCnt(38), 2);
    EXPECT_EQ(m().getRankingNum(), 1000);
    EXPECT_EQ(m().dayCount(), 2);
    EXPECT_EQ(m().tutorialFlg(), 0);
    EXPECT_EQ(m().InventoryItemNum(tables().getEnemyDropItemTag(36)), 0);
}

// The presets run one after another on the same model, so each also has to undo what the previous
// one left. Floor 4, for example, is open after the first and must be closed again after the
// third.
TEST_F(SavePresets, DebugEndStates) {
    m().ClearedDataSet();
    EXPECT_EQ(m().getCatLevel(), 130);
    EXPECT_EQ(m().getCatLevelPoint(), tables().getNextLevelPoint(129));
    EXPECT_EQ(m().money(), 100000000);
    EXPECT_EQ(m().getRankingNum(), 1);
    EXPECT_TRUE(m().isMainScenarioEndFlg(10));
    EXPECT_TRUE(m().isSubScenarioEndFlg(21));
    EXPECT_TRUE(m().isMapUnlook(10));
    EXPECT_EQ(m().upgradeShop(18), 10);
    EXPECT_EQ(m().getFloorStat(4), 1);
    EXPECT_EQ(m().GetcookingCnt(110), 1);
    EXPECT_TRUE(m().itemFlg(53));

    m().EndingDataSet();
    EXPECT_EQ(m().getRankingNum(), 600);
    // One below the sum the table asks for at 100, so the next unit of revenue reaches it.
    EXPECT_EQ(m().revenueALL(), tables().getNextRankMoney(100) - 1);
    // Story 10 is neither opened nor ended although story 9 is, so the state lies just before the
    // last one. The preset before had ended it.
    EXPECT_EQ(m().isMainScenario(10), 0);
    EXPECT_FALSE(m().isMainScenarioEndFlg(10));
    EXPECT_TRUE(m().isMainScenarioEndFlg(9));

    m().VIPDataSet();
    EXPECT_EQ(m().getRankingNum(), 50);
    EXPECT_EQ(m().getFloorStat(4), 0);
    EXPECT_EQ(m().getFloorStat(3), 1);
    EXPECT_EQ(m().isMainScenario(10), 1);

    m().TutorialDataLoad();
    // Back to a new save's values from a far advanced one, which shows that this preset lowers
    // progress as well as raising it.
    EXPECT_EQ(m().getCatLevel(), 1);
    EXPECT_EQ(m().getRankingNum(), 1030);
    EXPECT_EQ(m().openingFlg(), 1);
    EXPECT_FALSE(m().isMapUnlook(2));
    EXPECT_EQ(warnings("@"), 0);
}

TEST_F(SavePresets, BalanceCheckDataSet) {
    m().balanceCheckDataSet();
    EXPECT_EQ(m().getCatLevel(), 50);
    EXPECT_EQ(m().getCatLevelPoint(), tables().getNextLevelPoint(49));
    EXPECT_EQ(m().dayCount(), 24);
    EXPECT_EQ(m().upgradeBonus(), 2351);
    EXPECT_EQ(m().revenueALL(), 9456556);
    EXPECT_EQ(m().getRankingNum(), 92);
    EXPECT_TRUE(m().isMainScenarioEndFlg(5));
    // Stories and areas both stop at five: the sixth of each must still be closed.
    EXPECT_EQ(m().isMainScenario(6), 0);
    EXPECT_TRUE(m().isMapUnlook(5));
    EXPECT_FALSE(m().isMapUnlook(6));
    // Levels for slots 1 to 18, held from index 0: slot 6 reads levels[5], which is 8. The look of
    // a slot must equal its level.
    const int levels[] = {6, 7, 6, 6, 7, 8, 7, 8, 1, 3, 3, 3, 6, 1, 1, 1, 1, 6};
    for (int slot = 1; slot <= 18; ++slot) {
        EXPECT_EQ(m().upgradeShop(slot), levels[slot - 1]) << slot;
        EXPECT_EQ(m().upgradeShopImage(slot), levels[slot - 1]) << slot;
    }
    EXPECT_EQ(m().getFloorStat(3), 1);
    EXPECT_EQ(m().getFloorStat(4), 0);
    // The defeat count and the "new" flag are kept in separate lists, so an enemy can have been
    // beaten once and still count as not met.
    for (const std::int32_t enemy : tables().getMapEnemyNoList(1)) {
        EXPECT_EQ(m().knockDownCount(enemy), 1) << enemy;
        EXPECT_FALSE(m().isEncounteredEnemy(enemy)) << enemy; // the preset leaves them "new"
    }
}

} // namespace
} // namespace game::test
