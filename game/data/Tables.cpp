/*
 * Answers data lookups from tables that are parsed on first use. setTextData stores the text per
 * file name, and the first lookup that needs a file parses it into a DataTable and sets that
 * table's flag. The text must be stored before that lookup, or storedText throws. Most lookups
 * take the id as the row number, monsters go through a number-to-row index, and scripts are cut
 * out of wide tables by a tag. Path points and the displayed money are plain state beside the
 * tables, and host_ supplies the saved values.
 */
#include "game/data/Tables.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "game/shell/Log.h"
#include "runtime/display/Node.h"
#include "runtime/system/Numbers.h"

namespace game {
namespace {

// The files' names and the cells every data row must hold.
const std::string kAttackBonus = "AttackBonus.txt";
const std::string kBookSortList = "BookSortList.txt";
const std::string kCatStatus = "CatStatus.txt";
const std::string kCharacterData = "CharacterData.txt";
const std::string kCharacterTalkData = "CharacterTalkData.txt";
const std::string kCookingData = "CookingData.txt";
const std::string kEnemyData = "EnemyData.txt";
const std::string kEnemyStatus = "EnemyStatus.txt";
const std::string kFacilityCategory = "FacilityCategory.txt";
const std::string kFacilityList = "FacilityList.txt";
const std::string kGuestMove = "GuestMovePatternData.txt";
const std::string kGuestMoveSub = "GuestMovePatternDataSubFloor.txt";
const std::string kGuestMoveVip = "GuestMovePatternDataVipFloor.txt";
const std::string kIngredientsData = "IngredientsData.txt";
const std::string kMapData = "MapData.txt";
const std::string kRankingData = "RankingData.txt";
const std::string kScenarioData = "ScenarioData.txt";
const std::string kScenarioList = "ScenarioList.txt";
const std::string kSubScenarioData = "SubScenarioData.txt";
const std::string kSubScenarioList = "SubScenarioList.txt";

// One more than the highest column the facility lookups read, which is 6.
constexpr std::size_t kFacilityWidth = 7;
// Columns 2 to 9 hold the path points, so a route has eight of them.
constexpr std::size_t kRouteWidth = 10;
constexpr std::size_t kScriptWidth = 10;
constexpr std::int32_t kCatLevelMax = 130;
// Dishes follow the monsters in the book list; getBookCookingList uses this count to skip past
// them.
constexpr std::int32_t kEnemyMax = 100;
// Offset between a row of the main story list and the stage or class number in getStageSyougou and
// getShopClass.
constexpr std::int32_t kTutorialScenarioMax = 5;
// Last row the getStageUnlook lookups read; higher stages share it.
constexpr std::int32_t kMainScenarioMax = 15;
// This is the ASCII bar, while kScriptFiller is the box-drawing bar. They are different strings,
// and readBlock relies on that to tell an end row from missing cells.
constexpr std::string_view kListFiller = "|";
constexpr std::string_view kScriptFiller = "│";
constexpr std::string_view kRouteEnd = "100";

// Items are numbered from 1: row 0 is the header, which no id may read as an item.
constexpr std::int64_t item(std::int64_t id) { return id < 1 ? -1 : id; }

}  // namespace

Tables::Tables() : Tables(TablesHost::root()) {}

// host_ is used without a null check by loadSaveData, getShopClass, getWriteSpeed and
// setCharNameOrders, so the host passed in must not be null.
Tables::Tables(std::shared_ptr<TablesHost> host) : host_(std::move(host)) {}

// Replaces earlier text of the same name but leaves the load flags alone, so a table that is
// already built keeps its old rows.
void Tables::setTextData(const std::string& fileName, const std::string& contents) {
    textDataList[fileName] = contents;
}

// Gives a pointer to the stored string itself, or null when no text was set under that name.
const std::string* Tables::textData(std::string_view fileName) const {
    const auto it = textDataList.find(fileName);
    return it == textDataList.end() ? nullptr : &it->second;
}

// --- building -----------------------------------------------------------------------------------

const std::string& Tables::storedText(const std::string& fileName, std::string_view op) const {
    const std::string* text = textData(fileName);
    if (!text) {
        // Reading a table before its text has arrived is a mistake in the order of calls, so it
        // stops here instead of giving an empty table. op puts the name of the loader into the
        // message.
        throw std::logic_error(std::string(op) + "() @ " + fileName +
                               " の読み込みが完了していないのにロード処理を行おうとした。");
    }
    return *text;
}

// Rows keep their places in the file, with the header at index 0, which is what lets the lookups
// use an id as a row index.
DataTable Tables::loadList(const std::string& fileName, std::size_t width) {
    DataTable table(fileName, TableText::parse(storedText(fileName, "loadList")));
    table.checkShape(width, 1, "loadList");
    return table;
}

// Cuts one block of rows out of a file that holds several and files each row under the key in its
// own cell. keyCol and startRow count from 1: startRow 12 with rowNum 10 takes parsed rows 11 to
// 20. In the result a row's index is its key, not its place in the file, and a key that does not
// occur leaves an empty row.
DataTable Tables::loadCombinedList(const std::string& fileName, std::int32_t keyCol, std::int32_t startRow,
                                   std::int32_t rowNum) {
    const Rows parsed = TableText::parse(storedText(fileName, "loadCombinedList"));
    // A rowNum of -1 stands for as many rows as the file has. The count limits both the rows taken
    // and the highest key allowed.
    const std::int64_t count = rowNum == -1 ? static_cast<std::int64_t>(parsed.size()) : rowNum;
    // One slot more than count, so that the key equal to count still fits: 10 rows give slots 0 to
    // 10.
    Rows keyed(static_cast<std::size_t>(std::max<std::int64_t>(count, 0) + 1));
    std::int64_t taken = 0;
    bool badKeyLogged = false;
    // taken also grows for a row that is skipped because of its key, so a bad row cannot make the
    // block run on into the next one.
    for (std::size_t r = static_cast<std::size_t>(std::max(startRow - 1, 0)); r < parsed.size() && taken < count;
         ++r, ++taken) {
        const Row& row = parsed[r];
        const auto keyCell = static_cast<std::size_t>(std::max(keyCol - 1, 0));
        // A row too short to hold the key gets -1 and so falls into the out-of-range case below.
        const std::int32_t key = keyCell < row.size() ? DataTable::toWhole(row[keyCell]) : -1;
        if (key < 0 || key > count) {
            // One message per load is enough; further bad rows are skipped silently.
            if (!badKeyLogged) {
                Log::logError("Tables", "loadCombinedList() @ " + fileName + " の " + std::to_string(r) +
                                            " 行目のキーが範囲（0〜" + std::to_string(count) + "）の外。この行は使わない。");
                badKeyLogged = true;
            }
            continue;
        }
        // When two rows carry the same key, the later one wins.
        keyed[static_cast<std::size_t>(key)] = row;
    }
    DataTable table(fileName, std::move(keyed));
    // Entry 0 stays empty when the keys run from 1.
    table.checkShape(kFacilityWidth, 1, "loadCombinedList");
    return table;
}

// Loads the table on the first call and returns the same member afterwards. The flag is set only
// after loadList has returned, so if the text is missing and it throws, the next call tries again.
const DataTable& Tables::ensure(DataTable& table, bool& flg, const std::string& fileName, std::size_t width) {
    if (!flg) {
        table = loadList(fileName, width);
        flg = true;
    }
    return table;
}

// Same pattern as ensure, for one block of the facility list keyed by its second cell. startRow
// and rowNum count only on the first call, so each lookup on the same table must pass the same
// pair.
const DataTable& Tables::ensureBlock(DataTable& table, bool& flg, std::int32_t startRow, std::int32_t rowNum) {
    if (!flg) {
        table = loadCombinedList(kFacilityList, 2, startRow, rowNum);
        flg = true;
    }
    return table;
}

const DataTable& Tables::scenarioListTable() {
    loadScenarioListData();
    return scenarioList;
}

const DataTable& Tables::subScenarioListTable() {
    loadSubScenarioListData();
    return subScenarioList;
}

// Loads at most once; scenarioListTable calls this before each read, so calling it earlier merely
// moves the parsing forward.
void Tables::loadScenarioListData() {
    if (scenarioListFlg) return;
    // Eight cells, because getStageSyougou reads column 7.
    scenarioList = loadList(kScenarioList, 8);
    scenarioListFlg = true;
}

void Tables::loadSubScenarioListData() {
    if (subScenarioListFlg) return;
    // Six cells, because getSubStageUnlook_3 reads column 5.
    subScenarioList = loadList(kSubScenarioList, 6);
    subScenarioListFlg = true;
}

// Besides loading the rows, this builds the index from a monster's number (column 1) to its row,
// so the file need not be sorted by number.
const DataTable& Tables::enemyTable() {
    if (enemyDataLoadFlg) return enemyDatas;
    enemyDatas = loadList(kEnemyData, 9);
    enemyDataLoadFlg = true;
    // 0 means that no row has this number, which works because row 0 is the header. The index is
    // as long as the table: 101 rows, header included, allow the numbers 1 to 100.
    enemyDataIdxSortedKanriNo.assign(enemyDatas.rowCount(), 0);
    bool badLogged = false;
    for (std::size_t r = 1; r < enemyDatas.rowCount(); ++r) {
        const auto row = static_cast<std::int64_t>(r);
        // A missing number cell reads as 0 and is refused by the range check like any other bad
        // number.
        const std::int32_t enemyNo = enemyDatas.has(row, 1) ? enemyDatas.whole(row, 1) : 0;
        if (enemyNo < 1 || static_cast<std::size_t>(enemyNo) >= enemyDataIdxSortedKanriNo.size()) {
            if (!badLogged) {
                Log::logError("Tables", "loadEnemyData() @ " + kEnemyData + " の " + std::to_string(r) +
                                            " 行目の管理番号が範囲（1〜" +
                                            std::to_string(enemyDataIdxSortedKanriNo.size() - 1) +
                                            "）の外。この行は使わない。");
                badLogged = true;
            }
            continue;
        }
        // If a number occurs twice, the later row replaces the earlier one.
        enemyDataIdxSortedKanriNo[static_cast<std::size_t>(enemyNo)] = static_cast<std::int32_t>(r);
    }
    return enemyDatas;
}

// Turns a monster number into a row: if row 5 holds number 12, then 12 gives 5. It also loads the
// table, which is why the getters below can read enemyDatas directly: their argument calls
// enemyRow before the read itself runs.
std::int64_t Tables::enemyRow(std::int32_t enemyNo) {
    const DataTable& table = enemyTable();
    if (enemyNo >= 1 && static_cast<std::size_t>(enemyNo) < enemyDataIdxSortedKanriNo.size() &&
        enemyDataIdxSortedKanriNo[static_cast<std::size_t>(enemyNo)] != 0) {
        return enemyDataIdxSortedKanriNo[static_cast<std::size_t>(enemyNo)];
    }
    // The flag is shared by all numbers, so only the first unknown monster is logged.
    if (!enemyMissLogged_) {
        enemyMissLogged_ = true;
        Log::logError("Tables", "enemyRow() @ 管理番号 " + std::to_string(enemyNo) + " のモンスターは " + kEnemyData +
                                    " にいない。既定値で答える。");
    }
    // Past the end: every read answers its default (the miss is logged above already).
    return static_cast<std::int64_t>(table.rowCount());
}

// --- dishes ---------------------------------------------------------------------------------------

const DataTable& Tables::cookingTable() { return ensure(cookingDatas, cookingDataLoadFlg, kCookingData, 6); }
// The width is one more than the highest column the lookups read: columns 0 to 4 here need 5. A
// lookup on a further column must raise it, or the shape check will not notice rows that lack the
// cell.
const DataTable& Tables::ingredientsTable() {
    return ensure(ingredientsDatas, ingredientsDataLoadFlg, kIngredientsData, 5);
}
const DataTable& Tables::enemyStatusTable() { return ensure(enemyStatus, enemyStatusLoadFlg, kEnemyStatus, 4); }
const DataTable& Tables::catStatusTable() { return ensure(catStatus, catStatusLoadFlg, kCatStatus, 5); }
// The columns are chosen by attack level in getAttackBonus, so a width of 5 covers the levels up
// to 4.
const DataTable& Tables::attackBonusTable() { return ensure(attackBonus, attackBonusLoadFlg, kAttackBonus, 5); }
const DataTable& Tables::mapTable() { return ensure(mapDatas, mapDataLoadFlg, kMapData, 8); }
// Reads the category file. The floor, counter, kitchen and table lookups further down use the
// facility list instead.
const DataTable& Tables::upgradeTable() { return ensure(upgradeList, upgradeListLoadFlg, kFacilityCategory, 3); }
// The difference column (3) is never read.
const DataTable& Tables::rankingTable() { return ensure(rankingDatas, rankingDataLoadFlg, kRankingData, 3); }
const DataTable& Tables::bookTable() { return ensure(bookList, bookListLoadFlg, kBookSortList, 2); }
const DataTable& Tables::charaTable() { return ensure(charaDatas, charaDataLoadFlg, kCharacterData, 7); }
const DataTable& Tables::scenarioDataTable() {
    return ensure(scenarioDatas, scenarioDatasLoadFlg, kScenarioData, kScriptWidth);
}
const DataTable& Tables::subScenarioDataTable() {
    return ensure(subScenarioDatas, subScenarioDatasLoadFlg, kSubScenarioData, kScriptWidth);
}
const DataTable& Tables::talkTable() {
    return ensure(talkDatas, talkDataLoadFlg, kCharacterTalkData, static_cast<std::size_t>(TALK_WIDTH_LENGTH));
}

// --- dishes ---------------------------------------------------------------------------------------

std::int32_t Tables::getcookingSaveKanriNo(std::int32_t selectNo) { return cookingTable().whole(item(selectNo), 0); }
// Each getter here is the id checked by item plus a fixed column, so moving a column in the file
// means changing its number here.
std::string Tables::getcookingName(std::int32_t selectNo) { return cookingTable().text(item(selectNo), 1); }
std::string Tables::getcookingValue(std::int32_t selectNo) { return cookingTable().text(item(selectNo), 2); }
std::string Tables::getcookingItems(std::int32_t selectNo) { return cookingTable().text(item(selectNo), 3); }
std::string Tables::getcookingScenarioFlg(std::int32_t selectNo) { return cookingTable().text(item(selectNo), 4); }
std::string Tables::getcookingExt(std::int32_t selectNo) { return cookingTable().text(item(selectNo), 5); }

// --- ingredients ----------------------------------------------------------------------------------

std::int32_t Tables::getIngredientsSaveKanriNo(std::int32_t selectNo) { return ingredientsTable().whole(item(selectNo), 0); }
std::string Tables::getIngredientsName(std::int32_t selectNo) { return ingredientsTable().text(item(selectNo), 1); }
// Read with textWithBreaks and not text, because the parser leaves the "@" line-break marks in the
// cell as they are.
std::string Tables::getIngredientsPossession(std::int32_t selectNo) {
    return ingredientsTable().textWithBreaks(item(selectNo), 2);
}
std::int32_t Tables::getIngredientsType(std::int32_t selectNo) { return ingredientsTable().whole(item(selectNo), 3); }
std::int32_t Tables::getIngredientsIconNum(std::int32_t selectNo) { return ingredientsTable().whole(item(selectNo), 4); }

// --- monsters -------------------------------------------------------------------------------------

std::string Tables::getEnemyName(std::int32_t enemyNo) { return enemyDatas.text(enemyRow(enemyNo), 2); }
std::int32_t Tables::getEnemyRareTag(std::int32_t enemyNo) { return enemyDatas.whole(enemyRow(enemyNo), 3); }
// The tag is compared for equality, so a monster is never both sub-boss and boss, and tags other
// than 2 and 3 are neither.
bool Tables::getEnemyIsSubBoss(std::int32_t enemyNo) { return getEnemyRareTag(enemyNo) == 2; }
bool Tables::getEnemyIsBoss(std::int32_t enemyNo) { return getEnemyRareTag(enemyNo) == 3; }
double Tables::getEnemyHpBonus(std::int32_t enemyNo) { return enemyDatas.real(enemyRow(enemyNo), 4); }
std::string Tables::getEnemyExplanationTag(std::int32_t enemyNo) {
    return enemyDatas.textWithBreaks(enemyRow(enemyNo), 5);
}
std::string Tables::getEnemyPopMapNo(std::int32_t enemyNo) { return enemyDatas.text(enemyRow(enemyNo), 6); }
std::string Tables::getEnemyPopMapName(std::int32_t enemyNo) {
    // The same cell that getEnemyPopMapNo gives as text is used here as a row of the map table. It
    // is not compared with the number in that table's column 1, so the map rows must stand in area
    // order.
    const std::int32_t area = enemyDatas.whole(enemyRow(enemyNo), 6);
    return mapTable().text(item(area), 2);
}
std::int32_t Tables::getEnemyDropItemTag(std::int32_t enemyNo) { return enemyDatas.whole(enemyRow(enemyNo), 7); }
std::int32_t Tables::getEnemyRouletteTypeTag(std::int32_t enemyNo) { return enemyDatas.whole(enemyRow(enemyNo), 8); }

// --- levels and multipliers -------------------------------------------------------------------------

std::int32_t Tables::getEnemyExp(std::int32_t lv) { return enemyStatusTable().whole(item(lv), 1); }
// The level is the row number: level 20 reads row 20, whatever stands in column 0.
double Tables::getEnemyHp(std::int32_t lv) { return enemyStatusTable().real(item(lv), 2); }
double Tables::getEnemyAttack(std::int32_t lv) { return enemyStatusTable().real(item(lv), 3); }

// The points for a level stand in the row of the level being reached: lv 4 reads row 5, and lv 129
// reads row 130.
std::int32_t Tables::getNextLevelPoint(std::int32_t lv) {
    // No row follows the top level, so -1 is the answer from 130 on, given without touching the
    // table.
    if (lv >= kCatLevelMax) return -1;
    return catStatusTable().whole(item(static_cast<std::int64_t>(lv) + 1), 2);
}
double Tables::getCatHp(std::int32_t lv) { return catStatusTable().real(item(lv), 3); }
double Tables::getCatAttack(std::int32_t lv) { return catStatusTable().real(item(lv), 4); }

double Tables::getAttackBonus(std::string_view target, std::int32_t attackLevel) {
    // Row 1 is for "cat", and every other target reads row 2. The level is used as the column
    // without a shift, so level 1 is column 1.
    return attackBonusTable().real(target == "cat" ? 1 : 2, attackLevel);
}

// --- hunting areas ----------------------------------------------------------------------------------

std::int32_t Tables::getMapNo(std::int32_t selectNo) { return mapTable().whole(item(selectNo), 1); }
std::string Tables::getMapName(std::int32_t selectNo) { return mapTable().text(item(selectNo), 2); }
std::int32_t Tables::getMapEnemyMinLevel(std::int32_t selectNo) { return mapTable().whole(item(selectNo), 3); }
std::int32_t Tables::getMapEnemyMaxLevel(std::int32_t selectNo) { return mapTable().whole(item(selectNo), 4); }
std::int32_t Tables::getMapEnemySubBossLevel(std::int32_t selectNo) { return mapTable().whole(item(selectNo), 5); }
std::int32_t Tables::getMapEnemyBossLevel(std::int32_t selectNo) { return mapTable().whole(item(selectNo), 6); }
std::int32_t Tables::getMapUnLockMoney(std::int32_t selectNo) { return mapTable().whole(item(selectNo), 7); }

// Collects, in file order, the numbers of the monsters whose column 6 equals mapNo; the list is
// empty when there are none. It scans the rows and not the index, so a number the index refused
// can still appear here.
std::vector<std::int32_t> Tables::getMapEnemyNoList(std::int32_t mapNo) {
    const DataTable& table = enemyTable();
    std::vector<std::int32_t> list;
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        const auto row = static_cast<std::int64_t>(r);
        // A short row belongs to no area; the shape check has logged it.
        if (!table.has(row, 6) || !table.has(row, 1)) continue;
        if (table.whole(row, 6) == mapNo) list.push_back(table.whole(row, 1));
    }
    return list;
}

