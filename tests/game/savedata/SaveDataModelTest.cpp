// The save layout on a first start, what survives a restart, and the model's own rules.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/services/SysUtil.h"
#include "runtime/display/Timeline.h"
#include "game/savedata/SaveFixture.h"

namespace game::test {
namespace {

using SaveDataModel = SaveFixture;

// A key and the text its row must hold after a first start. The store keeps numbers as text, so
// they are compared as strings here and read as numbers only through the model.
struct ScalarDefault {
    const char* key;
    const char* stored; // the row's text
};

// Every scalar key of a new save with its first value.
const ScalarDefault kScalars[] = {
    {"ini", "1"}, {"initialReleaseFlg", "1"}, {"gender", "1"}, {"firstPerson", "私"}, {"playerName", "主人"},
    {"soundBgmStat", "1"}, {"soundSeStat", "1"}, {"writeSpeedStat", "2"}, {"playTime", "0"}, {"chudanTime", "0"},
    {"openingFlg", "1"}, {"BattletutorialFlg", "1"}, {"Ep02Flg", "1"}, {"ReFacilitytutorialFlg", "1"},
    {"MaintutorialFlg", "1"}, {"tutorialFlg", "1"}, {"tutokansyaFlg", "1"}, {"floorTutorial", "1"},
    {"reviewFlg", "0"}, {"catLevel", "1"}, {"catLevelPoint", "0"}, {"money", "0"}, {"dayCount", "1"},
    {"setubiBonus", "10"}, {"revenueALL", "0"}, {"yesterdayRevenue", "0"}, {"rankingNum", "1030"},
    {"twoBonus", "0"}, {"fiveBonus", "0"}, {"logHuntNum", "0"}, {"logGetAllMoney", "0"}, {"logUseAllMoney", "0"},
    {"logCntshopUpgrade", "0"}, {"logCntRetry", "0"}, {"logCntReward", "0"}, {"logCntInsute", "0"},
};

// A list of n entries counted from 1. Position 0 is kept but empty, so the stored size is n + 1;
// firstAtOne is the value at position 1 and first the value from 2 to n.
struct ListDefault {
    const char* key;
    int n;
    int first;
    int firstAtOne; // position 1's own value
};

// mapUnlookStats and floorStats differ at position 1 because the first map and the first floor are
// open from the start. The lists whose keys begin with "new" start at 1, and a flag drops to 0
// once its entry has been discovered.
const ListDefault kLists[] = {
    {"mainScenarioStats", 15, 0, 0},   {"mainScenarioEndFlg", 15, 0, 0}, {"subScenarioStats", 21, 0, 0},
    {"mapUnlookStats", 10, 0, 1},      {"enemyKnockDownCountDatas", 100, 0, 0},
    {"newEnemyFlgDatas", 100, 1, 1},   {"inventoryDatas", 53, 0, 0},     {"newItemFlgDatas", 53, 1, 1},
    {"cookingCountDatas", 110, 0, 0},  {"newFoodPopFlgDatas", 110, 1, 1}, {"newFoodFlgDatas", 110, 1, 1},
    {"shopUpgradeDatas", 18, 1, 1},    {"shopUpgradeImages", 18, 1, 1},  {"floorStats", 4, 0, 1},
};

// The rows are checked right after the first start, then the app is restarted and the lists are
// read back through the store. That way the list values are known to come from what was saved.
TEST_F(SaveDataModel, FirstStartWritesEveryKeyOnceAndASecondStartWritesNothing) {
    EXPECT_EQ(host().events, std::vector<std::string>{"start 0"});
    for (const auto& s : kScalars) {
        const auto r = row(s.key);
        ASSERT_TRUE(r.has_value()) << s.key;
        EXPECT_EQ(r->value, s.stored) << s.key;
    }
    for (const auto& l : kLists) {
        const auto r = row(l.key);
        ASSERT_TRUE(r.has_value()) << l.key;
        // Only the row's type is checked here; the entries themselves are compared after the
        // restart.
        EXPECT_EQ(r->type, "A") << l.key;
    }
    for (const char* key : {"afterViewedStats", "letterViewedStats"}) {
        const auto r = row(key);
        ASSERT_TRUE(r.has_value()) << key;
        EXPECT_EQ(r->value, "") << key;
    }

    // Kept to compare the number of rows: a second start that added any would make the count
    // differ.
    const auto before = so().dataLast();
    restartApp();
    EXPECT_TRUE(host().events.empty());
    EXPECT_EQ(so().dataLast().size(), before.size());
    for (const auto& l : kLists) {
        const Value& list = so().get(l.key);
        // With n = 15, for example, the list has 16 positions, 0 to 15.
        ASSERT_EQ(list.size(), static_cast<std::size_t>(l.n) + 1) << l.key;
        EXPECT_EQ(list.at(0).toString(), "") << l.key; // position 0 stays empty
        EXPECT_EQ(list.at(1).toInt(), l.firstAtOne) << l.key;
        for (int i = 2; i <= l.n; ++i) EXPECT_EQ(list.at(static_cast<std::size_t>(i)).toInt(), l.first) << l.key << i;
    }
    // The mirror as a new game sees it.
    EXPECT_EQ(m().money(), 0);
    EXPECT_EQ(m().getRankingNum(), 1030);
    EXPECT_EQ(m().writeSpeedStat(), SaveDataManager::WRITE_SPEED_NORMAL);
    EXPECT_EQ(m().firstPerson(), "私");
    EXPECT_EQ(m().playerName(), "主人");
    EXPECT_EQ(m().upgradeBonus(), 10);
    EXPECT_TRUE(m().isMapUnlook(1));
    EXPECT_FALSE(m().isMapUnlook(2));
    EXPECT_EQ(m().getFloorStat(1), 1);
    EXPECT_EQ(m().getFloorStat(4), 0);
    EXPECT_EQ(m().upgradeShopImage(18), 1);
    // The stored flag means "still new", so itemFlg() reads it the other way round: the stored 1
    // at position 53 gives false.
    EXPECT_FALSE(m().itemFlg(53));
    EXPECT_FALSE(m().isEncounteredEnemy(100));
    // Both sound settings start at 1, so loading turns the two volumes on, music first.
    EXPECT_EQ(host().sounds, (std::vector<std::string>{"volOnBGM", "volOnSE"}));
}

TEST_F(SaveDataModel, EveryGroupAndImmediateWriteSurvivesARestart) {
    // Day group.
    m().setMoney(1500);
    // The setters add to what is there; on a new save, which holds 0, that leaves the amount
    // itself.
    m().setRevenueALL(4000);
    m().setYesterdayRevenue(700);
    m().SetdayCount();
    m().setRankingNum(812);
    m().changedInventoryItem(3, 9);
    m().SetcookingCnt(38, 4);
    m().addLogCntRetry(2);
    m().addLogCntReward(3);
    m().addLogCntInsute(4);
    m()._playTime = 240;
    m().dayDataSave();
    // The story list entries are written at once.
    m().setMainScenario(2);
    // Battle group.
    m().SetCatLevel(7);
    m().addCatLevelPoint(321);
    m().knockDownCountUp(49);
    m().setMapUnlook(3);
    m().logHuntNum = 5;
    m().battleDataSave();
    // Called after battleDataSave(), so that save cannot be what stores it, yet the restart has to
    // find enemy 49 known.
    m().newEnemyFlgFalse(49);
    // Upgrade group.
    tables().loadSaveData();
    // tables() has just loaded the saved 1500 and works on its own copy, so -500 leaves 1000.
    // upgradeDataSave() then stores that copy's money.
    tables().setMoney(-500);
    m().addLogUseMoney(500);
    // One upgrade moves three values: the level and the image of part 6 both go from 1 to 2, and
    // the upgrade count goes to 1.
    m().SetupgradeShop(6);
    m().changeShopImage(5, 1);
    // Adds to the starting 10, which gives the 40 read back below.
    m().SetsetubiBonus(30);
    m().setFloorStat(2);
    m().upgradeDataSave();
    // Written at once.
    m().setMainScenarioEndFlg(2);
    m().setSubScenario(4);
    m().itemFlgFalse(3);
    // These two calls do the writing as well as the checking: a first call answers false and marks
    // dish 38 as seen, which is what must survive the restart.
    EXPECT_FALSE(m().cookingPopFlg(38));
    EXPECT_FALSE(m().cookingFlg(38));
    m().BonusProbabilityTwoPlus();
    m().setReviewFlg(1);
    m().changeWriteSpeedStat(SaveDataManager::WRITE_SPEED_FASTEST);
    m().charaDataSave(2, "僕", "ネコ");
    m().setOpeningFlg(0);
    m().setBattleTutorialFlg(0);
    m().setEp02Flg(0);
    m().setReFacilityTutorialFlg(0);
    m().setMainTutorialFlg(0);
    m().setTutorialFlg(0);
    m().setTutokansyaFlg(0);
    m().setFloorTutorial(0);
    so().flush(); // the next flush by anyone carries the immediate writes

    // The returned model has loaded everything from the store again, so the checks below see only
    // what was really written.
    auto& s = restartApp();
    EXPECT_EQ(s.money(), 1000); // the upgrade group stored the displayed money
    EXPECT_EQ(s.revenueALL(), 4000);
    EXPECT_EQ(s.yesterdayRevenue(), 700);
    EXPECT_EQ(s.dayCount(), 2);
    EXPECT_EQ(s.getRankingNum(), 812);
    EXPECT_EQ(s.InventoryItemNum(3), 9);
    EXPECT_EQ(s.GetcookingCnt(38), 4);
    EXPECT_EQ(s.logCntRetry, 2);
    EXPECT_EQ(s.logCntReward, 3);
    EXPECT_EQ(s.logCntInsute, 4);
    // Nothing above sets this log directly; it comes out equal to the total revenue of 4000.
    EXPECT_EQ(s.logGetAllMoney, 4000);
    // Takings less money held would be 4000 - 1000 = 3000, so a value of 500 shows that the logged
    // payment was kept.
    EXPECT_EQ(s.logUseAllMoney, 500) << "what the upgrade paid, not takings less money held";
    EXPECT_EQ(s._playTime, 240);
    EXPECT_EQ(s.isMainScenario(2), 1);
    EXPECT_EQ(s.getCatLevel(), 7);
    EXPECT_EQ(s.getCatLevelPoint(), 321);
    EXPECT_EQ(s.knockDownCount(49), 1);
    EXPECT_TRUE(s.isEncounteredEnemy(49));
    EXPECT_TRUE(s.isMapUnlook(3));
    EXPECT_EQ(s.logHuntNum, 5);
    EXPECT_EQ(s.upgradeShop(6), 2);
    EXPECT_EQ(s.upgradeShopImage(6), 2);
    EXPECT_EQ(s.upgradeShopImage(5), 1);
    EXPECT_EQ(s.upgradeBonus(), 40);
    EXPECT_EQ(s.logCntshopUpgrade, 1);
    EXPECT_EQ(s.getFloorStat(2), 1);
    EXPECT_TRUE(s.isMainScenarioEndFlg(2));
    EXPECT_TRUE(s.isSubScenarioEndFlg(4));
    EXPECT_TRUE(s.itemFlg(3));
    EXPECT_TRUE(s.logcookingPopFlg(38));
    EXPECT_TRUE(s.cookingFlgSub(38));
    EXPECT_EQ(s.BonusProbabilityTwo(), 50);
    EXPECT_EQ(s.getReviewFlg(), 1);
    EXPECT_EQ(s.writeSpeedStat(), SaveDataManager::WRITE_SPEED_FASTEST);
    EXPECT_EQ(s.charaGender(), 2);
    EXPECT_EQ(s.firstPerson(), "僕");
    EXPECT_EQ(s.playerName(), "ネコ");
    // These flags all start at 1 in a new save, so a 0 after the restart can only come from the
    // setters above.
    for (const auto flag : {s.openingFlg(), s.battleTutorialFlg(), s.Ep02Flg(), s.ReFacilityTutorialFlg(),
                            s.MainTutorialFlg(), s.tutorialFlg(), s.tutokansyaFlg(), s.floorTutorial()})
        EXPECT_EQ(flag, 0);
}

// A count granted outside the day's save (the first result's dish 110) must outlive the reload
// of the next group save (here the hunt's) and a restart.
TEST_F(SaveDataModel, ACookedCountSavedOnItsOwnSurvivesReloadsAndARestart) {
    // Two counts are set but only dish 110 is saved on its own. battleDataSave() belongs to
    // another group and reloads the model, so dish 38 falls back to its stored 0 and causes the
    // one warning.
    m().SetcookingCnt(110, 1);
    m().SetcookingCnt(38, 2); // not saved: dropped by the reload, as the model's rule says
    m().saveCookingCnt(110);
    m().battleDataSave();
    EXPECT_EQ(m().GetcookingCnt(110), 1);
    EXPECT_EQ(m().GetcookingCnt(38), 0);
    EXPECT_EQ(warnings("cookingCountDatas"), 1) << "only the unsaved count of dish 38 is reported";
    // Read from the store itself, to show that the count is not just left over in the model.
    EXPECT_EQ(so().get("cookingCountDatas").at(110).toInt(), 1);
    auto& s = restartApp();
    EXPECT_EQ(s.GetcookingCnt(110), 1);
    EXPECT_EQ(s.GetcookingCnt(38), 0);
}

TEST_F(SaveDataModel, MainStoryEndQueuesItsClearThenTheNextStart) {
    // The first start has already queued "start 0", so the list is emptied to leave only what the
    // clear adds.
    host().events.clear();
    m().setMainScenarioEndFlg(4);
    EXPECT_EQ(host().events, (std::vector<std::string>{"clear 4", "start 5"}));
    // The story number is padded to three digits, and the flag chooses between the Begin and Clear
    // endings.
    EXPECT_EQ(SysUtil::stageEventName(0, false), "Stage-First-000-Begin");
    EXPECT_EQ(SysUtil::stageEventName(4, true), "Stage-First-004-Clear");
}

TEST_F(SaveDataModel, StoredTextsConvertOnLoad) {
    // The value is stored as text on purpose: loading must turn "1500" into 1500, an empty entry
    // into 0 and "12" into 12.
    so().set("money", "1500");
    // A reference into the stored data, so the two changes are made in place and the flush below
    // writes them out.
    auto& stock = so().data["inventoryDatas"];
    stock.set(5, "");
    stock.set(6, "12");
    so().flush();
    auto& s = restartApp();
    EXPECT_EQ(s.money(), 1500);
    EXPECT_EQ(s.InventoryItemNum(5), 0);
    EXPECT_EQ(s.InventoryItemNum(6), 12);
}

TEST_F(SaveDataModel, MoneyAndRevenueSettersAdd) {
    struct Case {
        // The add and get functions let one sequence of sums run over both amounts: 100 + 30 gives
        // 130, and -60 then gives 70. A setter that replaced the value would already fail at 130.
        const char* what;
        std::function<void(SaveDataManager&, std::int64_t)> add;
        std::function<std::int32_t(const SaveDataManager&)> get;
    };
    const Case cases[] = {
        {"money", [](SaveDataManager& s, std::int64_t v) { s.setMoney(v); }, [](const SaveDataManager& s) { return s.money(); }},
        {"revenueALL", [](SaveDataManager& s, std::int64_t v) { s.setRevenueALL(v); },
         [](const SaveDataManager& s) { return s.revenueALL(); }},
    };
    for (const auto& c : cases) {
        c.add(m(), 100);
        c.add(m(), 30);
        EXPECT_EQ(c.get(m()), 130) << c.what;
        c.add(m(), -60);
        EXPECT_EQ(c.get(m()), 70) << c.what;
    }
}

TEST_F(SaveDataModel, CapsAndFixedValues) {
    m().SetCatLevel(130);
    // The level is already at its cap, so a further level-up leaves it at 130. The play time below
    // is held at 99999999 in the same way.
    m().catLevelUp();
    EXPECT_EQ(m().getCatLevel(), 130);
    m()._playTime = 99999999;
    m().timeUpdate();
    EXPECT_EQ(m()._playTime, 99999999);
    // The tutorial's experience is compared with the level table, so it has to follow that table
    // if the first level's need changes.
    EXPECT_EQ(m().getBattleTutorialExp(), tables().getNextLevelPoint(1));
    EXPECT_EQ(m().getBattleTutorialEnemyNo(), 36);
    EXPECT_EQ(m().getTutorialBattleDropItemNum(), 6);
}

TEST_F(SaveDataModel, CookingPopFlgIsFalseOnlyTheFirstTime) {
    // logcookingPopFlg() only looks. If it marked the dish as well, the cookingPopFlg() call on
    // the next line would already answer true.
    EXPECT_FALSE(m().logcookingPopFlg(12));
    EXPECT_FALSE(m().cookingPopFlg(12));
    EXPECT_TRUE(m().cookingPopFlg(12));
    EXPECT_TRUE(m().cookingPopFlg(12));
    EXPECT_EQ(so().get("newFoodPopFlgDatas").at(12).toInt(), 0);
    EXPECT_TRUE(m().logcookingPopFlg(12));
}

TEST_F(SaveDataModel, ItemFlgUpdateReportsOnlyTheDiscovery) {
    // The answer runs opposite to cookingPopFlg(): true on the call that makes the discovery,
    // false afterwards.
    EXPECT_TRUE(m().itemFlgUpdate(7));
    EXPECT_FALSE(m().itemFlgUpdate(7));
    EXPECT_EQ(so().get("newItemFlgDatas").at(7).toInt(), 0);
}

// The switch clip with its two labelled frames.
std::shared_ptr<rt::Clip> toggleClip() {
    // Built by hand with nothing but two labelled frames, which is all the switches need to show
    // their state.
    auto t = std::make_shared<rt::Timeline>();
    t->frameCount = 2;
    t->labels = {{1, "ON"}, {2, "OFF"}};
    return std::make_shared<rt::Clip>(t);
}

TEST_F(SaveDataModel, SoundSwitchesFlipStoreShowAndSwitchTheSound) {
    struct Case {
        const char* key;
        int stored;
        int after;
        const char* frame;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"soundBgmStat", 1, 0, "OFF", {"volOffBGM"}},
        {"soundBgmStat", 0, 1, "ON", {"volOnBGM"}},
        {"soundSeStat", 1, 0, "OFF", {"volOffSE"}},
        {"soundSeStat", 0, 1, "ON", {"volOnSE"}},
        // A stored 2 (no value the game writes) stays, is written, shows "ON" and leaves the volume alone.
        {"soundBgmStat", 2, 2, "ON", {}},
        {"soundSeStat", 2, 2, "ON", {}},
    };
    for (const auto& c : cases) {
        // The case's value is put in the store and the app restarted, so the switch starts from a
        // loaded setting and not from one changed in memory.
        so().set(c.key, c.stored);
        so().flush();
        auto& s = restartApp();
        // Loading makes its own volume calls; clearing them leaves only those of the switch.
        host().sounds.clear();
        auto clip = toggleClip();
        const bool bgm = std::string(c.key) == "soundBgmStat";
        bgm ? s.changeSoundBgmStat(*clip) : s.changeSoundSeStat(*clip);
        EXPECT_EQ(clip->frameLabel(), c.frame) << c.key << c.stored;
        EXPECT_EQ(host().sounds, c.sounds) << c.key << c.stored;
        // The row is read without another flush in between, so the switch must have written its
        // value out by itself.
        EXPECT_EQ(row(c.key)->value, std::to_string(c.after)) << c.key << c.stored; // flushed
        auto shown = toggleClip();
        // The clip is first put on "OFF", so an "ON" afterwards must come from the call that shows
        // the stored setting and not from the frame the clip began on.
        shown->stopAt("OFF");
        bgm ? s.changeSoundBgmMC(*shown) : s.changeSoundSeMC(*shown);
        EXPECT_EQ(shown->frameLabel(), c.frame) << c.key << c.stored;
    }
}

} // namespace
} // namespace game::test
