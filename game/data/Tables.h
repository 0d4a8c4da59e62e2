#pragma once
// The game's twenty data files: their texts as they arrived, each parsed into a table the first time
// a lookup needs it, and the typed lookups over dishes, ingredients, monsters, levels, areas,
// facilities, ranking, book order, characters, guests' routes and the story lists and scripts.
// Besides the files it keeps the displayed money and the floors' path points.
//
// No lookup fails: an id for which there is no row, or a row too short for the cell read, answers
// the conversion's default (0, NaN, "", a route of "100", script cells of "│") and is logged once
// per table; each table checks its shape when it is built. Asking before the file's text is stored
// is a programming error and throws.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataTable.h"
#include "game/data/TablesHost.h"

namespace rt {
class Node;
}

namespace game {

class Tables {
public:
    using Row = DataTable::Row;
    using Rows = DataTable::Rows;

    // --- script placeholders, marks and cue words ----------------------------------------------
    static constexpr std::string_view NAME_CHARACTOR_ZENKAKU = "＊＊＊＊＊＊";
    static constexpr std::string_view PERSON_CHARACTOR_ZENKAKU = "▲";
    // Line-break marks; every occurrence stands for a break.
    static constexpr std::string_view NEWLINE_CHARACTOR_HANKAKU = "@";
    static constexpr std::string_view NEWLINE_CHARACTOR_ZENKAKU = "＠";
    static constexpr std::string_view IMP_COLOR = "#E72924";
    static constexpr std::string_view IMP_LOG_COLOR = "#E72924";
    static constexpr std::string_view TAG_FONT_SIZE = "font_size_";
    static constexpr std::string_view TAG_WRITE_SPEED = "write_speed_";
    static constexpr std::string_view TAG_IMP_WORD = "impWord_";
    static constexpr std::string_view TAG_SE = "SE_";
    static constexpr std::string_view TAG_DELAY = "delay_";
    static constexpr std::string_view TAG_EXIT = "client_exit";
    static constexpr std::string_view TAG_FADE_DISP = "fade_disp_";
    static constexpr std::string_view TAG_FADE_HIDE = "fade_hide_";
    static constexpr std::string_view TAG_FADE_DELAYDISP = "fade_delayDisp_";
    static constexpr std::string_view TAG_BLACK_FADE_CHANGE = "black_fade";
    static constexpr std::string_view TAG_WHITE_FADE_CHANGE = "white_fade";
    static constexpr std::string_view TAG_DISPLAY_FLAG = "display_flag_";
    static constexpr std::string_view TAG_SET_IMAGE_R = "chara_R_";
    static constexpr std::string_view TAG_SET_NAME_R = "name_R_";
    static constexpr std::string_view TAG_SET_IMAGE_L = "chara_L_";
    static constexpr std::string_view TAG_SET_NAME_L = "name_L_";
    static constexpr std::string_view TAG_FACIAL_EXPRESSION = "change_";
    static constexpr std::string_view TAG_FADE = "shop_in";
    static constexpr std::string_view TAG_FADE_FALSE = "shop_out";
    static constexpr std::string_view TAG_STILL = "still_";
    static constexpr std::string_view TAG_STILL_FOOD = "food_";
    static constexpr std::string_view TAG_STILL_NAME = "Dish_name_";
    static constexpr std::string_view TAG_STILL_STEAM = "steam_";
    static constexpr std::string_view TAG_STILL_LIGHT = "light_";
    static constexpr std::string_view TAG_STILL_CLOSE = "still_close";
    static constexpr std::string_view TAG_OP_IMAGE_CHANGE = "change_image_op";
    static constexpr std::string_view TAG_OP_SELECT_CHANGE = "select_";
    static constexpr std::string_view TAG_OP_DELAY = "op_delay_";
    static constexpr std::string_view TAG_OP_ENABLED_CHANGE = "enabled_";
    static constexpr std::string_view TAG_OP_POP = "op_pop_";
    static constexpr std::string_view TAG_OP_ANIM = "op_anim_";
    static constexpr std::string_view TAG_OP_BLACK_FADE_CHANGE = "op_blackfade";
    static constexpr std::string_view TAG_OP_WHITE_FADE_CHANGE = "op_whitefade";
    static constexpr std::string_view CAT_NAME = "クロネコ";
    static constexpr std::string_view HOST_NAME = "主人";
    static constexpr std::int32_t CONTENT_LOG = 1;
    static constexpr std::int32_t CONTENT_AUTO = 2;
    static constexpr std::int32_t CONTENT_SKIP = 3;
    static constexpr std::int32_t NOTE_MOVE_LENGTH = 792;
    static constexpr std::int32_t RESULT_TIMING_SCENARIO = 1;
    static constexpr std::int32_t RESULT_TIMING_AFTER = 2;
    static constexpr std::int32_t RESULT_ENDING = 3;