// --- facilities -----------------------------------------------------------------------------------

std::int32_t Tables::getUpgradeSaveKanriNo(std::int32_t selectNo) { return upgradeTable().whole(item(selectNo), 0); }
std::string Tables::getUpgradeName(std::int32_t selectNo) { return upgradeTable().text(item(selectNo), 1); }
std::string Tables::getUpgradeType(std::int32_t selectNo) { return upgradeTable().text(item(selectNo), 2); }

std::string Tables::getFloorTag(std::int32_t selectNo) {
    return ensureBlock(floorDatas, floorDataLoadFlg, 2, 10).text(item(selectNo), 3);
}
std::string Tables::getFloorName(std::int32_t selectNo) {
    return ensureBlock(floorDatas, floorDataLoadFlg, 2, 10).text(item(selectNo), 4);
}
// All blocks share one column layout: 3 is the tag, 4 the name, 5 the money and 6 the bonus.
std::int32_t Tables::getFloorUseMoney(std::int32_t selectNo) {
    return ensureBlock(floorDatas, floorDataLoadFlg, 2, 10).whole(item(selectNo), 5);
}
std::int32_t Tables::getFloorBonus(std::int32_t selectNo) {
    return ensureBlock(floorDatas, floorDataLoadFlg, 2, 10).whole(item(selectNo), 6);
}
std::string Tables::getCounterTag(std::int32_t selectNo) {
    return ensureBlock(counterDatas, counterDataLoadFlg, 12, 10).text(item(selectNo), 3);
}
std::string Tables::getCounterName(std::int32_t selectNo) {
    return ensureBlock(counterDatas, counterDataLoadFlg, 12, 10).text(item(selectNo), 4);
}
std::int32_t Tables::getCounterUseMoney(std::int32_t selectNo) {
    return ensureBlock(counterDatas, counterDataLoadFlg, 12, 10).whole(item(selectNo), 5);
}
std::int32_t Tables::getCounterBonus(std::int32_t selectNo) {
    return ensureBlock(counterDatas, counterDataLoadFlg, 12, 10).whole(item(selectNo), 6);
}
std::string Tables::getCounter_frontTag(std::int32_t selectNo) {
    return ensureBlock(counter_frontDatas, counter_frontDataLoadFlg, 22, 10).text(item(selectNo), 3);
}
std::string Tables::getCounter_frontName(std::int32_t selectNo) {
    return ensureBlock(counter_frontDatas, counter_frontDataLoadFlg, 22, 10).text(item(selectNo), 4);
}
std::int32_t Tables::getCounter_frontUseMoney(std::int32_t selectNo) {
    return ensureBlock(counter_frontDatas, counter_frontDataLoadFlg, 22, 10).whole(item(selectNo), 5);
}
std::int32_t Tables::getCounter_frontBonus(std::int32_t selectNo) {
    return ensureBlock(counter_frontDatas, counter_frontDataLoadFlg, 22, 10).whole(item(selectNo), 6);
}
std::string Tables::getKitchenTag(std::int32_t selectNo) {
    return ensureBlock(kitchenDatas, kitchenDataLoadFlg, 32, 10).text(item(selectNo), 3);
}
std::string Tables::getKitchenName(std::int32_t selectNo) {
    return ensureBlock(kitchenDatas, kitchenDataLoadFlg, 32, 10).text(item(selectNo), 4);
}
std::int32_t Tables::getKitchenUseMoney(std::int32_t selectNo) {
    return ensureBlock(kitchenDatas, kitchenDataLoadFlg, 32, 10).whole(item(selectNo), 5);
}
std::int32_t Tables::getKitchenBonus(std::int32_t selectNo) {
    return ensureBlock(kitchenDatas, kitchenDataLoadFlg, 32, 10).whole(item(selectNo), 6);
}
// Tag and name take the key directly, from 1 to 30, while money and bonus below work it out from a
// floor and a number within that floor.
std::string Tables::getTableALLTag(std::int32_t selectNo) {
    return ensureBlock(tableALLDatas, tableALLDataLoadFlg, 42, 30).text(item(selectNo), 3);
}
std::string Tables::getTableALLName(std::int32_t selectNo) {
    return ensureBlock(tableALLDatas, tableALLDataLoadFlg, 42, 30).text(item(selectNo), 4);
}
std::int32_t Tables::getTableALLUseMoney(std::int32_t selectNo, std::int32_t floorNo) {
    // Each floor has ten keys: selectNo 3 on floor 2 gives 3 + (2 - 1) * 10 = 13, and three floors
    // fill the 30 rows. selectNo should stay within 1 to 10, since 11 on floor 1 is the same key
    // as 1 on floor 2. The sum is done in 64 bits so that a wild floor number cannot overflow.
    const std::int64_t key = static_cast<std::int64_t>(selectNo) + (static_cast<std::int64_t>(floorNo) - 1) * 10;
    return ensureBlock(tableALLDatas, tableALLDataLoadFlg, 42, 30).whole(item(key), 5);
}
std::int32_t Tables::getTableALLBonus(std::int32_t selectNo, std::int32_t floorNo) {
    // Must stay the same formula as in getTableALLUseMoney, so that price and bonus come from the
    // same row.
    const std::int64_t key = static_cast<std::int64_t>(selectNo) + (static_cast<std::int64_t>(floorNo) - 1) * 10;
    return ensureBlock(tableALLDatas, tableALLDataLoadFlg, 42, 30).whole(item(key), 6);
}
// Here the key is the floor itself, and the block has four rows. The price is in column 5, as in
// the other blocks.
std::int32_t Tables::getFloorUnlockMoney(std::int32_t floorNo) {
    return ensureBlock(floorUnlockDatas, floorUnlockDataLoadFlg, 72, 4).whole(item(floorNo), 5);
}

