#pragma once
// The game's model of its save. The save itself lives in the key-value store `so`; the model
// keeps a memory mirror of it: scalars in fields, per-item lists in fixed-length lists indexed
// from 1 (position 0 stays empty). Most setters change only the mirror; the save groups copy
// their part of the mirror into the store, reload the whole mirror from the store and flush.
// A few setters write their key at once, and some flush at once and reload.
//
// The rule every caller follows: change values through the setters, then call the save group
// that owns them before anything that reloads the model (a tutorial or story flag setter,
// another save group, a scene start). A reload replaces every unsaved change by the stored
// value; the model logs a warning naming each value it overwrites that way.
//
// Money and cumulative revenue stop at the 32-bit limits instead of wrapping; a stored text
// speed, cat level or ranking place outside its range loads as its first value.
//
// A save and the data tables may disagree (an imported or damaged save, a table that knows an
// item the save has no place for), and neither may end the game:
// - when the lists load, a stored list longer or shorter than the save's is cut or padded with
//   its first values, with one warning naming the key;
// - a position outside a list reads as the list's first value and writes nothing, with an
//   error naming the call and the position;
// - a stored facility look outside 0..10 shows the nearest of them (0: not bought, nothing shown).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class Clip;
}

namespace game {

class BaseSharedObject;
class Value;

class SaveDataManager {
public:
    // What the model needs around it: the store, the data tables' lookups and displayed money,
    // the sound switches and the stage events of the analytics. The default host reaches them
    // through the root object each time, since the tables arrive after the model is made.
    class Host {
    public:
        virtual ~Host() = default;
        // None while there is no store: the model then keeps working on its mirror.
        virtual BaseSharedObject* store() = 0;

        // Column 0 of the ingredient, dish and facility-category tables.
        virtual std::int32_t getIngredientsSaveKanriNo(std::int32_t item) = 0;
        virtual std::int32_t getcookingSaveKanriNo(std::int32_t dish) = 0;
        virtual std::int32_t getUpgradeSaveKanriNo(std::int32_t slot) = 0;
        virtual std::int32_t getNextLevelPoint(std::int32_t level) = 0;
        virtual std::int32_t getEnemyDropItemTag(std::int32_t enemy) = 0;
        virtual std::string getcookingItems(std::int32_t dish) = 0;
        virtual std::string getcookingValue(std::int32_t dish) = 0;
        virtual std::int32_t getTableALLBonus(std::int32_t level, std::int32_t floor) = 0;
        virtual std::int32_t getNextRankMoney(std::int32_t place) = 0;
        virtual std::vector<std::int32_t> getMapEnemyNoList(std::int32_t map) = 0;
        // The displayed money of the data tables, and its copy from the model's money.
        virtual std::int32_t getNowMoney() = 0;
        virtual void loadSaveData() = 0;

        virtual void volOffBGM() = 0;
        virtual void volOnBGM() = 0;
        virtual void volOffSE() = 0;
        virtual void volOnSE() = 0;

        virtual void sendStageStartEvent(std::int32_t stage) = 0;
        virtual void sendStageClearEvent(std::int32_t stage) = 0;
    };

    static constexpr std::int32_t WRITE_SPEED_SLOW = 1;
    static constexpr std::int32_t WRITE_SPEED_NORMAL = 2;
    static constexpr std::int32_t WRITE_SPEED_FASTEST = 3;
    // The idle bonus counts between ten minutes and three hours away (milliseconds).
    static constexpr double CHUDAN_TIME_MIN = 600000;
    static constexpr double CHUDAN_TIME_MAX = 10800000;

    // Over the root object's store, tables and sound.
    SaveDataManager();
    explicit SaveDataManager(std::shared_ptr<Host> host);
    SaveDataManager(const SaveDataManager&) = delete;
    SaveDataManager& operator=(const SaveDataManager&) = delete;

    // --- loading ---------------------------------------------------------------------------
    // Writes the first save unless "ini" is 1; queues the stage-0 start event with it.
    void createSaveData();
    // Every scalar of the mirror from the store, then the sound settings applied.
    void loadStatData();
    // The progress defaults if "initialReleaseFlg" is 0, a flush, then every list from the store.
    void addToPlayData();
    // Start-up's checks: createSaveData() and loadStatData() have run at least once.
    bool created() const { return created_; }
    bool loaded() const { return loaded_; }

