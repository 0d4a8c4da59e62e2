/*
 * Keeps the game's progress as a mirror of plain ints and int lists in memory and moves it to and
 * from a keyed store. Two tables, one for scalars and one for lists, tie each mirrored field to
 * its key, and the loading, repair and change checks all walk them. Some setters change the mirror
 * alone and rely on a later save group; others write the store at once. The day, upgrade and
 * battle groups put their values and then reload, which copies the store back over the mirror, so
 * a change that was not put first is lost. The values of the last load are remembered so that such
 * a loss can be logged. Game tables, sound and stage events are reached through a Host.
 */
#include "game/data/SaveDataManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "game/data/BaseSharedObject.h"
#include "game/data/Pro.h"
#include "game/data/Tables.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/sound/SoundMaster.h"
#include "game/services/SysUtil.h"
#include "game/util/TimeUtil.h"
#include "runtime/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/system/Numbers.h"

namespace game {

namespace {

constexpr std::string_view kName = "SaveDataManager";

constexpr std::int32_t ENEMY_MAX = Pro::ENEMY_MAX;
constexpr std::int32_t ITEM_MAX = Pro::ITEM_MAX;
constexpr std::int32_t COOKING_MAX = Pro::COOKING_MAX;
constexpr std::int32_t UPGRADE_MAX = Pro::UPGRADE_MAX;
constexpr std::int32_t UPGRADE_LEVEL_MAX = Pro::UPGRADE_LEVEL_MAX;
constexpr std::int32_t FLOOR_MAX = Pro::FLOOR_MAX;
constexpr std::int32_t MAP_MAX = Pro::MAP_MAX;
constexpr std::int32_t MAIN_SCENARIO_MAX = Pro::MAIN_SCENARIO_MAX;
// The main stories the mirror holds (the list's first rows are the opening and tutorials).
constexpr std::int32_t MAIN_STORY_COUNT = Pro::MAIN_SCENARIO_MAX - Pro::TUTORIAL_SCENARIO_MAX;
constexpr std::int32_t SUB_SCENARIO_MAX = Pro::SUB_SCENARIO_MAX;
constexpr std::int32_t CAT_LEVEL_MAX = Pro::CAT_LEVEL_MAX;
constexpr std::int32_t RANKING_MAX = Pro::RANKING_MAX;
constexpr std::int32_t PLAY_TIME_MAX = Pro::PLAY_TIME_MAX;
constexpr std::int32_t tutorialUpdateTableNo = Pro::tutorialUpdateTableNo;

// The two states the sound toggles swap. Any other stored number is neither, and then loading and
// toggling leave the sound volume as it is.
constexpr std::int32_t SOUND_OFF = 0;
constexpr std::int32_t SOUND_ON = 1;

// int(): a number's text read as a number, cut toward zero; empty, absent or no number is 0.
// Out of the 32-bit range it stops at the limit rather than wrapping.
std::int32_t clampedInt(const Value& v) {
    const double d = v.toNumber();
    // NaN fails both comparisons below and would reach the cast, so it is answered first.
    if (std::isnan(d)) return 0;
    // The limits are tested before the cast, because casting a double outside the int range is
    // undefined. 3000000000 answers 2147483647, while -2.7 passes both tests and is cut to -2.
    if (d >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (d <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(d);
}

// Absent text becomes an empty string, so a missing name never shows up as whatever toString()
// makes of null.
std::string textOf(const Value& v) { return v.isNull() ? std::string() : v.toString(); }

void warn(std::string_view text) { Log::logWarning(kName, text); }

// The root's store, tables and sound, looked up at each call: the tables arrive after the model
// is made, and a debug reset replaces them. Without tables a save number is the item number
// (as in the shipped tables) and the other lookups answer nothing.
class RootHost final : public SaveDataManager::Host {
public:
    // Null while there is no Main or it holds no store; the helpers that read and write through
    // so() test for this and do nothing or answer 0.
    BaseSharedObject* store() override {
        Main* m = Main::getInstance();
        return m ? m->so.get() : nullptr;
    }
    std::int32_t getIngredientsSaveKanriNo(std::int32_t item) override {
        auto* t = tables();
        return t ? t->getIngredientsSaveKanriNo(item) : item;
    }
    std::int32_t getcookingSaveKanriNo(std::int32_t dish) override {
        auto* t = tables();
        return t ? t->getcookingSaveKanriNo(dish) : dish;
    }
    std::int32_t getUpgradeSaveKanriNo(std::int32_t slot) override {
        auto* t = tables();
        return t ? t->getUpgradeSaveKanriNo(slot) : slot;
    }
    std::int32_t getNextLevelPoint(std::int32_t level) override {
        auto* t = tables();
        return t ? t->getNextLevelPoint(level) : 0;
    }
    std::int32_t getEnemyDropItemTag(std::int32_t enemy) override {
        auto* t = tables();
        return t ? t->getEnemyDropItemTag(enemy) : 0;
    }
    std::string getcookingItems(std::int32_t dish) override {
        auto* t = tables();
        return t ? t->getcookingItems(dish) : std::string();
    }
    std::string getcookingValue(std::int32_t dish) override {
        auto* t = tables();
        return t ? t->getcookingValue(dish) : std::string();
    }
    std::int32_t getTableALLBonus(std::int32_t level, std::int32_t floor) override {
        auto* t = tables();
        return t ? t->getTableALLBonus(level, floor) : 0;
    }
    std::int32_t getNextRankMoney(std::int32_t place) override {
        auto* t = tables();
        return t ? t->getNextRankMoney(place) : 0;
    }
    std::vector<std::int32_t> getMapEnemyNoList(std::int32_t map) override {
        auto* t = tables();
        return t ? t->getMapEnemyNoList(map) : std::vector<std::int32_t>{};
    }
    std::int32_t getNowMoney() override {
        auto* t = tables();
        return t ? t->getNowMoney() : 0;
    }
    void loadSaveData() override {
        if (auto* t = tables()) t->loadSaveData();
    }
    void volOffBGM() override {
        if (auto* s = sound()) s->volOffBGM();
    }
    void volOnBGM() override {
        if (auto* s = sound()) s->volOnBGM();
    }
    void volOffSE() override {
        if (auto* s = sound()) s->volOffSE();
    }
    void volOnSE() override {
        if (auto* s = sound()) s->volOnSE();
    }
    void sendStageStartEvent(std::int32_t stage) override { SysUtil::sendStageStartEvent(stage); }
    void sendStageClearEvent(std::int32_t stage) override { SysUtil::sendStageClearEvent(stage); }

private:
    static Tables* tables() {
        Main* m = Main::getInstance();
        return m ? m->dataTable.get() : nullptr;
    }
    static SoundMaster* sound() {
        Main* m = Main::getInstance();
        return m ? m->soundMaster.get() : nullptr;
    }
};

} // namespace

// A scalar of the mirror: its key, its field, and the range a load accepts (a value outside
// it, or one that is no number, loads as `fallback`). Quiet values are not reported when a
// reload drops them.
struct SaveDataManager::IntScalar {
    std::string_view key;
    // A pointer to member, so the one static table serves any instance: the loops reach the field
    // as this->*field.
    std::int32_t SaveDataManager::*field;
    // Both bounds are inclusive. The defaults admit the whole int range, so a row that leaves them
    // out falls back just for a value that is no number.
    std::int32_t min = std::numeric_limits<std::int32_t>::min();
    std::int32_t max = std::numeric_limits<std::int32_t>::max();
    std::int32_t fallback = 0;
    bool quiet = false;
};

// A per-item list: its key, its mirror, the positions the mirror holds (1..count) and the save
// holds (1..stored), how an item number becomes its position, and the first value of every
// position (position 1 has its own).
struct SaveDataManager::IntList {
    // Raw takes the number itself as the position; the other three ask the host for the save
    // number of that kind of item.
    enum class Index { Raw, Ingredient, Dish, Upgrade };
    std::string_view key;
    std::vector<std::int32_t> SaveDataManager::*field;
    // The mirror vector has count + 1 elements, so a position is used directly as the index and
    // element 0 belongs to no item.
    std::int32_t count;
    // Larger than count for the main stories, whose last stored positions have no place in the
    // mirror. Writes to the store are checked against this bound, access to the mirror against the
    // vector's size.
    std::int32_t stored;
    Index index;
    // Serves twice: it fills new or missing positions of the save, and element() answers it for a
    // position outside the mirror.
    std::int32_t first;
    std::int32_t firstAtOne;

    // The mapUnlookStats row has first 0 and firstAtOne 1, so a new save opens area 1 and leaves
    // the others closed; floorStats does the same for floor 1.
    std::int32_t firstValue(std::int32_t position) const { return position == 1 ? firstAtOne : first; }
};

// loadedScalars_ runs parallel to this table: entry i remembers the value last loaded for row i.
// The table is built once and then stays fixed, so the index holds. A key is the name the value is
// stored under, so renaming one here cuts the field off from existing saves.
const std::vector<SaveDataManager::IntScalar>& SaveDataManager::intScalars() {
    static const std::vector<IntScalar> table = {
        {"soundBgmStat", &SaveDataManager::_soundBgmStat},
        {"soundSeStat", &SaveDataManager::_soundSeStat},
        {"openingFlg", &SaveDataManager::_openingFlg},
        {"BattletutorialFlg", &SaveDataManager::_battleTutorialFlg},
        {"Ep02Flg", &SaveDataManager::_ep02Flg},
        {"ReFacilitytutorialFlg", &SaveDataManager::_reFacilityTutorialFlg},
        {"MaintutorialFlg", &SaveDataManager::_mainTutorialFlg},
        {"tutorialFlg", &SaveDataManager::_tutorialFlg},
        {"tutokansyaFlg", &SaveDataManager::_tutokansyaFlg},
        {"floorTutorial", &SaveDataManager::_floorTutorial},
        {"reviewFlg", &SaveDataManager::_reviewFlg},
        {"yesterdayRevenue", &SaveDataManager::_yesterdayRevenue, 0},
        {"revenueALL", &SaveDataManager::_revenueALL},
        {"writeSpeedStat", &SaveDataManager::_writeSpeedStat, WRITE_SPEED_SLOW, WRITE_SPEED_FASTEST,
         WRITE_SPEED_NORMAL},
        {"rankingNum", &SaveDataManager::_rankingNum, 1, RANKING_MAX, RANKING_MAX},
        {"catLevel", &SaveDataManager::_catLevel, 1, CAT_LEVEL_MAX, 1},
        {"catLevelPoint", &SaveDataManager::_catLevelPoint, 0, std::numeric_limits<std::int32_t>::max(), 0},
        {"twoBonus", &SaveDataManager::_twoBonus},
        {"fiveBonus", &SaveDataManager::_fiveBonus},
        {"gender", &SaveDataManager::_gender, 1, 2, 1},
        {"dayCount", &SaveDataManager::_dayCount},
        {"money", &SaveDataManager::_money},
        // Advances every frame and every group saves it: a reload between two groups drops a
        // few frames by design, which is no slip worth a warning.
        {"playTime", &SaveDataManager::_playTime, std::numeric_limits<std::int32_t>::min(),
         std::numeric_limits<std::int32_t>::max(), 0, true},
        {"setubiBonus", &SaveDataManager::_setubiBonus, 0, std::numeric_limits<std::int32_t>::max(), 10},
        {"logHuntNum", &SaveDataManager::logHuntNum},
        {"logGetAllMoney", &SaveDataManager::logGetAllMoney},
        {"logUseAllMoney", &SaveDataManager::logUseAllMoney},
        {"logCntshopUpgrade", &SaveDataManager::logCntshopUpgrade},
        {"logCntRetry", &SaveDataManager::logCntRetry},
        {"logCntReward", &SaveDataManager::logCntReward},
        {"logCntInsute", &SaveDataManager::logCntInsute},
    };
    return table;
}

// The columns are key, field, positions in the mirror, positions in the save, index kind, first
// value, and first value of position 1. loadedLists_ runs parallel to the rows, as loadedScalars_
// does for the scalars. loadList() finds its row by address, so it must be handed an element of
// this vector and not a copy.
const std::vector<SaveDataManager::IntList>& SaveDataManager::intLists() {
    using I = IntList::Index;
    static const std::vector<IntList> table = {
        // The save holds every main story; the mirror only those after the tutorials.
        {"mainScenarioStats", &SaveDataManager::_mainScenarioStats, MAIN_STORY_COUNT, MAIN_SCENARIO_MAX, I::Raw, 0,
         0},
        {"mainScenarioEndFlg", &SaveDataManager::_mainScenarioEndFlg, MAIN_STORY_COUNT, MAIN_SCENARIO_MAX, I::Raw, 0,
         0},
        {"subScenarioStats", &SaveDataManager::_subScenarioStats, SUB_SCENARIO_MAX, SUB_SCENARIO_MAX, I::Raw, 0, 0},
        {"mapUnlookStats", &SaveDataManager::_mapUnlookStats, MAP_MAX, MAP_MAX, I::Raw, 0, 1},
        {"enemyKnockDownCountDatas", &SaveDataManager::_enemyKnockDownCountDatas, ENEMY_MAX, ENEMY_MAX, I::Raw, 0, 0},
        {"newEnemyFlgDatas", &SaveDataManager::_newEnemyFlgDatas, ENEMY_MAX, ENEMY_MAX, I::Raw, 1, 1},
        {"inventoryDatas", &SaveDataManager::_inventoryDatas, ITEM_MAX, ITEM_MAX, I::Ingredient, 0, 0},
        {"newItemFlgDatas", &SaveDataManager::_newItemFlgDatas, ITEM_MAX, ITEM_MAX, I::Ingredient, 1, 1},
        {"newFoodPopFlgDatas", &SaveDataManager::_newFoodPopFlgDatas, COOKING_MAX, COOKING_MAX, I::Dish, 1, 1},
        {"newFoodFlgDatas", &SaveDataManager::_newFoodFlgDatas, COOKING_MAX, COOKING_MAX, I::Dish, 1, 1},
        {"cookingCountDatas", &SaveDataManager::_cookingCountDatas, COOKING_MAX, COOKING_MAX, I::Dish, 0, 0},
        {"shopUpgradeDatas", &SaveDataManager::_shopUpgradeDatas, UPGRADE_MAX, UPGRADE_MAX, I::Upgrade, 1, 1},
        {"shopUpgradeImages", &SaveDataManager::_shopUpgradeImages, UPGRADE_MAX, UPGRADE_MAX, I::Upgrade, 1, 1},
        {"floorStats", &SaveDataManager::_floorStats, FLOOR_MAX, FLOOR_MAX, I::Raw, 0, 1},
    };
    return table;
}

// Finds the row of a mirror field. Each list field passed to the element helpers needs a row, so a
// miss is a programming error and throws rather than being logged.
const SaveDataManager::IntList& SaveDataManager::listOf(std::vector<std::int32_t> SaveDataManager::*field) {
    for (const auto& list : intLists())
        if (list.field == field) return list;
    throw std::logic_error("SaveDataManager: a mirror list without its row in intLists()");
}

// Finds the row of a stored key. Null is an ordinary answer here: putElement() also takes keys
// without a row, and then has no upper bound to check.
const SaveDataManager::IntList* SaveDataManager::listOf(std::string_view key) {
    for (const auto& list : intLists())
        if (list.key == key) return &list;
    return nullptr;
}

// The running game uses the host that goes through Main; the other constructor takes any Host, so
// the class can work without the root.
SaveDataManager::SaveDataManager() : SaveDataManager(std::make_shared<RootHost>()) {}

// houchiMoney stays NaN until houchiBonusMoney() has worked out an amount.
SaveDataManager::SaveDataManager(std::shared_ptr<Host> host)
    : houchiMoney(std::numeric_limits<double>::quiet_NaN()), host_(std::move(host)) {
    // Sizes the mirrors before they are copied into loadedLists_ below; loadList() indexes those
    // copies by position and needs them at full length.
    for (const auto& list : intLists()) (this->*list.field).assign(static_cast<std::size_t>(list.count) + 1, 0);
    // The starting values count as the last loaded ones, so the first load does not report
    // untouched fields as lost changes.
    for (const auto& s : intScalars()) loadedScalars_.push_back(this->*s.field);
    for (const auto& list : intLists()) loadedLists_.push_back(this->*list.field);
}

// --- helpers -----------------------------------------------------------------------------

BaseSharedObject* SaveDataManager::so() const { return host_ ? host_->store() : nullptr; }

// Turns an item number into its position, which is the same in the mirror and in the save. An
// answer of 0 means the item has no place, and the loops over items skip it.
std::int32_t SaveDataManager::saveNo(const IntList& list, std::int32_t item) const {
    switch (list.index) {
    case IntList::Index::Ingredient: return host_->getIngredientsSaveKanriNo(item);
    case IntList::Index::Dish: return host_->getcookingSaveKanriNo(item);
    case IntList::Index::Upgrade: return host_->getUpgradeSaveKanriNo(item);
    case IntList::Index::Raw: break;
    }
    return item;
}

// The message names the mirror's range, not the save's. For a read it also tells which default the
// caller got; for a write, that nothing changed.
void SaveDataManager::logOutside(const IntList& list, std::int32_t index, std::string_view op, bool write) const {
    Log::logError(kName, std::string(op) + "() @ position " + std::to_string(index) + " is outside " +
                             std::string(list.key) + " (1.." + std::to_string(list.count) + "); " +
                             (write ? std::string("nothing written") : "answering " + std::to_string(list.first)));
}

// Gives the address of a mirror position for changing, or null after logging. Unlike element(), it
// logs position 0 too, since a change that has no place to go is lost. The mirrors keep their size
// after construction.
std::int32_t* SaveDataManager::mutableElement(std::vector<std::int32_t> SaveDataManager::*field, std::int32_t index,
                                             std::string_view op) {
    auto& mirror = this->*field;
    if (index >= 1 && static_cast<std::size_t>(index) < mirror.size()) return &mirror[static_cast<std::size_t>(index)];
    logOutside(listOf(field), index, op, true);
    return nullptr;
}

// Reads a mirror position and answers the list's first value when there is none. For
// newItemFlgDatas that value is 1, so an ingredient without a place reads as not yet found.
std::int32_t SaveDataManager::element(std::vector<std::int32_t> SaveDataManager::*field, std::int32_t index,
                                      std::string_view op) const {
    const auto& mirror = this->*field;
    if (index >= 1 && static_cast<std::size_t>(index) < mirror.size()) return mirror[static_cast<std::size_t>(index)];
    const IntList& list = listOf(field);
    // Position 0 is no item's: the number 0 of a list, or an item the tables do not know (they
    // have said so).
    if (index != 0) logOutside(list, index, op, false);
    return list.first;
}

// Sets one key in the store and leaves both the mirror and the flush to the caller, so that a
// group can put many values and flush once. 12.0 is stored as the int 12; 0.5 and 2147483648 stay
// doubles.
void SaveDataManager::put(std::string_view key, double value) {
    if (auto* s = so()) {
        // Whole numbers as ints, so that they read back exactly in this run too.
        if (std::trunc(value) == value && std::abs(value) <= std::numeric_limits<std::int32_t>::max())
            s->set(key, static_cast<std::int32_t>(value));
        else
            s->set(key, value);
    }
}

// Writes one position of a stored list and leaves the mirror alone, so the mirror sees the value
// after the next list load. The index is a position, not an item number.
void SaveDataManager::putElement(std::string_view key, std::int32_t index, std::int32_t value, std::string_view op) {
    auto* s = so();
    if (!s) return;
    const IntList* list = listOf(key);
    // A listed key accepts 1 to stored, which lets the main stories past the mirror's end be
    // written. A key without a row is checked for a negative index alone.
    if (index < 0 || (list && (index < 1 || index > list->stored))) {
        Log::logError(kName, std::string(op) + "() @ position " + std::to_string(index) + " is outside the saved " +
                                 std::string(key) + "; nothing written");
        return;
    }
    auto it = s->data.find(key);
    if (it == s->data.end() || !it->second.isList()) {
        // An absent or damaged list starts again as a plain list.
        if (it != s->data.end()) Log::logError(kName, "putElement() @ " + std::string(key) + " is no list; made anew");
        it = s->data.insert_or_assign(std::string(key), Value::list()).first;
    }
    it->second.set(static_cast<std::size_t>(index), value);
}

// Reads the store, not the mirror. Without a store, or for a negative position, the answer is 0;
// what is found goes through clampedInt(), so damaged text reads as 0 as well.
std::int32_t SaveDataManager::storedElement(std::string_view key, std::int32_t index) const {
    const auto* s = so();
    if (!s || index < 0) return 0;
    return clampedInt(s->get(key).at(static_cast<std::size_t>(index)));
}

// Returns a reference, so the answer without a store has to outlive the call; the static null
// Value does.
const Value& SaveDataManager::storedValue(std::string_view key) const {
    static const Value none;
    const auto* s = so();
    return s ? s->get(key) : none;
}

std::int32_t SaveDataManager::storedInt(std::string_view key) const { return clampedInt(storedValue(key)); }

void SaveDataManager::flush() {
    if (auto* s = so()) s->flush();
}

// Copies mirror position n to the same position of the store, walking the items and mapping each
// one. A position that no item maps to is therefore not written, and stored positions past the
// mirror's count keep what they had.
void SaveDataManager::copyListToStore(const IntList& list, std::string_view op) {
    for (std::int32_t i = 1; i <= list.count; ++i) {
        const std::int32_t n = saveNo(list, i);
        if (n == 0) continue; // an item the tables do not know (they have said so)
        if (const std::int32_t* value = mutableElement(list.field, n, op)) putElement(list.key, n, *value, op);
    }
}

// Makes a stored list exactly stored + 1 long, counting the unused position 0. A list that already
// fits returns without a warning, which is the normal case at each reload.
void SaveDataManager::fitStoredList(const IntList& list) {
    auto* s = so();
    if (!s) return;
    const auto size = static_cast<std::size_t>(list.stored) + 1;
    auto it = s->data.find(list.key);
    std::string what;
    if (it == s->data.end() || !it->second.isList()) {
        what = "no list; made anew from its first values";
        it = s->data.insert_or_assign(std::string(list.key), Value::list()).first;
    } else if (it->second.size() < size) {
        // Only the message is made here; the loop below does the padding.
        what = "holds " + std::to_string(it->second.size()) + " positions of " + std::to_string(size) +
               "; padded with its first values";
    } else if (it->second.size() > size) {
        // The message is built before the cut, so it reports the old size.
        what = "holds " + std::to_string(it->second.size()) + " positions of " + std::to_string(size) + "; cut";
        it->second.resize(size);
    } else {
        return;
    }
    Value& stored = it->second;
    // Fills from the present end and starts no lower than position 1. A list of 5 entries that
    // needs 9 gets positions 5 to 8; after a cut the size already matches and the loop does not
    // run.
    for (std::size_t i = std::max<std::size_t>(stored.size(), 1); i < size; ++i) {
        const auto position = static_cast<std::int32_t>(i);
        stored.set(i, list.firstValue(position));
    }
    warn("addToPlayData() @ " + std::string(list.key) + " " + what);
}

// Copies the stored list into the mirror, item by item. With warnDiscards it counts the positions
// whose unsaved change is being overwritten and logs them as one warning, so a long list does not
// flood the log.
void SaveDataManager::loadList(const IntList& list, bool warnDiscards) {
    // The row number is the distance from the table's first element, which is why the argument
    // must be a reference into intLists().
    const std::size_t row = static_cast<std::size_t>(&list - intLists().data());
    auto& last = loadedLists_[row];
    int dropped = 0;
    std::string first;
    for (std::int32_t i = 1; i <= list.count; ++i) {
        const std::int32_t n = saveNo(list, i);
        if (n == 0) continue; // an item the tables do not know (they have said so)
        std::int32_t* slot = mutableElement(list.field, n, "addToPlayData");
        if (!slot) continue;
        std::int32_t& value = *slot;
        const std::int32_t stored = storedElement(list.key, n);
        // A change is lost when the mirror has moved since the last load and the store does not
        // agree with it. With 3 last loaded and 5 in the mirror, a stored 3 is reported; a stored
        // 5 means the change was saved. If two items share a position, the second finds the mirror
        // already equal to the store and is not counted again.
        if (warnDiscards && value != last[static_cast<std::size_t>(n)] && value != stored) {
            // The first loss is spelled out and the rest are just counted: three lost positions
            // give the first one and 2 more.
            if (dropped++ == 0)
                first = "[" + std::to_string(n) + "] " + std::to_string(value) + " -> " + std::to_string(stored);
        }
        value = stored;
    }
    if (dropped > 0)
        warn("addToPlayData() @ 保存前の変更を読み込みで上書き: " + std::string(list.key) + first +
             (dropped > 1 ? " ほか" + std::to_string(dropped - 1) + "件" : ""));
    // Remembers the mirror as it is now, so that the next load judges changes from this point.
    last = this->*list.field;
}

// Declares the mirror's present value the known one, so that a later load does not take it for an
// unsaved change. It does not touch the store.
void SaveDataManager::rememberLoaded(std::int32_t SaveDataManager::*field) {
    const auto& scalars = intScalars();
    for (std::size_t i = 0; i < scalars.size(); ++i)
        if (scalars[i].field == field) loadedScalars_[i] = this->*field;
}

// Takes over the whole list, so pending changes at its other positions stop being reported as
// well. Where a single position was saved, writeElement() updates just that one.
void SaveDataManager::rememberLoaded(std::vector<std::int32_t> SaveDataManager::*field) {
    const auto& lists = intLists();
    for (std::size_t i = 0; i < lists.size(); ++i)
        if (lists[i].field == field) loadedLists_[i] = this->*field;
}

// Sets the mirror, the store and the remembered value together, so no reload is needed afterwards.
// It neither flushes nor checks the range; the bounds in intScalars() are applied when the value
// is next loaded.
void SaveDataManager::write(std::int32_t SaveDataManager::*field, std::string_view key, std::int32_t v) {
    this->*field = v;
    put(key, v);
    rememberLoaded(field);
}

// The counterpart of write() for one list position. The index must already be a position, so
// callers with an item number map it first. False means the mirror has no such position and
// neither side was changed.
bool SaveDataManager::writeElement(std::vector<std::int32_t> SaveDataManager::*field, std::string_view key,
                                   std::int32_t index, std::int32_t v, std::string_view op) {
    std::int32_t* slot = mutableElement(field, index, op);
    if (!slot) return false;
    *slot = v;
    putElement(key, index, v, op);
    // Only this position becomes known; unsaved changes elsewhere in the list are still reported
    // by the next load.
    const auto& lists = intLists();
    for (std::size_t i = 0; i < lists.size(); ++i)
        if (lists[i].field == field) loadedLists_[i][static_cast<std::size_t>(index)] = v;
    return true;
}

// The end of a save group: the store is read back over the mirror, scalars first and then lists.
// Whatever the group wants to keep has to be put before this call.
void SaveDataManager::reload() {
    loadStatData();
    addToPlayData();
    flush();
}

void SaveDataManager::debugReload(bool displayedMoney) {
    loadStatData();
    addToPlayData();
    // Comes after both loads, so the mirror already holds the preset's values when the host is
    // told to load.
    if (displayedMoney) host_->loadSaveData();
    flush();
}

// --- loading -----------------------------------------------------------------------------

void SaveDataManager::createSaveData() {
    created_ = true;
    // An existing save is left as it is and is not loaded here either; loading it takes a separate
    // call.
    if (storedInt("ini") == 1) return;
    put("gender", 1);
    if (auto* s = so()) {
        s->set("firstPerson", "私");
        s->set("playerName", "主人");
    }
    // Reached just when a save is newly made, so an existing save does not send the start of stage
    // 0 again.
    host_->sendStageStartEvent(0);
    put("ini", 1);
    // Must be 0 before saveInitialData() is called below, which returns at once for any other
    // value.
    put("initialReleaseFlg", 0);
    put("soundBgmStat", SOUND_ON);
    put("soundSeStat", SOUND_ON);
    put("writeSpeedStat", WRITE_SPEED_NORMAL);
    if (auto* s = so()) {
        // Empties the lists before they are filled. All but afterViewedStats and letterViewedStats
        // have a row in intLists() and get their first values from saveInitialData(); those two
        // stay empty.
        for (const std::string_view key :
             {"enemyKnockDownCountDatas", "newEnemyFlgDatas", "cookingCountDatas", "inventoryDatas", "newItemFlgDatas",
              "newFoodPopFlgDatas", "newFoodFlgDatas", "shopUpgradeImages", "shopUpgradeDatas", "afterViewedStats",
              "letterViewedStats", "floorStats", "mapUnlookStats", "mainScenarioStats", "mainScenarioEndFlg",
              "subScenarioStats"})
            s->set(key, Value::list());
    }
    saveInitialData();
    loadStatData();
    addToPlayData();
    flush();
}

// Loads the scalars, the two names and the sound state; the lists are addToPlayData()'s part.
// Every scalar is replaced, so a caller that wants a single new value still overwrites unsaved
// changes to the others.
void SaveDataManager::loadStatData() {
    loaded_ = true;
    const auto& scalars = intScalars();
    for (std::size_t i = 0; i < scalars.size(); ++i) {
        const auto& s = scalars[i];
        const Value& raw = storedValue(s.key);
        std::int32_t stored = clampedInt(raw);
        // The raw value is tested for NaN because clampedInt() has already turned it into 0, which
        // many rows would accept. A stored catLevel of 0 is below its minimum of 1 and loads as 1.
        // Only the mirror gets the fallback; the store keeps its value until that key is next put.
        if (std::isnan(raw.toNumber()) || stored < s.min || stored > s.max) {
            Log::logError(kName, "loadStatData() @ " + std::string(s.key) + " の値 " + raw.toString() +
                                     " は範囲外。初期値 " + std::to_string(s.fallback) + " を使う");
            stored = s.fallback;
        }
        std::int32_t& value = this->*s.field;
        // The same test as in loadList(): changed since the last load and not what the store
        // holds.
        if (!s.quiet && value != loadedScalars_[i] && value != stored)
            warn("loadStatData() @ 保存前の変更を読み込みで上書き: " + std::string(s.key) + " " + std::to_string(value) +
                 " -> " + std::to_string(stored));
        value = stored;
        loadedScalars_[i] = stored;
    }
    if (const auto* s = so()) {
        _firstPerson = textOf(s->get("firstPerson"));
        _playerName = textOf(s->get("playerName"));
    }
    // Applied at each load, so the sound follows the stored setting even when some other value
    // prompted the load.
    if (_soundBgmStat == SOUND_OFF) host_->volOffBGM();
    else if (_soundBgmStat == SOUND_ON) host_->volOnBGM();
    if (_soundSeStat == SOUND_OFF) host_->volOffSE();
    else if (_soundSeStat == SOUND_ON) host_->volOnSE();
}

// Prepares the store, then loads the lists. Fitting comes before loading so that a missing
// position arrives with its first value: a short newItemFlgDatas yields 1, still new. Every list
// is replaced, including changes that were not saved.
void SaveDataManager::addToPlayData() {
    // A store without this flag reads as 0 and is given a new game's values before anything is
    // loaded.
    if (storedInt("initialReleaseFlg") == 0) saveInitialData();
    for (const auto& list : intLists()) fitStoredList(list);
    flush();
    for (const auto& list : intLists()) loadList(list, true);
}

// Writes a new game's values into the store alone; callers load afterwards to bring them into the
// mirror. force lets the presets reset a save already in use. The gender, names, sound settings
// and writing speed are not touched, so they survive such a reset.
void SaveDataManager::saveInitialData(bool force) {
    if (!force && storedInt("initialReleaseFlg") != 0) return;
    put("initialReleaseFlg", 1);
    put("playTime", 0);
    put("chudanTime", 0);
    // For these flags 1 means still to come; the presets further down clear them as the player's
    // progress they imitate grows.
    for (const std::string_view key : {"openingFlg", "BattletutorialFlg", "Ep02Flg", "ReFacilitytutorialFlg",
                                       "MaintutorialFlg", "tutorialFlg", "tutokansyaFlg", "floorTutorial"})
        put(key, 1);
    put("reviewFlg", 0);
    put("catLevel", 1);
    put("catLevelPoint", 0);
    put("money", 0);
    put("dayCount", 1);
    // Like catLevel 1 and rankingNum RANKING_MAX, this equals the row's fallback in intScalars(),
    // so a damaged value loads as a new game's. A change to one belongs in the other.
    put("setubiBonus", 10);
    put("revenueALL", 0);
    put("yesterdayRevenue", 0);
    put("rankingNum", RANKING_MAX);
    put("twoBonus", 0);
    put("fiveBonus", 0);
    for (const std::string_view key : {"logHuntNum", "logGetAllMoney", "logUseAllMoney", "logCntshopUpgrade",
                                       "logCntRetry", "logCntReward", "logCntInsute"})
        put(key, 0);
    // Runs to stored, not count, so that the main stories beyond the mirror get their first value
    // too.
    for (const auto& list : intLists())
        for (std::int32_t i = 1; i <= list.stored; ++i) putElement(list.key, i, list.firstValue(i));
    flush();
}

// --- settings and profile ----------------------------------------------------------------

void SaveDataManager::toggleSound(std::string_view key, std::int32_t SaveDataManager::*field, bool bgm,
                                  rt::Clip& toggle) {
    // A state that is neither ON nor OFF is written back unchanged, and the host is not called for
    // it.
    std::int32_t stat = this->*field;
    if (stat == SOUND_ON) stat = SOUND_OFF;
    else if (stat == SOUND_OFF) stat = SOUND_ON;
    write(field, key, stat);
    flush();
    toggle.stopAt(stat > 0 ? "ON" : "OFF");
    if (stat == SOUND_OFF) bgm ? host_->volOffBGM() : host_->volOffSE();
    else if (stat == SOUND_ON) bgm ? host_->volOnBGM() : host_->volOnSE();
}

void SaveDataManager::changeSoundBgmStat(rt::Clip& toggle) { toggleSound("soundBgmStat", &SaveDataManager::_soundBgmStat, true, toggle); }
void SaveDataManager::changeSoundSeStat(rt::Clip& toggle) { toggleSound("soundSeStat", &SaveDataManager::_soundSeStat, false, toggle); }
// Draws the toggle from the present state without changing or saving anything; changeSoundSeMC()
// does the same for the effects.
void SaveDataManager::changeSoundBgmMC(rt::Clip& toggle) const { toggle.stopAt(_soundBgmStat > 0 ? "ON" : "OFF"); }
void SaveDataManager::changeSoundSeMC(rt::Clip& toggle) const { toggle.stopAt(_soundSeStat > 0 ? "ON" : "OFF"); }

// Saved at once, outside the save groups. No reload is needed, since write() already leaves mirror
// and store equal.
void SaveDataManager::changeWriteSpeedStat(std::int32_t speed) {
    write(&SaveDataManager::_writeSpeedStat, "writeSpeedStat", speed);
    flush();
}

// --- money, day, ranking, revenue --------------------------------------------------------

void SaveDataManager::setMoney(std::int64_t v) { _money = rt::addClamped(_money, v); }
// Like setMoney() and setRevenueALL(), this adds to the field instead of replacing it. The change
// stays in the mirror until dayDataSave() puts it.
void SaveDataManager::SetdayCount() { _dayCount = rt::addClamped(_dayCount, 1); }
// Read from the store, so the load's floor of 0 is applied here too: the result draws it.
std::int32_t SaveDataManager::yesterdayRevenue() const { return std::max(0, storedInt("yesterdayRevenue")); }
void SaveDataManager::setRevenueALL(std::int64_t v) { _revenueALL = rt::addClamped(_revenueALL, v); }

// Reaches the store here but is not flushed; the next flush carries it.
void SaveDataManager::setReviewFlg(std::int32_t v) {
    write(&SaveDataManager::_reviewFlg, "reviewFlg", v);
}

// Written straight to the store, because no save group puts twoBonus and the next reload would
// otherwise take the step back.
void SaveDataManager::BonusProbabilityTwoPlus() {
    write(&SaveDataManager::_twoBonus, "twoBonus", rt::addClamped(_twoBonus, 50));
}

void SaveDataManager::BonusProbabilityReset() {
    write(&SaveDataManager::_twoBonus, "twoBonus", 0);
    _fiveBonus = 0;
}

// --- cat ---------------------------------------------------------------------------------

void SaveDataManager::catLevelUp() {
    // The cap matters beyond play: a level above CAT_LEVEL_MAX would fall outside the range
    // accepted at loading and come back as level 1.
    if (_catLevel < CAT_LEVEL_MAX) ++_catLevel;
}
// Adds to the points in the mirror and does not raise the level; battleDataSave() puts both.
void SaveDataManager::addCatLevelPoint(std::int64_t points) { _catLevelPoint = rt::addClamped(_catLevelPoint, points); }

// --- areas, stories, floors --------------------------------------------------------------

bool SaveDataManager::isMapUnlook(std::int32_t area) const {
    // An area outside the list reads as 0 and so counts as locked.
    return element(&SaveDataManager::_mapUnlookStats, area, "isMapUnlook") != 0;
}
// Opens the area in the mirror alone; battleDataSave() copies the list to the store.
void SaveDataManager::setMapUnlook(std::int32_t area) {
    if (auto* v = mutableElement(&SaveDataManager::_mapUnlookStats, area, "setMapUnlook")) *v = 1;
}

std::int32_t SaveDataManager::isMainScenario(std::int32_t story) const {
    return element(&SaveDataManager::_mainScenarioStats, story, "isMainScenario");
}

// Saved at once instead of waiting for a group. The closing loadStatData() re-reads every scalar,
// so changes to money or points that were not put are overwritten. A story outside the mirror
// leaves before anything is written or flushed.
void SaveDataManager::setMainScenario(std::int32_t story) {
    if (!writeElement(&SaveDataManager::_mainScenarioStats, "mainScenarioStats", story, 1, "setMainScenario")) return;
    flush();
    loadStatData();
}

bool SaveDataManager::isMainScenarioEndFlg(std::int32_t story) const {
    return element(&SaveDataManager::_mainScenarioEndFlg, story, "isMainScenarioEndFlg") != 0;
}

void SaveDataManager::setMainScenarioEndFlg(std::int32_t story) {
    if (!writeElement(&SaveDataManager::_mainScenarioEndFlg, "mainScenarioEndFlg", story, 1, "setMainScenarioEndFlg"))
        return;
    // Sent only after the flag was written, so a story outside the mirror sends nothing. Ending
    // story 3 reports stage 3 as cleared and stage 4 as started.
    host_->sendStageClearEvent(story);
    host_->sendStageStartEvent(story + 1);
    flush();
    loadStatData();
}

void SaveDataManager::setSubScenario(std::int32_t story) {
    if (!writeElement(&SaveDataManager::_subScenarioStats, "subScenarioStats", story, 1, "setSubScenario")) return;
    flush();
    loadStatData();
}

// Sub stories have no list of their own for endings; this reads the flag that setSubScenario()
// sets.
bool SaveDataManager::isSubScenarioEndFlg(std::int32_t story) const {
    return element(&SaveDataManager::_subScenarioStats, story, "isSubScenarioEndFlg") > 0;
}

std::int32_t SaveDataManager::getFloorStat(std::int32_t floor) const {
    return element(&SaveDataManager::_floorStats, floor, "getFloorStat");
}
// Stays in the mirror until upgradeDataSave() copies the floors to the store.
void SaveDataManager::setFloorStat(std::int32_t floor) {
    if (auto* v = mutableElement(&SaveDataManager::_floorStats, floor, "setFloorStat")) *v = 1;
}

// --- monsters and ingredients ------------------------------------------------------------

std::int32_t SaveDataManager::knockDownCount(std::int32_t monster) const {
    return element(&SaveDataManager::_enemyKnockDownCountDatas, monster, "knockDownCount");
}
// Counts in the mirror alone; battleDataSave() makes it last.
void SaveDataManager::knockDownCountUp(std::int32_t monster) {
    if (auto* v = mutableElement(&SaveDataManager::_enemyKnockDownCountDatas, monster, "knockDownCountUp"))
        *v = rt::addClamped(*v, 1);
}
// The stored flag means new, so 0 is a monster already met. One outside the list reads as 1 and
// counts as not met.
bool SaveDataManager::isEncounteredEnemy(std::int32_t monster) const {
    return element(&SaveDataManager::_newEnemyFlgDatas, monster, "isEncounteredEnemy") == 0;
}
// Checks the position against the mirror but writes the store, then lets addToPlayData() bring the
// 0 into the mirror and flush. That load replaces all lists, so list changes not yet copied to the
// store are overwritten and logged.
void SaveDataManager::newEnemyFlgFalse(std::int32_t monster) {
    if (!mutableElement(&SaveDataManager::_newEnemyFlgDatas, monster, "newEnemyFlgFalse")) return;
    putElement("newEnemyFlgDatas", monster, 0, "newEnemyFlgFalse");
    addToPlayData();
}

// An ingredient without a place maps to position 0 and reads as a stock of 0.
std::int32_t SaveDataManager::InventoryItemNum(std::int32_t item) {
    return element(&SaveDataManager::_inventoryDatas, host_->getIngredientsSaveKanriNo(item), "InventoryItemNum");
}

// An amount of 0 empties the stock instead of adding nothing. From a stock of 5, an amount of -2
// leaves 3 and an amount of 0 leaves 0. The change waits in the mirror for the day or battle save.
void SaveDataManager::changedInventoryItem(std::int32_t item, std::int64_t amount) {
    const std::int32_t n = host_->getIngredientsSaveKanriNo(item);
    if (auto* v = mutableElement(&SaveDataManager::_inventoryDatas, n, "changedInventoryItem"))
        *v = amount == 0 ? 0 : rt::addClamped(*v, amount);
}

// Takes the stock back to what the store holds, which undoes the gains and uses since it was last
// saved. Nothing is written to the store.
void SaveDataManager::resetInventoryItem() {
    for (std::int32_t i = 1; i <= ITEM_MAX; ++i) {
        const std::int32_t n = host_->getIngredientsSaveKanriNo(i);
        if (n == 0) continue;
        if (auto* v = mutableElement(&SaveDataManager::_inventoryDatas, n, "resetInventoryItem"))
            *v = storedElement("inventoryDatas", n);
    }
    rememberLoaded(&SaveDataManager::_inventoryDatas);
}

// The stored flag means new, so true here says the ingredient has already been found.
bool SaveDataManager::itemFlg(std::int32_t item) {
    return element(&SaveDataManager::_newItemFlgDatas, host_->getIngredientsSaveKanriNo(item), "itemFlg") == 0;
}

// Marks the ingredient as found in the mirror and the store without a flush. When the flag is
// already 0 the store is left alone.
void SaveDataManager::itemFlgFalse(std::int32_t item) {
    const std::int32_t n = host_->getIngredientsSaveKanriNo(item);
    const std::int32_t* flag = mutableElement(&SaveDataManager::_newItemFlgDatas, n, "itemFlgFalse");
    if (!flag || *flag == 0) return;
    writeElement(&SaveDataManager::_newItemFlgDatas, "newItemFlgDatas", n, 0, "itemFlgFalse");
}

// Answers true just for the call that finds the flag set, and clears it in the same step: the
// first call for a new ingredient gives true, the next one false.
bool SaveDataManager::itemFlgUpdate(std::int32_t item) {
    const std::int32_t n = host_->getIngredientsSaveKanriNo(item);
    // An ingredient the save has no place for is never reported as found.
    const std::int32_t* flag = mutableElement(&SaveDataManager::_newItemFlgDatas, n, "itemFlgUpdate");
    if (!flag || *flag == 0) return false;
    itemFlgFalse(item);
    return true;
}

// --- dishes ------------------------------------------------------------------------------

std::int32_t SaveDataManager::GetcookingCnt(std::int32_t dish) {
    return element(&SaveDataManager::_cookingCountDatas, host_->getcookingSaveKanriNo(dish), "GetcookingCnt");
}

// Adds to the dish's count rather than setting it, in the mirror alone. dayDataSave() or
// saveCookingCnt() stores it.
void SaveDataManager::SetcookingCnt(std::int32_t dish, std::int64_t count) {
    auto* v = mutableElement(&SaveDataManager::_cookingCountDatas, host_->getcookingSaveKanriNo(dish), "SetcookingCnt");
    if (v) *v = rt::addClamped(*v, count);
}

// Answers whether the dish was announced before, and marks it as announced. The first call clears
// the flag, flushes and answers false; later calls answer true without writing. The first call
// also re-reads every scalar, with the same effect on unsaved changes as setMainScenario().
bool SaveDataManager::clearFlagAndReload(std::vector<std::int32_t> SaveDataManager::*list, std::string_view key,
                                         std::int32_t dish, std::string_view op) {
    const std::int32_t n = host_->getcookingSaveKanriNo(dish);
    // A dish the save has no place for counts as announced: nothing is shown for it.
    const std::int32_t* flag = mutableElement(list, n, op);
    if (!flag || *flag == 0) return true;
    writeElement(list, key, n, 0, op);
    flush();
    loadStatData();
    return false;
}

// Stores this dish's count ahead of the day save. Other dishes' counts stay pending, and a later
// load still reports them if they are lost.
void SaveDataManager::saveCookingCnt(std::int32_t dish) {
    const std::int32_t n = host_->getcookingSaveKanriNo(dish);
    const std::int32_t* count = mutableElement(&SaveDataManager::_cookingCountDatas, n, "saveCookingCnt");
    if (!count) return;
    if (writeElement(&SaveDataManager::_cookingCountDatas, "cookingCountDatas", n, *count, "saveCookingCnt")) flush();
}

bool SaveDataManager::cookingPopFlg(std::int32_t dish) {
    return clearFlagAndReload(&SaveDataManager::_newFoodPopFlgDatas, "newFoodPopFlgDatas", dish, "cookingPopFlg");
}
// Looks at the flag without clearing it. A dish without a place reads as 1 here and answers false,
// whereas cookingPopFlg() answers true for it.
bool SaveDataManager::logcookingPopFlg(std::int32_t dish) {
    return element(&SaveDataManager::_newFoodPopFlgDatas, host_->getcookingSaveKanriNo(dish), "logcookingPopFlg") == 0;
}
bool SaveDataManager::cookingFlg(std::int32_t dish) {
    return clearFlagAndReload(&SaveDataManager::_newFoodFlgDatas, "newFoodFlgDatas", dish, "cookingFlg");
}
bool SaveDataManager::cookingFlgSub(std::int32_t dish) {
    return element(&SaveDataManager::_newFoodFlgDatas, host_->getcookingSaveKanriNo(dish), "cookingFlgSub") <= 0;
}

// --- facilities --------------------------------------------------------------------------

std::int32_t SaveDataManager::upgradeShop(std::int32_t slot) {
    // A slot without a place reads as level 1, the list's first value.
    return element(&SaveDataManager::_shopUpgradeDatas, host_->getUpgradeSaveKanriNo(slot), "upgradeShop");
}
// The looks run from 0 (not bought: nothing shown) to the top level; any other stored look
// shows the nearest of them.
std::int32_t SaveDataManager::upgradeShopImage(std::int32_t slot) {
    const std::int32_t look =
        element(&SaveDataManager::_shopUpgradeImages, host_->getUpgradeSaveKanriNo(slot), "upgradeShopImage");
    return std::clamp(look, 0, UPGRADE_LEVEL_MAX);
}
void SaveDataManager::SetupgradeShop(std::int32_t slot) {
    const std::int32_t n = host_->getUpgradeSaveKanriNo(slot);
    auto* level = mutableElement(&SaveDataManager::_shopUpgradeDatas, n, "SetupgradeShop");
    auto* look = mutableElement(&SaveDataManager::_shopUpgradeImages, n, "SetupgradeShop");
    // Both positions are fetched before either is changed, so the level and its look move together
    // or not at all.
    if (!level || !look) return;
    *level = rt::addClamped(*level, 1);
    *look = *level;
}
// Changes the look and leaves the level as it is; the next SetupgradeShop() on the slot sets them
// equal again.
void SaveDataManager::changeShopImage(std::int32_t slot, std::int32_t level) {
    if (auto* look = mutableElement(&SaveDataManager::_shopUpgradeImages, host_->getUpgradeSaveKanriNo(slot),
                                    "changeShopImage"))
        *look = level;
}
void SaveDataManager::SetsetubiBonus(std::int64_t amount) {
    _setubiBonus = rt::addClamped(_setubiBonus, amount);
    // The count is stored at once because no save group puts it, while the bonus above waits for
    // upgradeDataSave().
    write(&SaveDataManager::logCntshopUpgrade, "logCntshopUpgrade", rt::addClamped(logCntshopUpgrade, 1));
}

// --- tutorial flags ----------------------------------------------------------------------

void SaveDataManager::setFlagAndReload(std::string_view key, std::int32_t v) {
    // Put in the store first, since loadStatData() is what carries the flag into the mirror. All
    // other scalars are re-read along with it.
    put(key, v);
    flush();
    loadStatData();
}

void SaveDataManager::setOpeningFlg(std::int32_t v) { setFlagAndReload("openingFlg", v); }
void SaveDataManager::setBattleTutorialFlg(std::int32_t v) { setFlagAndReload("BattletutorialFlg", v); }
void SaveDataManager::setEp02Flg(std::int32_t v) { setFlagAndReload("Ep02Flg", v); }
void SaveDataManager::setReFacilityTutorialFlg(std::int32_t v) { setFlagAndReload("ReFacilitytutorialFlg", v); }
void SaveDataManager::setMainTutorialFlg(std::int32_t v) { setFlagAndReload("MaintutorialFlg", v); }
void SaveDataManager::setTutorialFlg(std::int32_t v) { setFlagAndReload("tutorialFlg", v); }
void SaveDataManager::setTutokansyaFlg(std::int32_t v) { setFlagAndReload("tutokansyaFlg", v); }
void SaveDataManager::setFloorTutorial(std::int32_t v) { setFlagAndReload("floorTutorial", v); }

// The points the table holds for level 1; Ep02Data() stores them together with cat level 2.
std::int32_t SaveDataManager::getBattleTutorialExp() { return host_->getNextLevelPoint(1); }

// --- statistics and play time ------------------------------------------------------------

void SaveDataManager::addLogCntRetry(std::int64_t n) { logCntRetry = rt::addClamped(logCntRetry, n); }
void SaveDataManager::addLogCntReward(std::int64_t n) { logCntReward = rt::addClamped(logCntReward, n); }
void SaveDataManager::addLogCntInsute(std::int64_t n) { logCntInsute = rt::addClamped(logCntInsute, n); }
// Counts spending in the mirror as it happens. The day, upgrade and battle saves all put this
// total before they reload.
void SaveDataManager::addLogUseMoney(std::int64_t n) { logUseAllMoney = rt::addClamped(logUseAllMoney, n); }

void SaveDataManager::timeUpdate() {
    // Counts one step per call and stops at the limit.
    if (_playTime < PLAY_TIME_MAX) ++_playTime;
    // The row for playTime accepts any int, so a loaded value may lie above the limit; this pulls
    // it back.
    if (_playTime > PLAY_TIME_MAX) _playTime = PLAY_TIME_MAX;
}

// Makes one flush for however many requests have set flushPending_ since the last call.
void SaveDataManager::playLoop() {
    if (!flushPending_) return;
    flushPending_ = false;
    flush();
}

// --- save groups -------------------------------------------------------------------------

void SaveDataManager::dayDataSave() {
    // The values a day changes have to be put before the reload() at the end, or the mirror falls
    // back to what was stored before.
    put("playTime", _playTime);
    put("dayCount", _dayCount);
    put("money", _money);
    put("yesterdayRevenue", _yesterdayRevenue);
    put("revenueALL", _revenueALL);
    put("rankingNum", _rankingNum);
    for (const auto& list : intLists()) {
        // The rows are picked by field, not by key or row number, so reordering the table does not
        // affect the groups.
        if (list.field == &SaveDataManager::_inventoryDatas || list.field == &SaveDataManager::_cookingCountDatas ||
            list.field == &SaveDataManager::_mainScenarioStats)
            copyListToStore(list, "dayDataSave");
    }
    // The total earned follows the takings of all days; it is set in the mirror too, so that the
    // reload finds both sides equal.
    logGetAllMoney = _revenueALL;
    // Counted at each purchase: takings less money held would count idle and video money as spent.
    put("logGetAllMoney", logGetAllMoney);
    put("logUseAllMoney", logUseAllMoney);
    put("logCntRetry", logCntRetry);
    put("logCntReward", logCntReward);
    put("logCntInsute", logCntInsute);
    reload();
}

void SaveDataManager::upgradeDataSave() {
    put("playTime", _playTime);
    // The amount comes from the host's displayed money, not from _money, which is brought into
    // line further down before the reload.
    put("money", host_->getNowMoney());
    put("setubiBonus", _setubiBonus);
    put("logUseAllMoney", logUseAllMoney);
    for (const auto& list : intLists()) {
        if (list.field == &SaveDataManager::_shopUpgradeDatas || list.field == &SaveDataManager::_shopUpgradeImages ||
            list.field == &SaveDataManager::_floorStats)
            copyListToStore(list, "upgradeDataSave");
    }
    // The model's money follows the displayed money here; that is no lost change.
    _money = host_->getNowMoney();
    rememberLoaded(&SaveDataManager::_money);
    reload();
}

void SaveDataManager::battleDataSave() {
    put("playTime", _playTime);
    put("catLevel", _catLevel);
    put("catLevelPoint", _catLevelPoint);
    put("money", _money);
    // Kills, opened areas and gained ingredients have so far been changed in the mirror alone;
    // copying them here is what carries them through the reload.
    for (const auto& list : intLists()) {
        if (list.field == &SaveDataManager::_enemyKnockDownCountDatas ||
            list.field == &SaveDataManager::_newEnemyFlgDatas || list.field == &SaveDataManager::_inventoryDatas ||
            list.field == &SaveDataManager::_mapUnlookStats)
            copyListToStore(list, "battleDataSave");
    }
    put("logHuntNum", logHuntNum);
    put("logUseAllMoney", logUseAllMoney);
    put("logCntRetry", logCntRetry);
    put("logCntReward", logCntReward);
    put("logCntInsute", logCntInsute);
    reload();
}

// Saves the profile at once. The mirror and the store get the same values, so nothing is reloaded.
// The names have no row in intScalars(), so loads replace them without a check for lost changes.
void SaveDataManager::charaDataSave(std::int32_t gender, const std::string& person, const std::string& name) {
    write(&SaveDataManager::_gender, "gender", gender);
    _firstPerson = person;
    _playerName = name;
    if (auto* s = so()) {
        s->set("firstPerson", person);
        s->set("playerName", name);
    }
    flush();
}

// Puts the money alone, without a flush or a reload; changes to other fields stay pending in the
// mirror.
void SaveDataManager::houchiDataSave() { put("money", _money); }

// --- interruption clock and idle bonus ---------------------------------------------------

void SaveDataManager::chudanTime() {
    // Stored as a double, since wall-clock milliseconds outgrow a 32-bit int. Unlike
    // chudanSkipTime(), this leaves the flush to a later call.
    if (auto* s = so()) s->set("chudanTime", static_cast<double>(rt::Runtime::current().clock().wallMs()));
}

// Sets the interruption back by the longest span that counts, so the next houchiBonusMoney() works
// with a full wait.
void SaveDataManager::chudanSkipTime() {
    if (auto* s = so()) {
        s->set("chudanTime", static_cast<double>(rt::Runtime::current().clock().wallMs()) - CHUDAN_TIME_MAX);
        s->flush();
    }
}

// Works out the idle bonus into houchiMoney and answers whether it may be paid. The early returns
// leave houchiMoney as it was, so it should be read only after a true answer.
bool SaveDataManager::houchiBonusMoney() {
    const auto* s = so();
    if (!s) return false;
    const Value& stored = s->get("chudanTime");
    if (stored.isNull()) return false;
    const double t0 = stored.toNumber();
    if (std::isnan(t0)) return false;
    double elapsed = TimeUtil::getElapsedTime(t0);
    // Waiting longer than the cap earns no more than the cap itself.
    if (elapsed > CHUDAN_TIME_MAX) elapsed = CHUDAN_TIME_MAX;
    const std::int32_t seconds = static_cast<std::int32_t>(elapsed / 1000);
    if (elapsed < CHUDAN_TIME_MIN) return false;
    // Takings of 100 or less count as 100. The 64-bit type keeps the product with the seconds
    // below from overflowing.
    const std::int64_t revenue = _yesterdayRevenue <= 100 ? 100 : _yesterdayRevenue;
    // Multiplied before dividing: a rate of R / 10800 is inexact and three hours would pay one more.
    houchiMoney = static_cast<double>(revenue * seconds) / static_cast<double>(CHUDAN_TIME_MAX / 1000);
    // The amount is worked out during the tutorial as well, but is not offered until _tutorialFlg
    // is 0.
    return houchiMoney > 0 && _tutorialFlg == 0;
}

// --- tutorial presets --------------------------------------------------------------------

void SaveDataManager::battleTutorialData() {
    // Forced, so a save already in use is reset. The tutorial presets build on one another: each
    // calls the one before it and then puts what the next stretch of play would have changed.
    saveInitialData(true);
    put("openingFlg", 0);
    reload();
}

void SaveDataManager::Ep02Data() {
    battleTutorialData();
    put("BattletutorialFlg", 0);
    put("catLevel", 2);
    put("catLevelPoint", getBattleTutorialExp());
    const std::int32_t enemy = getBattleTutorialEnemyNo();
    putElement("newEnemyFlgDatas", enemy, 0, "Ep02Data");
    putElement("enemyKnockDownCountDatas", enemy, 1, "Ep02Data");
    const std::int32_t drop = host_->getEnemyDropItemTag(enemy);
    // Uses writeElement() where the lines around it use putElement(): itemFlg() in the loop below
    // reads the mirror, so the found ingredient has to be there before the reload.
    writeElement(&SaveDataManager::_newItemFlgDatas, "newItemFlgDatas", drop, 0, "Ep02Data");
    putElement("inventoryDatas", drop, getTutorialBattleDropItemNum(), "Ep02Data");
    // Marks as announced each dish whose ingredients have all been found, so it is not announced
    // as new later. The ingredients are a comma-separated list of item numbers; a dish with an
    // empty list passes, as no cell can fail the test.
    for (std::int32_t dish = 1; dish <= COOKING_MAX; ++dish) {
        std::istringstream items(host_->getcookingItems(dish));
        bool all = true;
        for (std::string cell; std::getline(items, cell, ',');) {
            if (!itemFlg(clampedInt(Value(cell)))) {
                all = false;
                break;
            }
        }
        // Called for its effect of clearing the flag; the answer is not needed.
        if (all) cookingPopFlg(dish);
    }
    reload();
}

void SaveDataManager::ReFacilityTutorialData() {
    Ep02Data();
    put("Ep02Flg", 0);
    put("money", 100);
    reload();
}

void SaveDataManager::MainTutorialData() {
    ReFacilityTutorialData();
    put("ReFacilitytutorialFlg", 0);
    put("money", 0);
    // Read back from the store after the reset: the first value 1 becomes level 2, which matches
    // the look 2 put next.
    putElement("shopUpgradeDatas", tutorialUpdateTableNo, storedElement("shopUpgradeDatas", tutorialUpdateTableNo) + 1);
    putElement("shopUpgradeImages", tutorialUpdateTableNo, 2);
    // Adds the table's bonus for level 2 on floor 1 to the stored bonus, which the reset had set
    // to 10. With a table bonus of 20 the result would be 30.
    put("setubiBonus", rt::addClamped(storedInt("setubiBonus"), host_->getTableALLBonus(2, 1)));
    reload();
}

// --- debug presets -----------------------------------------------------------------------

void SaveDataManager::TutorialDataLoad() {
    saveInitialData(true);
    debugReload(false);
}

void SaveDataManager::TutorialEndDataLoad() {
    MainTutorialData();
    put("MaintutorialFlg", 0);
    put("tutorialFlg", 0);
    put("rankingNum", 1000);
    put("dayCount", 2);
    constexpr std::int32_t dish = 38;
    // Two servings of the dish are recorded, matching the two prices taken into the day's money
    // below.
    putElement("cookingCountDatas", dish, rt::addClamped(storedElement("cookingCountDatas", dish), 2));
    const std::int64_t price = clampedInt(Value(host_->getcookingValue(dish)));
    // MainTutorialData() ended in a reload, so _setubiBonus is up to date here. A price of 100 and
    // a bonus of 30 give 230. The sum is made in 64 bits and clamped afterwards.
    const std::int32_t r = rt::clampToInt32(price * 2 + _setubiBonus);
    put("money", r);
    put("revenueALL", r);
    put("yesterdayRevenue", r);
    putElement("inventoryDatas", host_->getEnemyDropItemTag(getBattleTutorialEnemyNo()), 0, "TutorialEndDataLoad");
    debugReload(true);
}

void SaveDataManager::ClearedDataSet() {
    saveInitialData(true);
    for (const std::string_view key : {"openingFlg", "BattletutorialFlg", "Ep02Flg", "ReFacilitytutorialFlg",
                                       "MaintutorialFlg", "tutorialFlg", "tutokansyaFlg", "floorTutorial", "reviewFlg"})
        put(key, 0);
    put("catLevel", CAT_LEVEL_MAX);
    // The points of the level below the top, the step that leads into CAT_LEVEL_MAX.
    put("catLevelPoint", host_->getNextLevelPoint(CAT_LEVEL_MAX - 1));
    put("money", 100000000);
    put("dayCount", 100);
    put("setubiBonus", 3360);
    put("revenueALL", 500000000);
    put("yesterdayRevenue", 100000000);
    put("rankingNum", 1);
    put("twoBonus", 0);
    put("fiveBonus", 0);
    // Runs over all the stories the save holds, which is more than the mirror shows.
    for (std::int32_t i = 1; i <= MAIN_SCENARIO_MAX; ++i) {
        putElement("mainScenarioStats", i, 1);
        putElement("mainScenarioEndFlg", i, 1);
    }
    for (std::int32_t i = 1; i <= SUB_SCENARIO_MAX; ++i) putElement("subScenarioStats", i, 1);
    for (std::int32_t i = 1; i <= MAP_MAX; ++i) putElement("mapUnlookStats", i, 1);
    for (std::int32_t i = 1; i <= ENEMY_MAX; ++i) {
        // 0 means already met, found or announced in the new-flag lists, so these loops clear them
        // where the others set 1.
        putElement("newEnemyFlgDatas", i, 0);
        putElement("enemyKnockDownCountDatas", i, 1);
    }
    for (std::int32_t i = 1; i <= ITEM_MAX; ++i) {
        putElement("newItemFlgDatas", i, 0);
        putElement("inventoryDatas", i, 0);
    }
    for (std::int32_t i = 1; i <= COOKING_MAX; ++i) {
        putElement("cookingCountDatas", i, 1);
        putElement("newFoodPopFlgDatas", i, 0);
        putElement("newFoodFlgDatas", i, 0);
    }
    for (std::int32_t i = 1; i <= UPGRADE_MAX; ++i) {
        putElement("shopUpgradeDatas", i, UPGRADE_LEVEL_MAX);
        putElement("shopUpgradeImages", i, UPGRADE_LEVEL_MAX);
    }
    for (std::int32_t i = 1; i <= FLOOR_MAX; ++i) putElement("floorStats", i, 1);
    debugReload(true);
}

void SaveDataManager::EndingDataSet() {
    ClearedDataSet();
    put("rankingNum", 600);
    // One less than the table's amount for place 100: an amount of 5000000 would store 4999999, so
    // the next earning reaches it.
    put("revenueALL", rt::addClamped(host_->getNextRankMoney(100), -1));
    // Story 10 is reopened in both lists, while the other stories stay finished as
    // ClearedDataSet() left them.
    putElement("mainScenarioStats", 10, 0);
    putElement("mainScenarioEndFlg", 10, 0);
    debugReload(true);
}

void SaveDataManager::VIPDataSet() {
    ClearedDataSet();
    put("rankingNum", 50);
    // Closes floor 4 again; apart from this and the ranking the save stays as ClearedDataSet()
    // made it.
    putElement("floorStats", 4, 0);
    debugReload(true);
}

void SaveDataManager::balanceCheckDataSet() {
    TutorialEndDataLoad();
    put("catLevel", 50);
    // 49 goes with cat level 50 above, by the same rule as in ClearedDataSet(): the points belong
    // to the level before.
    put("catLevelPoint", host_->getNextLevelPoint(49));
    put("money", 0);
    put("dayCount", 24);
    put("setubiBonus", 2351);
    put("revenueALL", 9456556);
    put("yesterdayRevenue", 1240474);
    put("rankingNum", 92);
    for (std::int32_t i = 1; i <= MAIN_SCENARIO_MAX; ++i) {
        putElement("mainScenarioStats", i, i <= 5 ? 1 : 0);
        putElement("mainScenarioEndFlg", i, i <= 5 ? 1 : 0);
    }
    for (std::int32_t i = 1; i <= MAP_MAX; ++i) putElement("mapUnlookStats", i, i <= 5 ? 1 : 0);
    for (std::int32_t map = 1; map <= 5; ++map) {
        for (const std::int32_t enemy : host_->getMapEnemyNoList(map)) {
            putElement("enemyKnockDownCountDatas", enemy, 1, "balanceCheckDataSet");
            putElement("newEnemyFlgDatas", enemy, 1, "balanceCheckDataSet");
        }
    }
    // One level per upgrade position, read as levels[i - 1]: position 1 gets 6 and position 9 gets
    // 1. The size is UPGRADE_MAX, so surplus entries would not compile, but missing ones would
    // silently become 0.
    constexpr std::int32_t levels[UPGRADE_MAX] = {6, 7, 6, 6, 7, 8, 7, 8, 1, 3, 3, 3, 6, 1, 1, 1, 1, 6};
    for (std::int32_t i = 1; i <= UPGRADE_MAX; ++i) {
        putElement("shopUpgradeDatas", i, levels[i - 1]);
        putElement("shopUpgradeImages", i, levels[i - 1]);
    }
    // Floors 1 to 3 are open and floor 4 is closed; entry i - 1 belongs to floor i.
    constexpr std::int32_t floors[FLOOR_MAX] = {1, 1, 1, 0};
    for (std::int32_t i = 1; i <= FLOOR_MAX; ++i) putElement("floorStats", i, floors[i - 1]);
    debugReload(true);
}

} // namespace game