// --- ranking and book order -------------------------------------------------------------------------

std::string Tables::getRankingName(std::int32_t selectNo) { return rankingTable().text(item(selectNo), 1); }
std::int32_t Tables::getNextRankMoney(std::int32_t selectNo) { return rankingTable().whole(item(selectNo), 2); }
// Monsters fill the book list from row 1, so the place in the book is the row.
std::int32_t Tables::getBookEnemyList(std::int32_t selectNo) { return bookTable().whole(item(selectNo), 1); }
std::int32_t Tables::getBookCookingList(std::int32_t selectNo) {
    // Dish 1 reads row 1 + 100 + 1 = 102, which leaves row 101 between the two runs. The test for
    // ids below 1 must come before the shift, since 0 would otherwise turn into the valid row 101.
    return bookTable().whole(selectNo < 1 ? -1 : static_cast<std::int64_t>(selectNo) + kEnemyMax + 1, 1);
}

// --- characters -----------------------------------------------------------------------------------

std::int32_t Tables::getCharaSaveKanriNo(std::int32_t selectNo) { return charaTable().whole(item(selectNo), 0); }
std::string Tables::getCharaTag(std::int32_t selectNo) { return charaTable().text(item(selectNo), 1); }
std::string Tables::getCharaName(std::int32_t selectNo) { return charaTable().text(item(selectNo), 2); }
std::string Tables::getCharaExplanation(std::int32_t selectNo) { return charaTable().text(item(selectNo), 3); }
std::string Tables::getCharaCoooking(std::int32_t selectNo) { return charaTable().text(item(selectNo), 4); }
std::string Tables::getCharaScenario(std::int32_t selectNo) { return charaTable().text(item(selectNo), 5); }
// The only character text read with its "@" marks handled; the explanation in column 3 is returned
// as it stands.
std::string Tables::getCharaHint(std::int32_t selectNo) { return charaTable().textWithBreaks(item(selectNo), 6); }