    // --- settings and profile --------------------------------------------------------------
    std::int32_t soundBgmStat() const { return _soundBgmStat; }
    std::int32_t soundSeStat() const { return _soundSeStat; }
    // 1 and 0 swap (other values stay), the key is written and flushed, the switch shows "ON"
    // for a setting above 0 and "OFF" otherwise, and the music (effects) follow 0 or 1.
    void changeSoundBgmStat(rt::Clip& toggle);
    void changeSoundSeStat(rt::Clip& toggle);
    // Only show the switch for the current setting.
    void changeSoundBgmMC(rt::Clip& toggle) const;
    void changeSoundSeMC(rt::Clip& toggle) const;
    void changeWriteSpeedStat(std::int32_t speed);
    std::int32_t writeSpeedStat() const { return _writeSpeedStat; }
    std::int32_t charaGender() const { return _gender; }
    const std::string& firstPerson() const { return _firstPerson; }
    const std::string& playerName() const { return _playerName; }

    // --- money, day, ranking, revenue ------------------------------------------------------
    std::int32_t money() const { return _money; }
    // ADDS v (negative spends); memory only.
    void setMoney(std::int64_t v);
    std::int32_t dayCount() const { return _dayCount; }
    void SetdayCount();
    std::int32_t getRankingNum() const { return _rankingNum; }
    void setRankingNum(std::int32_t place) { _rankingNum = place; }
    // The STORED value (the last day save's), not the mirror.
    std::int32_t yesterdayRevenue() const;
    void setYesterdayRevenue(std::int32_t v) { _yesterdayRevenue = v; }
    std::int32_t revenueALL() const { return _revenueALL; }
    // ADDS v; memory only.
    void setRevenueALL(std::int64_t v);
    std::int32_t getReviewFlg() const { return _reviewFlg; }
    void setReviewFlg(std::int32_t v);
    std::int32_t BonusProbabilityTwo() const { return _twoBonus; }
    void BonusProbabilityTwoPlus();
    std::int32_t BonusProbabilityFive() const { return _fiveBonus; }
    // Memory only, and no save group copies it: every reload sets it back to the stored value.
    void setBonusProbabilityFive(std::int32_t v) { _fiveBonus = v; }
    void BonusProbabilityReset();

    // --- cat -------------------------------------------------------------------------------
    std::int32_t getCatLevel() const { return _catLevel; }
    void SetCatLevel(std::int32_t level) { _catLevel = level; }
    void catLevelUp();
    std::int32_t getCatLevelPoint() const { return _catLevelPoint; }
    void addCatLevelPoint(std::int64_t points);
    void plusCatLevelPointTest(std::int32_t points) { _catLevelPoint = points; }

    // --- areas, stories, floors ------------------------------------------------------------
    bool isMapUnlook(std::int32_t area) const;
    void setMapUnlook(std::int32_t area);
    std::int32_t isMainScenario(std::int32_t story) const;
    void setMainScenario(std::int32_t story);
    bool isMainScenarioEndFlg(std::int32_t story) const;
    void setMainScenarioEndFlg(std::int32_t story);
    void setSubScenario(std::int32_t story);
    bool isSubScenarioEndFlg(std::int32_t story) const;
    std::int32_t getFloorStat(std::int32_t floor) const;
    void setFloorStat(std::int32_t floor);

    // --- monsters and ingredients ----------------------------------------------------------
    std::int32_t knockDownCount(std::int32_t monster) const;
    void knockDownCountUp(std::int32_t monster);
    bool isEncounteredEnemy(std::int32_t monster) const;
    void newEnemyFlgFalse(std::int32_t monster);
    std::int32_t InventoryItemNum(std::int32_t item);
    // The stock mirror itself (index = save number).
    std::vector<std::int32_t>& InventoryItemALLData() { return _inventoryDatas; }
    // 0 empties the stock; anything else is added (negative takes).
    void changedInventoryItem(std::int32_t item, std::int64_t amount);
    void resetInventoryItem();
    bool itemFlg(std::int32_t item);
    void itemFlgFalse(std::int32_t item);
    bool itemFlgUpdate(std::int32_t item);

    // --- dishes ----------------------------------------------------------------------------
    std::int32_t GetcookingCnt(std::int32_t dish);
    // ADDS count.
    void SetcookingCnt(std::int32_t dish, std::int64_t count);
    // Writes the dish's cooked count as it stands to the store and flushes: a count granted
    // outside the day's save would otherwise be lost at the next reload.
    void saveCookingCnt(std::int32_t dish);
    // false the first time (the announce flag is cleared, flushed and the scalars reloaded),
    // true every later time.
    bool cookingPopFlg(std::int32_t dish);
    bool logcookingPopFlg(std::int32_t dish);
    bool cookingFlg(std::int32_t dish);
    bool cookingFlgSub(std::int32_t dish);