    // Reaches the save model and run state through the root object.
    Tables();
    explicit Tables(std::shared_ptr<TablesHost> host);

    // --- the texts ------------------------------------------------------------------------------
    // Stores a file's text under its name ("CookingData.txt"), replacing an earlier one; parses nothing.
    void setTextData(const std::string& fileName, const std::string& contents);
    // The text stored under a file name, or none.
    const std::string* textData(std::string_view fileName) const;
    std::size_t fileCount() const { return textDataList.size(); }

    // --- dishes (CookingData, by dish number) -----------------------------------------------------
    std::int32_t getcookingSaveKanriNo(std::int32_t selectNo);
    std::string getcookingName(std::int32_t selectNo);
    std::string getcookingValue(std::int32_t selectNo);
    std::string getcookingItems(std::int32_t selectNo);
    std::string getcookingScenarioFlg(std::int32_t selectNo);
    std::string getcookingExt(std::int32_t selectNo);

    // --- ingredients (IngredientsData, by ingredient number) ------------------------------------
    std::int32_t getIngredientsSaveKanriNo(std::int32_t selectNo);
    std::string getIngredientsName(std::int32_t selectNo);
    std::string getIngredientsPossession(std::int32_t selectNo);
    std::int32_t getIngredientsType(std::int32_t selectNo);
    std::int32_t getIngredientsIconNum(std::int32_t selectNo);

    // --- monsters (EnemyData, by enemy number through the enemy index) ---------------------------
    std::int32_t getEnemySaveKanriNo(std::int32_t enemyNo) const { return enemyNo; }
    std::string getEnemyName(std::int32_t enemyNo);
    std::int32_t getEnemyRareTag(std::int32_t enemyNo);
    bool getEnemyIsSubBoss(std::int32_t enemyNo);
    bool getEnemyIsBoss(std::int32_t enemyNo);
    double getEnemyHpBonus(std::int32_t enemyNo);
    std::string getEnemyExplanationTag(std::int32_t enemyNo);
    std::string getEnemyPopMapNo(std::int32_t enemyNo);
    std::string getEnemyPopMapName(std::int32_t enemyNo);
    std::int32_t getEnemyDropItemTag(std::int32_t enemyNo);
    std::int32_t getEnemyRouletteTypeTag(std::int32_t enemyNo);

    // --- monster levels (EnemyStatus), the cat (CatStatus), battle multipliers (AttackBonus) -----
    std::int32_t getEnemyExp(std::int32_t lv);
    double getEnemyHp(std::int32_t lv);
    double getEnemyAttack(std::int32_t lv);
    // -1 from the top level (130) on, without reading the table.
    std::int32_t getNextLevelPoint(std::int32_t lv);
    double getCatHp(std::int32_t lv);
    double getCatAttack(std::int32_t lv);
    // Row "cat" when target is exactly "cat", else the monsters' row; attackLevel 1 BAD … 4 CRITICAL.
    double getAttackBonus(std::string_view target, std::int32_t attackLevel);

    // --- hunting areas (MapData, by row) ------------------------------------------------------------
    std::int32_t getMapNo(std::int32_t selectNo);
    std::string getMapName(std::int32_t selectNo);
    std::int32_t getMapEnemyMinLevel(std::int32_t selectNo);
    std::int32_t getMapEnemyMaxLevel(std::int32_t selectNo);
    std::int32_t getMapEnemySubBossLevel(std::int32_t selectNo);
    std::int32_t getMapEnemyBossLevel(std::int32_t selectNo);
    std::int32_t getMapUnLockMoney(std::int32_t selectNo);
    // The enemy numbers of the area, in file order.
    std::vector<std::int32_t> getMapEnemyNoList(std::int32_t mapNo);