// --- routes and path points -------------------------------------------------------------------------

std::vector<std::string> Tables::route(const DataTable& table, std::int32_t goalNo) {
    // The result always has eight entries, one for each of columns 2 to 9. A row that stops after
    // three points is filled up with "100".
    std::vector<std::string> points;
    points.reserve(kRouteWidth - 2);
    const std::int64_t row = item(goalNo);
    for (std::int64_t c = 2; c < static_cast<std::int64_t>(kRouteWidth); ++c) {
        // A missing cell ends the route, so a guest never walks to a point that is not there.
        points.push_back(table.has(row, c) ? table.text(row, c) : std::string(kRouteEnd));
    }
    // The loop asks has before it reads, so a goal without any point would go unnoticed; this read
    // is made only for its message and the text is thrown away.
    if (!table.has(row, 2)) (void)table.text(row, 2);  // logs the miss once
    return points;
}

std::vector<std::string> Tables::getMovePattern(std::int32_t goalNo) {
    return route(ensure(movePatternDatas, movePatternDatasLoadFlg, kGuestMove, kRouteWidth), goalNo);
}
// Each kind of floor has its own file, table and flag, so using one route file does not require
// the text of the others.
std::vector<std::string> Tables::getMovePatternSub(std::int32_t goalNo) {
    return route(ensure(movePatternDataSubFloors, movePatternDatasLoadSubFloorFlg, kGuestMoveSub, kRouteWidth), goalNo);
}
std::vector<std::string> Tables::getMovePatternVip(std::int32_t goalNo) {
    return route(ensure(movePatternDataVipFloors, movePatternDatasLoadVipFloorFlg, kGuestMoveVip, kRouteWidth), goalNo);
}