    // --- facilities ------------------------------------------------------------------------
    std::int32_t upgradeShop(std::int32_t slot);
    std::int32_t upgradeShopImage(std::int32_t slot);
    void SetupgradeShop(std::int32_t slot);
    void changeShopImage(std::int32_t slot, std::int32_t level);
    // ADDS amount to the bonus total (memory) and counts one upgrade ("logCntshopUpgrade").
    void SetsetubiBonus(std::int64_t amount);
    double upgradeBonus() const { return _setubiBonus; }

    // --- tutorial flags: the setters write, flush and reload the scalars --------------------
    std::int32_t openingFlg() const { return _openingFlg; }
    void setOpeningFlg(std::int32_t v);
    std::int32_t battleTutorialFlg() const { return _battleTutorialFlg; }
    void setBattleTutorialFlg(std::int32_t v);
    std::int32_t Ep02Flg() const { return _ep02Flg; }
    void setEp02Flg(std::int32_t v);
    std::int32_t ReFacilityTutorialFlg() const { return _reFacilityTutorialFlg; }
    void setReFacilityTutorialFlg(std::int32_t v);
    std::int32_t MainTutorialFlg() const { return _mainTutorialFlg; }
    void setMainTutorialFlg(std::int32_t v);
    std::int32_t tutorialFlg() const { return _tutorialFlg; }
    void setTutorialFlg(std::int32_t v);
    std::int32_t tutokansyaFlg() const { return _tutokansyaFlg; }
    void setTutokansyaFlg(std::int32_t v);
    std::int32_t floorTutorial() const { return _floorTutorial; }
    void setFloorTutorial(std::int32_t v);
    static constexpr std::int32_t getBattleTutorialEnemyNo() { return 36; }
    static constexpr std::int32_t getBattleTutorialEnemyLevel() { return 1; }
    static constexpr std::int32_t getTutorialBattleDropItemNum() { return 6; }
    // Cumulative experience of cat level 2.
    std::int32_t getBattleTutorialExp();

    // --- statistics and play time ----------------------------------------------------------
    void addLogCntRetry(std::int64_t n);
    void addLogCntReward(std::int64_t n);
    void addLogCntInsute(std::int64_t n);
    // Money spent on a purchase; the purchase's save group stores the total.
    void addLogUseMoney(std::int64_t n);
    // One frame of play, never above 99999999.
    void timeUpdate();
    // Flushes once when a flush is pending (nothing marks one).
    void playLoop();

    // --- save groups -----------------------------------------------------------------------
    void dayDataSave();
    void upgradeDataSave();
    void battleDataSave();
    void charaDataSave(std::int32_t gender, const std::string& person, const std::string& name);
    void houchiDataSave();

    // --- interruption clock and idle bonus -------------------------------------------------
    // "chudanTime" = now (wall-clock ms), without a flush.
    void chudanTime();
    // Debug: "chudanTime" = now − three hours, flushed.
    void chudanSkipTime();
    // True when an idle bonus is due; the amount is left in houchiMoney. Writes nothing.
    bool houchiBonusMoney();

    // --- presets ---------------------------------------------------------------------------
    void battleTutorialData();
    void Ep02Data();
    void ReFacilityTutorialData();
    void MainTutorialData();
    void TutorialDataLoad();
    void TutorialEndDataLoad();
    void ClearedDataSet();
    void EndingDataSet();
    void VIPDataSet();
    void balanceCheckDataSet();

    // --- public fields ---------------------------------------------------------------------
    std::int32_t _playTime = 0;
    std::int32_t _setubiBonus = 10;
    std::int32_t logHuntNum = 0;
    std::int32_t logGetAllMoney = 0;
    std::int32_t logUseAllMoney = 0;
    std::int32_t logCntshopUpgrade = 0;
    std::int32_t logCntRetry = 0;
    std::int32_t logCntReward = 0;
    std::int32_t logCntInsute = 0;
    // The last amount found by houchiBonusMoney(); not a number before the first.
    double houchiMoney;

private:
    struct IntScalar;
    struct IntList;
    static const std::vector<IntScalar>& intScalars();
    static const std::vector<IntList>& intLists();