    // --- facilities (FacilityCategory by slot; FacilityList's blocks by level key) --------------
    std::int32_t getUpgradeSaveKanriNo(std::int32_t selectNo);
    std::string getUpgradeName(std::int32_t selectNo);
    std::string getUpgradeType(std::int32_t selectNo);
    std::string getFloorTag(std::int32_t selectNo);
    std::string getFloorName(std::int32_t selectNo);
    std::int32_t getFloorUseMoney(std::int32_t selectNo);
    std::int32_t getFloorBonus(std::int32_t selectNo);
    std::string getCounterTag(std::int32_t selectNo);
    std::string getCounterName(std::int32_t selectNo);
    std::int32_t getCounterUseMoney(std::int32_t selectNo);
    std::int32_t getCounterBonus(std::int32_t selectNo);
    std::string getCounter_frontTag(std::int32_t selectNo);
    std::string getCounter_frontName(std::int32_t selectNo);
    std::int32_t getCounter_frontUseMoney(std::int32_t selectNo);
    std::int32_t getCounter_frontBonus(std::int32_t selectNo);
    std::string getKitchenTag(std::int32_t selectNo);
    std::string getKitchenName(std::int32_t selectNo);
    std::int32_t getKitchenUseMoney(std::int32_t selectNo);
    std::int32_t getKitchenBonus(std::int32_t selectNo);
    std::string getTableALLTag(std::int32_t selectNo);
    std::string getTableALLName(std::int32_t selectNo);
    std::int32_t getTableALLUseMoney(std::int32_t selectNo, std::int32_t floorNo = 1);
    std::int32_t getTableALLBonus(std::int32_t selectNo, std::int32_t floorNo = 1);
    // floorNo 1 to 3 the floors, 4 the VIP floor.
    std::int32_t getFloorUnlockMoney(std::int32_t floorNo);

    // --- ranking (RankingData, by place) and picture-book order (BookSortList, by position) ----
    std::string getRankingName(std::int32_t selectNo);
    std::int32_t getNextRankMoney(std::int32_t selectNo);
    std::int32_t getBookEnemyList(std::int32_t selectNo);
    std::int32_t getBookCookingList(std::int32_t selectNo);

    // --- characters (CharacterData, by character number) ----------------------------------------
    std::int32_t getCharaSaveKanriNo(std::int32_t selectNo);
    std::string getCharaTag(std::int32_t selectNo);
    std::string getCharaName(std::int32_t selectNo);
    std::string getCharaExplanation(std::int32_t selectNo);
    std::string getCharaCoooking(std::int32_t selectNo);
    std::string getCharaScenario(std::int32_t selectNo);
    std::string getCharaHint(std::int32_t selectNo);

    // --- guests' routes and the floors' path points ---------------------------------------------
    // Cells 2 to 9 of the seat's row: the start, the relay points, "100" from the end on.
    std::vector<std::string> getMovePattern(std::int32_t goalNo);
    std::vector<std::string> getMovePatternSub(std::int32_t goalNo);
    std::vector<std::string> getMovePatternVip(std::int32_t goalNo);
    // x and y of each path point's editor clip, cut to whole numbers (43, 32 and 23 points).
    void setPointPos(const std::vector<std::shared_ptr<rt::Node>>& points);
    void setPointPosSub(const std::vector<std::shared_ptr<rt::Node>>& points);
    void setPointPosVip(const std::vector<std::shared_ptr<rt::Node>>& points);
    std::int32_t getPointPosX(std::int32_t pointNo) const;
    std::int32_t getPointPosY(std::int32_t pointNo) const;
    std::int32_t getPointPosXSub(std::int32_t pointNo) const;
    std::int32_t getPointPosYSub(std::int32_t pointNo) const;
    std::int32_t getPointPosXVip(std::int32_t pointNo) const;
    std::int32_t getPointPosYVip(std::int32_t pointNo) const;