void Tables::storePoints(const std::vector<std::shared_ptr<rt::Node>>& points, std::vector<std::int32_t>& xs,
                         std::vector<std::int32_t>& ys, std::string_view op) {
    // The lists are filled in place and never resized: the length of xs decides how many points
    // are stored, and ys must be at least as long. Surplus nodes are ignored.
    const std::size_t n = xs.size();
    if (points.size() < n) {
        Log::logError("Tables", std::string(op) + "() @ 経路点が " + std::to_string(points.size()) + " 個しかない（" +
                                    std::to_string(n) + " 個必要）。足りない点は前の値のまま。");
    }
    for (std::size_t i = 0; i < n && i < points.size(); ++i) {
        // A null node keeps the old position of its point, and the points after it keep their own
        // numbers.
        if (!points[i]) continue;
        xs[i] = rt::toInt32(points[i]->x());
        ys[i] = rt::toInt32(points[i]->y());
    }
}

void Tables::setPointPos(const std::vector<std::shared_ptr<rt::Node>>& points) {
    storePoints(points, movePoints_X, movePoints_Y, "setPointPos");
}
// Main, sub and VIP floors have separate lists, so storing the points of one leaves the others as
// they were.
void Tables::setPointPosSub(const std::vector<std::shared_ptr<rt::Node>>& points) {
    storePoints(points, movePointsSub_X, movePointsSub_Y, "setPointPosSub");
}
void Tables::setPointPosVip(const std::vector<std::shared_ptr<rt::Node>>& points) {
    storePoints(points, movePointsVip_X, movePointsVip_Y, "setPointPosVip");
}