    BaseSharedObject* so() const;
    static const IntList& listOf(std::vector<std::int32_t> SaveDataManager::*field);
    static const IntList* listOf(std::string_view key);
    // The save number of an item of a list kind.
    std::int32_t saveNo(const IntList& list, std::int32_t item) const;
    // A mirror element to change, or none outside 1..count: logged, naming the call and the
    // position, so that a save or a table the other does not match never ends the game.
    // Position 0 stays empty: it reads as the list's first value, quietly, and takes no write.
    std::int32_t* mutableElement(std::vector<std::int32_t> SaveDataManager::*field, std::int32_t index,
                                 std::string_view op);
    // A mirror element's value, or the list's first value outside 1..count (logged but for 0).
    std::int32_t element(std::vector<std::int32_t> SaveDataManager::*field, std::int32_t index,
                         std::string_view op) const;
    void logOutside(const IntList& list, std::int32_t index, std::string_view op, bool write) const;
    // Store writes that leave the mirror alone. A list position past the save's is refused (logged).
    void put(std::string_view key, double value);
    void putElement(std::string_view key, std::int32_t index, std::int32_t value, std::string_view op = "putElement");
    std::int32_t storedElement(std::string_view key, std::int32_t index) const;
    const Value& storedValue(std::string_view key) const;
    std::int32_t storedInt(std::string_view key) const;
    void flush();
    void copyListToStore(const IntList& list, std::string_view op);
    // A stored list longer or shorter than the save's is cut or padded with its first values, one
    // that is no list is made anew from them; one warning names the key.
    void fitStoredList(const IntList& list);
    void loadList(const IntList& list, bool warn);
    void setFlagAndReload(std::string_view key, std::int32_t v);
    void toggleSound(std::string_view key, std::int32_t SaveDataManager::*field, bool bgm, rt::Clip& toggle);
    bool clearFlagAndReload(std::vector<std::int32_t> SaveDataManager::*list, std::string_view key, std::int32_t dish,
                            std::string_view op);
    // Mirror and store together (the value then counts as loaded). writeElement is false, and
    // writes nothing, outside the list.
    void write(std::int32_t SaveDataManager::*field, std::string_view key, std::int32_t v);
    bool writeElement(std::vector<std::int32_t> SaveDataManager::*field, std::string_view key, std::int32_t index,
                      std::int32_t v, std::string_view op);
    void saveInitialData(bool force = false);
    // Counts a mirror value as loaded (a deliberate change the next reload must not report).
    void rememberLoaded(std::int32_t SaveDataManager::*field);
    void rememberLoaded(std::vector<std::int32_t> SaveDataManager::*field);
    // loadStatData, addToPlayData, flush: the end of every group and preset.
    void reload();
    // The end of the debug presets: the reload with the displayed money refreshed.
    void debugReload(bool displayedMoney);

    std::shared_ptr<Host> host_;
    bool created_ = false;
    bool loaded_ = false;
    bool flushPending_ = false;

    std::vector<std::int32_t> _enemyKnockDownCountDatas;
    std::vector<std::int32_t> _newEnemyFlgDatas;
    std::vector<std::int32_t> _inventoryDatas;
    std::vector<std::int32_t> _newItemFlgDatas;
    std::vector<std::int32_t> _cookingCountDatas;
    std::vector<std::int32_t> _newFoodPopFlgDatas;
    std::vector<std::int32_t> _newFoodFlgDatas;
    std::vector<std::int32_t> _shopUpgradeDatas;
    std::vector<std::int32_t> _shopUpgradeImages;
    std::vector<std::int32_t> _floorStats;
    std::vector<std::int32_t> _mapUnlookStats;
    std::vector<std::int32_t> _mainScenarioStats;
    std::vector<std::int32_t> _mainScenarioEndFlg;
    std::vector<std::int32_t> _subScenarioStats;

    std::int32_t _soundBgmStat = 0;
    std::int32_t _soundSeStat = 0;
    std::int32_t _openingFlg = 0;
    std::int32_t _battleTutorialFlg = 0;
    std::int32_t _ep02Flg = 0;
    std::int32_t _reFacilityTutorialFlg = 0;
    std::int32_t _mainTutorialFlg = 0;
    std::int32_t _tutorialFlg = 0;
    std::int32_t _tutokansyaFlg = 0;
    std::int32_t _floorTutorial = 0;
    std::int32_t _reviewFlg = 0;
    std::int32_t _yesterdayRevenue = 0;
    std::int32_t _revenueALL = 0;
    std::int32_t _writeSpeedStat = 0;
    std::int32_t _rankingNum = 1001;
    std::int32_t _catLevel = 0;
    std::int32_t _catLevelPoint = 0;
    std::int32_t _twoBonus = 0;
    std::int32_t _fiveBonus = 0;
    std::int32_t _gender = 0;
    std::int32_t _dayCount = 0;
    std::int32_t _money = 0;
    std::string _firstPerson;
    std::string _playerName;

    // What the last load read for each scalar and list, to tell an unsaved change from a
    // value that was loaded that way.
    std::vector<std::int32_t> loadedScalars_;
    std::vector<std::vector<std::int32_t>> loadedLists_;
};

} // namespace game