    // --- the displayed money ------------------------------------------------------------------------
    // money = the save model's money.
    void loadSaveData();
    std::int32_t getNowMoney() const { return money; }
    // Adds the change (negative for a payment), held at the 32-bit limits.
    void setMoney(std::int64_t _money);
    // 100 when flg is 1, otherwise 0.
    void tutorialMoney(std::int32_t flg);

    // --- main story list (ScenarioList, by row) ------------------------------------------------------
    std::int32_t getScenarioSaveKanriNo(std::int32_t stageNo);
    std::string getScenarioTag(std::int32_t stageNo);
    std::string getStageTitle(std::int32_t stageNo);
    // Cell 2 of the first row whose tag cell is stageTag; "" when none.
    std::string getTagToStageTitle(std::string_view stageTag);
    // Rows above 15 read row 15.
    std::int32_t getStageUnlook_1(std::int32_t stageNo);
    std::string getStageUnlook_2(std::int32_t stageNo);
    std::string getStageUnlook_Profile(std::int32_t stageNo);
    std::string getStageArasuzi(std::int32_t stageNo);
    // The title of star class stageNo, its break marks replaced by str.
    std::string getStageSyougou(std::int32_t stageNo, std::string_view str);
    // The shop's star class 1 to 10 for a place (0: the saved place).
    std::int32_t getShopClass(std::int32_t searchRank = 0);
    // Builds the list once. It leaves the save model alone: a reload here would drop the stock and
    // counts the day has changed and not yet saved.
    void loadScenarioListData();
    // The same for the side-story list.
    void loadSubScenarioListData();

    // --- side story list (SubScenarioList, by row) -----------------------------------------------
    std::int32_t getSubScenarioSaveKanriNo(std::int32_t stageNo);
    std::string getSubScenarioTag(std::int32_t stageNo);
    std::string getSubStageTitle(std::int32_t stageNo);
    std::string getTagToSubStageTitle(std::string_view stageTag);
    std::int32_t getSubStageUnlook_1(std::int32_t stageNo);
    std::int32_t getSubStageUnlook_2(std::int32_t stageNo);
    std::int32_t getSubStageUnlook_3(std::int32_t stageNo);

    // --- scripts and talks: new rows, each cut to the block width (short rows padded with "│") ---
    Rows getStageScenarioByTag(std::string_view tag);
    Rows getSubScenarioByTag(std::string_view tag);
    Rows getTalkByTag(std::string_view tag);
    Rows getStageScenario(std::int32_t stageNo);
    Rows getSubScenario(std::int32_t stageNo);

    // --- speakers, typing speed, placeholders ---------------------------------------------------
    // Fills the speaker slots 3 to 6 from the main-story script's speaker column.
    void setCharNameOrders(std::string_view str);
    // Slot 0's colour for a slot outside 0 to 6.
    std::string getCharColor(std::int32_t charNo) const;
    // Frames per character for the saved typing speed setting (1 for an unknown setting).
    std::int32_t getWriteSpeed();
    // Every occurrence of findStr, left to right, without overlap; an empty findStr changes nothing.
    static std::string xReplace(std::string_view sourceStr, std::string_view findStr, std::string_view replaceStr);

private:
    static constexpr std::int32_t SCENARIO_WIDTH_LENGTH = 10;
    static constexpr std::int32_t TALK_WIDTH_LENGTH = 5;
    static constexpr std::string_view charColors[] = {"#6b6363", "#92b8b6", "#bf6e58", "#d2b78f",
                                                      "#a2bd98", "#bf848b", "#9a74ad"};
    static constexpr std::int32_t writeSpeeds[] = {1, 2, 1, 0};

    const std::string& storedText(const std::string& fileName, std::string_view op) const;
    DataTable loadList(const std::string& fileName, std::size_t width);
    DataTable loadCombinedList(const std::string& fileName, std::int32_t keyCol = 1, std::int32_t startRow = 1,
                               std::int32_t rowNum = -1);
    const DataTable& ensure(DataTable& table, bool& flg, const std::string& fileName, std::size_t width);
    const DataTable& ensureBlock(DataTable& table, bool& flg, std::int32_t startRow, std::int32_t rowNum);