// A number outside the list answers 0, which a caller cannot tell apart from a point that really
// lies at 0.
std::int32_t Tables::pointAt(const std::vector<std::int32_t>& list, std::int32_t pointNo) {
    return pointNo >= 0 && static_cast<std::size_t>(pointNo) < list.size() ? list[static_cast<std::size_t>(pointNo)] : 0;
}
std::int32_t Tables::getPointPosX(std::int32_t pointNo) const { return pointAt(movePoints_X, pointNo); }
std::int32_t Tables::getPointPosY(std::int32_t pointNo) const { return pointAt(movePoints_Y, pointNo); }
std::int32_t Tables::getPointPosXSub(std::int32_t pointNo) const { return pointAt(movePointsSub_X, pointNo); }
std::int32_t Tables::getPointPosYSub(std::int32_t pointNo) const { return pointAt(movePointsSub_Y, pointNo); }
std::int32_t Tables::getPointPosXVip(std::int32_t pointNo) const { return pointAt(movePointsVip_X, pointNo); }
std::int32_t Tables::getPointPosYVip(std::int32_t pointNo) const { return pointAt(movePointsVip_Y, pointNo); }

// --- the displayed money ----------------------------------------------------------------------------

void Tables::loadSaveData() { money = host_->savedMoney(); }

// Adds to the balance and does not replace it: with 300 in hand, -120 leaves 180. Only the member
// changes here; nothing is written back to the host.
void Tables::setMoney(std::int64_t _money) { money = rt::addClamped(money, _money); }

// Unlike setMoney this overwrites the balance: flg 1 gives 100 and any other value gives 0.
void Tables::tutorialMoney(std::int32_t flg) { money = flg == 1 ? 100 : 0; }

// --- main story list --------------------------------------------------------------------------------

std::int32_t Tables::getScenarioSaveKanriNo(std::int32_t stageNo) { return scenarioListTable().whole(item(stageNo), 0); }
// Also the key to the script: getStageScenario looks for this tag in the script table.
std::string Tables::getScenarioTag(std::int32_t stageNo) { return scenarioListTable().text(item(stageNo), 1); }
std::string Tables::getStageTitle(std::int32_t stageNo) { return scenarioListTable().text(item(stageNo), 2); }

std::string Tables::getTagToStageTitle(std::string_view stageTag) {
    const DataTable& table = scenarioListTable();
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        const auto row = static_cast<std::int64_t>(r);
        // The tag must match exactly, and the first row that has it gives the title.
        if (table.has(row, 1) && table.text(row, 1) == stageTag) return table.text(row, 2);
    }
    // An unknown tag gives an empty title and no log entry, so the caller has to allow for it.
    return {};
}

// Stages above 15 read row 15: stage 18 gives min(18, 15) = 15. The cap comes before item, so ids
// below 1 are still turned away.
std::int32_t Tables::getStageUnlook_1(std::int32_t stageNo) {
    return scenarioListTable().whole(item(std::min(stageNo, kMainScenarioMax)), 3);
}
std::string Tables::getStageUnlook_2(std::int32_t stageNo) {
    return scenarioListTable().text(item(std::min(stageNo, kMainScenarioMax)), 4);
}
// The three unlock lookups need the same cap, or one stage would mix conditions from two rows.
std::string Tables::getStageUnlook_Profile(std::int32_t stageNo) {
    return scenarioListTable().text(item(std::min(stageNo, kMainScenarioMax)), 5);
}
std::string Tables::getStageArasuzi(std::int32_t stageNo) { return scenarioListTable().text(item(stageNo), 6); }

// stageNo counts from after the five tutorial rows, so stage 1 reads row 6. The sum does not pass
// through item, so 0 would read row 5. str takes the place of the line-break marks.
std::string Tables::getStageSyougou(std::int32_t stageNo, std::string_view str) {
    return DataTable::replaceBreaks(
        scenarioListTable().text(static_cast<std::int64_t>(stageNo) + kTutorialScenarioMax, 7), str);
}

// Finds the class for a ranking place by walking up from the last row to the first limit in column
// 3 that is not below the place. With limits 50, 30 and 10 in rows 7, 8 and 9, place 20 fails
// against 10, passes against 30 and gives 8 - 5 = 3. A searchRank of 0 means the host's current
// place.
std::int32_t Tables::getShopClass(std::int32_t searchRank) {
    const DataTable& table = scenarioListTable();
    const std::int32_t place = searchRank == 0 ? host_->rankingNum() : searchRank;
    // The count is made signed before 1 is taken off, so an empty table starts at -1 and skips the
    // loop. Row 7 is the last one tried and stands for class 2.
    for (auto i = static_cast<std::int64_t>(table.rowCount()) - 1; i >= kTutorialScenarioMax + 2; --i) {
        if (!table.has(i, 3)) continue;
        // Tested before whole, so the filler is never taken for a limit. It ends the search, and
        // the answer is then 1.
        if (table.text(i, 3) == kListFiller) break;
        if (table.whole(i, 3) >= place) return static_cast<std::int32_t>(i - kTutorialScenarioMax);
    }
    // No limit reached the place, as with place 60 against 50, 30 and 10, so the lowest class
    // applies.
    return 1;
}

// --- side story list --------------------------------------------------------------------------------

std::int32_t Tables::getSubScenarioSaveKanriNo(std::int32_t stageNo) {
    return subScenarioListTable().whole(item(stageNo), 0);
}
std::string Tables::getSubScenarioTag(std::int32_t stageNo) { return subScenarioListTable().text(item(stageNo), 1); }
std::string Tables::getSubStageTitle(std::int32_t stageNo) { return subScenarioListTable().text(item(stageNo), 2); }

// Works like getTagToStageTitle on the side story list: the first exact match wins, and an unknown
// tag gives an empty string.
std::string Tables::getTagToSubStageTitle(std::string_view stageTag) {
    const DataTable& table = subScenarioListTable();
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        const auto row = static_cast<std::int64_t>(r);
        if (table.has(row, 1) && table.text(row, 1) == stageTag) return table.text(row, 2);
    }
    return {};
}

// All three side story conditions are numbers read from the stage's own row, without the cap at 15
// that the main story uses.
std::int32_t Tables::getSubStageUnlook_1(std::int32_t stageNo) { return subScenarioListTable().whole(item(stageNo), 3); }
std::int32_t Tables::getSubStageUnlook_2(std::int32_t stageNo) { return subScenarioListTable().whole(item(stageNo), 4); }
std::int32_t Tables::getSubStageUnlook_3(std::int32_t stageNo) { return subScenarioListTable().whole(item(stageNo), 5); }

// --- scripts and talks ------------------------------------------------------------------------------

std::size_t Tables::startColumn(const DataTable& table, std::size_t tagRow, std::string_view tag) {
    // 0 is also the answer when the tag is not found, so an unknown tag leads to the leftmost
    // block and not to an empty result.
    std::size_t start = 0;
    // The header row sets how far the search goes, even when the tag is looked for in row 1; a tag
    // to the right of the last header cell is not found.
    const std::size_t headerCells = table.cellCount(0);
    for (std::size_t c = 0; c < headerCells; ++c) {
        const auto row = static_cast<std::int64_t>(tagRow);
        const auto cell = static_cast<std::int64_t>(c);
        // There is no break, so the last match counts: a tag in columns 0 and 10 gives 10.
        if (table.has(row, cell) && table.text(row, cell) == tag) start = c;
    }
    return start;
}