    const DataTable& scenarioListTable();
    const DataTable& subScenarioListTable();
    const DataTable& enemyTable();
    // Each table, built on first use.
    const DataTable& cookingTable();
    const DataTable& ingredientsTable();
    const DataTable& enemyStatusTable();
    const DataTable& catStatusTable();
    const DataTable& attackBonusTable();
    const DataTable& mapTable();
    const DataTable& upgradeTable();
    const DataTable& rankingTable();
    const DataTable& bookTable();
    const DataTable& charaTable();
    const DataTable& scenarioDataTable();
    const DataTable& subScenarioDataTable();
    const DataTable& talkTable();
    // The EnemyData row of an enemy number; one past the table for an unknown number.
    std::int64_t enemyRow(std::int32_t enemyNo);
    Rows readBlock(const DataTable& table, std::size_t tagRow, std::string_view tag, std::int32_t width) const;
    static std::size_t startColumn(const DataTable& table, std::size_t tagRow, std::string_view tag);
    static std::vector<std::string> route(const DataTable& table, std::int32_t goalNo);
    static void storePoints(const std::vector<std::shared_ptr<rt::Node>>& points, std::vector<std::int32_t>& xs,
                            std::vector<std::int32_t>& ys, std::string_view op);
    static std::int32_t pointAt(const std::vector<std::int32_t>& list, std::int32_t pointNo);

    std::shared_ptr<TablesHost> host_;
    std::map<std::string, std::string, std::less<>> textDataList;

    DataTable scenarioList;               bool scenarioListFlg = false;
    DataTable subScenarioList;            bool subScenarioListFlg = false;
    DataTable scenarioDatas;              bool scenarioDatasLoadFlg = false;
    DataTable subScenarioDatas;           bool subScenarioDatasLoadFlg = false;
    DataTable talkDatas;                  bool talkDataLoadFlg = false;
    DataTable movePatternDatas;           bool movePatternDatasLoadFlg = false;
    DataTable movePatternDataSubFloors;   bool movePatternDatasLoadSubFloorFlg = false;
    DataTable movePatternDataVipFloors;   bool movePatternDatasLoadVipFloorFlg = false;
    DataTable mapDatas;                   bool mapDataLoadFlg = false;
    DataTable attackBonus;                bool attackBonusLoadFlg = false;
    DataTable catStatus;                  bool catStatusLoadFlg = false;
    DataTable enemyStatus;                bool enemyStatusLoadFlg = false;
    DataTable enemyDatas;                 bool enemyDataLoadFlg = false;
    DataTable charaDatas;                 bool charaDataLoadFlg = false;
    DataTable cookingDatas;               bool cookingDataLoadFlg = false;
    DataTable ingredientsDatas;           bool ingredientsDataLoadFlg = false;
    DataTable upgradeList;                bool upgradeListLoadFlg = false;
    DataTable floorDatas;                 bool floorDataLoadFlg = false;
    DataTable counterDatas;               bool counterDataLoadFlg = false;
    DataTable counter_frontDatas;         bool counter_frontDataLoadFlg = false;
    DataTable kitchenDatas;               bool kitchenDataLoadFlg = false;
    DataTable tableALLDatas;              bool tableALLDataLoadFlg = false;
    DataTable floorUnlockDatas;           bool floorUnlockDataLoadFlg = false;
    DataTable rankingDatas;               bool rankingDataLoadFlg = false;
    DataTable bookList;                   bool bookListLoadFlg = false;
    std::vector<std::int32_t> enemyDataIdxSortedKanriNo;
    bool enemyMissLogged_ = false;

    std::int32_t money = 0;
    std::vector<std::int32_t> movePoints_X = std::vector<std::int32_t>(43, 0);
    std::vector<std::int32_t> movePoints_Y = std::vector<std::int32_t>(43, 0);
    std::vector<std::int32_t> movePointsSub_X = std::vector<std::int32_t>(32, 0);
    std::vector<std::int32_t> movePointsSub_Y = std::vector<std::int32_t>(32, 0);
    std::vector<std::int32_t> movePointsVip_X = std::vector<std::int32_t>(23, 0);
    std::vector<std::int32_t> movePointsVip_Y = std::vector<std::int32_t>(23, 0);
};

}  // namespace game