// Cuts out the block of width columns that starts under the tag. Rows are taken from row 0, so the
// header and tag rows come first in the result, and each row has exactly width cells.
Tables::Rows Tables::readBlock(const DataTable& table, std::size_t tagRow, std::string_view tag,
                               std::int32_t width) const {
    const std::size_t start = startColumn(table, tagRow, tag);
    Rows rows;
    rows.reserve(table.rowCount());
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        Row out;
        out.reserve(static_cast<std::size_t>(width));
        std::int32_t fillers = 0;
        for (std::size_t c = start; c < start + static_cast<std::size_t>(width); ++c) {
            const auto row = static_cast<std::int64_t>(r);
            const auto cell = static_cast<std::int64_t>(c);
            // The shape check has logged a short row; its missing cells read as the script filler.
            out.push_back(table.has(row, cell) ? table.text(row, cell) : std::string(kScriptFiller));
            // Only the "|" of an end row is counted. Missing cells were filled with the
            // box-drawing bar, so a short or empty row does not end the block.
            if (out.back() == kListFiller) ++fillers;
        }
        rows.push_back(std::move(out));
        // The row is already stored at this point, so the end row is the last one in the result.
        // All cells must be fillers: at width 10, a row with nine of them does not end the block.
        if (fillers >= width) break;
    }
    return rows;
}

// Looks for the tag in row 1, while getStageScenario looks in row 0. The two rows are searched
// separately, so a tag from one is no use with the other.
Tables::Rows Tables::getStageScenarioByTag(std::string_view tag) {
    return readBlock(scenarioDataTable(), 1, tag, SCENARIO_WIDTH_LENGTH);
}
Tables::Rows Tables::getSubScenarioByTag(std::string_view tag) {
    return readBlock(subScenarioDataTable(), 1, tag, SCENARIO_WIDTH_LENGTH);
}
// Talks have a block width of their own; loading and cutting must both use TALK_WIDTH_LENGTH.
Tables::Rows Tables::getTalkByTag(std::string_view tag) { return readBlock(talkTable(), 1, tag, TALK_WIDTH_LENGTH); }
Tables::Rows Tables::getStageScenario(std::int32_t stageNo) {
    // The number is first turned into a tag through the story list, so both the list and the
    // script text must be stored. The local string keeps the tag alive while readBlock works on a
    // view of it.
    const std::string tag = getScenarioTag(stageNo);
    return readBlock(scenarioDataTable(), 0, tag, SCENARIO_WIDTH_LENGTH);
}
Tables::Rows Tables::getSubScenario(std::int32_t stageNo) {
    // Same two steps for side stories, using the side story list and script.
    const std::string tag = getSubScenarioTag(stageNo);
    return readBlock(subScenarioDataTable(), 0, tag, SCENARIO_WIDTH_LENGTH);
}

// --- speakers, typing speed, placeholders -------------------------------------------------------------

void Tables::setCharNameOrders(std::string_view str) {
    // Always the main-story script, whatever is about to play.
    const DataTable& table = scenarioDataTable();
    const std::size_t start = startColumn(table, 1, str);
    // The speakers of an earlier script are cleared first, so that the order starts afresh with
    // this one.
    host_->resetCharAlready();
    for (std::size_t r = 1; r < table.rowCount(); ++r) {
        const auto row = static_cast<std::int64_t>(r);
        // The speaker's name stands in the second column of the block.
        const auto cell = static_cast<std::int64_t>(start + 1);
        if (!table.has(row, cell)) continue;
        const std::string& name = table.text(row, cell);
        // The script filler and an empty name are no speakers: they must not take a colour slot.
        if (name.empty() || name == kScriptFiller) continue;
        // A name is passed on each time it occurs; repeats are not filtered here.
        host_->addCharNameOrders(name);
    }
    host_->traceCharNameOrders();
}

std::string Tables::getCharColor(std::int32_t charNo) const {
    // A number outside the list gets colour 0, so the array is never read out of bounds.
    const bool inRange = charNo >= 0 && static_cast<std::size_t>(charNo) < std::size(charColors);
    return std::string(charColors[inRange ? static_cast<std::size_t>(charNo) : 0]);
}

std::int32_t Tables::getWriteSpeed() {
    const std::int32_t setting = host_->writeSpeedStat();
    // The setting comes from the host and may lie outside the table; such a value gives the speed
    // at index 0.
    const bool inRange = setting >= 0 && static_cast<std::size_t>(setting) < std::size(writeSpeeds);
    return writeSpeeds[inRange ? static_cast<std::size_t>(setting) : 0];
}

// Replaces from left to right without overlap and does not search the inserted text again: "aaa"
// with "aa" to "b" gives "ba". A replacement that contains findStr therefore cannot loop.
std::string Tables::xReplace(std::string_view sourceStr, std::string_view findStr, std::string_view replaceStr) {
    // An empty findStr would be found at the same place for ever, so the text is returned
    // unchanged.
    if (findStr.empty()) return std::string(sourceStr);
    std::string out;
    std::size_t pos = 0;
    for (std::size_t hit = sourceStr.find(findStr); hit != std::string_view::npos;
         hit = sourceStr.find(findStr, pos)) {
        out.append(sourceStr.substr(pos, hit - pos));
        out.append(replaceStr);
        pos = hit + findStr.size();
    }
    // Adds what follows the last hit, or the whole text when there was none.
    out.append(sourceStr.substr(pos));
    return out;
}

}  // namespace game
