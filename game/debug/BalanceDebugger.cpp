/*
 * Simulates plays to move the game's economy forward and keeps a tab-separated record of the
 * results. autoPlay() checks the game state once and then repeats doOnePlay(), which advances the
 * counters, drives the two scenes, adds a fixed duration for each timed step and ends with a row
 * and a save. Real play comes in through loggingPlayData() and uses the same counters, row builder
 * and save. Rows are held twice: logs_ is what the store receives, the panel is what the share
 * sheet receives. setUp() has to run before autoPlay(), because it creates the scenes.
 */
#include "game/debug/BalanceDebugger.h"

#include <cmath>
#include <utility>

#include "game/data/BaseSharedObject.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/data/Value.h"
#include "game/debug/LogViewer.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/MainScene.h"
#include "game/services/SysUtil.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/util/McUtil.h"
#include "game/util/Str.h"
#include "runtime/Runtime.h"
#include "runtime/display/Node.h"
#include "runtime/system/Numbers.h"

namespace game {
namespace {

constexpr const char* kName = "BalanceDebugger";

// Gives 0 when no runtime exists, so time differences taken then are 0 as well.
std::int64_t nowMs() {
    rt::Runtime* runtime = rt::Runtime::currentOrNull();
    return runtime ? runtime->clock().wallMs() : 0;
}

Main* root() { return Main::getInstance(); }

std::string num(double v) { return rt::formatNumber(v); }

// Total play time as hours and minutes, hours of two digits or more.
std::string hoursAndMinutes(double seconds) {
    // NaN, infinite and negative times count as 0; fractions are dropped, so 90.7 becomes 90.
    const double whole = std::isfinite(seconds) && seconds > 0 ? std::floor(seconds) : 0;
    // The cap is the largest 32-bit unsigned value; converting a larger double to that type would
    // be undefined behaviour.
    return Str::secToTimeString(static_cast<std::uint32_t>(std::min(whole, 4294967295.0)), ":", true, false);
}

} // namespace

const std::vector<std::int32_t>& BalanceDebugger::BATTLE_HIGH_PRIORITY_TARGET_IDS() {
    static const std::vector<std::int32_t> ids{1,  2,  46, 43, 3,  56, 34, 45, 31, 17, 7,  29, 61, 24, 51, 10,
                                               40, 14, 15, 16, 64, 4,  67, 69, 5,  9,  75, 73, 52, 13, 6};
    return ids;
}

// The order here must match the order in which logging() fills its values: 25 general ones, 8
// slots, a floor, 4 slots, a floor, 4 slots, a floor and the empty last one, 45 in all. A column
// added or moved in one place has to change in the other and in COLUMNS.
const std::array<const char*, BalanceDebugger::COLUMNS>& BalanceDebugger::columnTitles() {
    static const std::array<const char*, COLUMNS> titles{
        "操作",       "総プレイ時間", "総プレイ回数", "IS",          "RV",           "経過日数",
        "当日プレイ回数", "プレイ分数", "ゲーム内日数", "ねこレベル",  "名店ランキング", "解放シナリオ",
        "解放マップ", "選択マップ",   "バトル回数",   "経験値",      "予想収益",     "追加オーダー(50%)",
        "追加オーダー最大値", "来客上限", "設備ボーナス", "収益倍率", "獲得金額",     "前日の売上",
        "所持金",     "1 床と玄関",   "1 カウンター", "1 カウンター前", "1 キッチン", "1 テーブル1",
        "1 テーブル2", "1 テーブル3", "1 テーブル4",  "2 解放",      "2 テーブル1",  "2 テーブル2",
        "2 テーブル3", "2 テーブル4", "3 解放",       "3 テーブル1", "3 テーブル2",  "3 テーブル3",
        "3 テーブル4", "VIP",         ""};
    return titles;
}

BalanceDebugger::BalanceDebugger() {
    Main* m = root();
    logViewer_ = std::make_shared<LogViewer>();
    logViewer_->setParent(m);
    logViewer_->setBufferSize(PANEL_LINES);
    logViewer_->setSize(600, 800, 0, 100);
    logViewer_->setDotColor(0xFF00FF);
    // Spreadsheet mode also makes the panel silent. It has to come before resetProperties(), whose
    // clear() would otherwise put a "log cleared" line among the rows.
    logViewer_->enableSpreadSheetMode();
    logViewer_->close();
    resetProperties();
    loadSaveData();
    // Only an empty record needs titles. This row stays in memory until the next save().
    if (isFirstTime_) loggingHeader();
}

BalanceDebugger::~BalanceDebugger() = default;

void BalanceDebugger::resetProperties() {
    isFirstTime_ = false;
    totalPlayCount_ = 0;
    // This time is not among the stored keys, so after a restart the first manual row measures its
    // minutes from the construction of this object.
    lastLoggingDate_ = nowMs();
    logs_.clear();
    logViewer_->clear();
    currentDays_ = 1;
    currentDaysPlayCount_ = 0;
    totalElapsedMinutes_ = 0;
    currentElapsedMinutes_ = 0;
}

void BalanceDebugger::loadSaveData() {
    Main* m = root();
    BaseSharedObject* so = m ? m->so.get() : nullptr;
    if (!so) return;
    // A stored value of another type is taken through the store's loose conversions.
    if (so->has(KEY_TOTAL_PLAY_COUNT)) totalPlayCount_ = so->get(KEY_TOTAL_PLAY_COUNT).toInt();
    if (so->has(KEY_LOGS)) {
        const Value& stored = so->get(KEY_LOGS);
        if (stored.isList()) {
            logs_.reserve(stored.size());
            for (const Value& row : stored.items()) {
                logs_.push_back(row.toString());
                // Reloaded rows enter the panel with the time of loading as their time stamp,
                // since only the row text is stored.
                logViewer_->debug(logs_.back());
            }
        } else {
            Log::logError(kName, "loadSaveData() @ \"" + std::string(KEY_LOGS) + "\" is no list; read as empty");
        }
    }
    // Also true when the stored value was no list: the record then starts over with a header, and
    // the next save() replaces the old value.
    isFirstTime_ = logs_.empty();
    if (so->has(KEY_CURRENT_DAYS)) currentDays_ = so->get(KEY_CURRENT_DAYS).toInt();
    if (so->has(KEY_CURRENT_DAYS_PLAY_COUNT)) currentDaysPlayCount_ = so->get(KEY_CURRENT_DAYS_PLAY_COUNT).toInt();
    if (so->has(KEY_TOTAL_ELAPSED_MINUTES)) totalElapsedMinutes_ = so->get(KEY_TOTAL_ELAPSED_MINUTES).toNumber();
    if (so->has(KEY_CURRENT_ELAPSED_MINUTES)) currentElapsedMinutes_ = so->get(KEY_CURRENT_ELAPSED_MINUTES).toNumber();
}

void BalanceDebugger::loggingHeader() {
    std::string row;
    for (std::size_t i = 0; i < COLUMNS; ++i) {
        if (i > 0) row += "\t";
        row += columnTitles()[i];
    }
    addRow(std::move(row));
}

void BalanceDebugger::resetPlayData() {
    resetProperties();
    // The header is written directly, because resetProperties() leaves isFirstTime_ false and the
    // constructor's check does not run again.
    loggingHeader();
    save();
}

void BalanceDebugger::setUp() {
    // A second call would replace both scenes, so it returns early.
    if (isSettedUp_) return;
    isSettedUp_ = true;
    // Never attached nor started: stopped clips neither advance, sound nor run frame scripts.
    mainScene_ = rt::make<MainScene>();
    mainScene_->DebugInit();
    McUtil::stopAllMovieClipsWithChildren(mainScene_);
    battleScene_ = rt::make<BattleScene>();
    battleScene_->DebugInit();
    McUtil::stopAllMovieClipsWithChildren(battleScene_);
}

// Checked once per autoPlay() call, before anything changes. The steps of a play dereference the
// root, its save data and its tables without checks of their own and rely on this result.
bool BalanceDebugger::canPlay() const {
    if (!isSettedUp_) {
        Log::logError(kName, "autoPlay() @ not set up yet; nothing run");
        return false;
    }
    const Main* m = root();
    if (!m || !m->pro || !m->saveDataManager || !m->dataTable || !m->so) {
        Log::logError(kName, "autoPlay() @ no game state; nothing run");
        return false;
    }
    // As long as this manager exists the tables may be in the middle of a reload, so no play
    // starts on them.
    if (m->textFileManager) {
        Log::logError(kName, "autoPlay() @ the data files are loading again; nothing run");
        return false;
    }
    return true;
}

void BalanceDebugger::autoPlay(std::int32_t plays) {
    if (!canPlay()) return;
    // Zero or a negative count runs nothing.
    for (std::int32_t i = 0; i < plays; ++i) doOnePlay();
}

// Opens both simulated and manual plays, so a row logged from real play also counts in the totals
// and in the day's plays.
void BalanceDebugger::preProcess() {
    ++totalPlayCount_;
    ++currentDaysPlayCount_;
    // The day changes at the start of the play that exceeds the quota: plays 1 to 3 are day 1, and
    // the fourth raises the count to 4, which turns into day 2, play 1.
    if (currentDaysPlayCount_ > PlayPerDay) {
        ++currentDays_;
        currentDaysPlayCount_ = 1;
    }
    // The previous play's minutes join the total only now, so a simulated row shows the total
    // before its own play. The first one has a total of 0, the second about 10 minutes.
    totalElapsedMinutes_ += currentElapsedMinutes_;
    currentElapsedMinutes_ = 0;
    Main* m = root();
    // The root is checked here because loggingPlayData() arrives without passing canPlay().
    if (m && m->so && m->saveDataManager && m->so->get("tutorialFlg").toInt() == 1)
        m->saveDataManager->TutorialEndDataLoad();
}

// The timed steps add up to 2 x 0.5 minutes for upgrades, 15 x 0.4 for battles and 3 for business,
// nominally 10 minutes a play. The second upgrade pass comes after business so that the row shows
// the facilities after the day's income has been spent. Saving comes last so that the new row is
// stored with its counters.
void BalanceDebugger::doOnePlay() {
    preProcess();
    receiveHouchiBonus();
    mapUnlock();
    facilityRankUp();
    for (std::int32_t i = 0; i < BattlesPerOneDay; ++i) battle();
    for (std::int32_t i = 0; i < BusinessPerOneDay; ++i) business();
    facilityRankUp();
    logging(true);
    save();
}

void BalanceDebugger::receiveHouchiBonus() {
    Main& m = *root();
    const std::int32_t bonus = m.saveDataManager->yesterdayRevenue();
    // The tables and the save data each have their own money, so both are given the same amount.
    m.dataTable->setMoney(bonus);
    m.saveDataManager->setMoney(bonus);
}

void BalanceDebugger::mapUnlock() { battleScene_->DebugMapUnlock(); }

void BalanceDebugger::facilityRankUp() {
    mainScene_->DebugUpGrade();
    currentElapsedMinutes_ += FacilityRankUpMinutes;
}

void BalanceDebugger::battle() {
    Main& m = *root();
    if (battleScene_->DebugAuto(BATTLE_HIGH_PRIORITY_TARGET_IDS(), BATTLE_TARGET_UPPER_LEVEL_DIFF)) {
        // Only a battle that DebugAuto() reports as true counts as a hunt and is saved; the
        // minutes below are added either way.
        ++m.saveDataManager->logHuntNum;
        m.saveDataManager->battleDataSave();
    }
    currentElapsedMinutes_ += BattlesMinutes;
}

void BalanceDebugger::business() {
    Main& m = *root();
    mainScene_->DebugMain(REVENUE_RATE);
    m.saveDataManager->dayDataSave();
    // The day's booking added the tap bonus to the saved money only; the next upgrade pass
    // saves the displayed money, so it must follow the saved money first.
    m.dataTable->loadSaveData();
    currentElapsedMinutes_ += BusinessMinutes;
}

void BalanceDebugger::loggingPlayData() {
    preProcess();
    logging(false);
    save();
}

// Builds one row from the current game state. Simulated rows take their times from the minute
// counters, manual rows from the clock and the measured play time.
void BalanceDebugger::logging(bool automatic) {
    Main* m = root();
    if (!m || !m->saveDataManager || !m->pro) {
        Log::logError(kName, "logging() @ no game state; no row");
        return;
    }
    SaveDataManager& save = *m->saveDataManager;
    const Pro& pro = *m->pro;
    Tables* tables = m->dataTable.get();
    const std::int64_t now = nowMs();
    std::string playMinutes;
    std::string totalPlayTime;
    if (automatic) {
        playMinutes = num(std::trunc(currentElapsedMinutes_));
        totalPlayTime = hoursAndMinutes(totalElapsedMinutes_ * 60);
    } else {
        // A clock set back gives 0, not a negative play.
        const std::int64_t elapsed = std::max<std::int64_t>(0, now - lastLoggingDate_);
        // Integer division drops the started minute: 125000 ms gives 125 s, then 2 minutes.
        playMinutes = num(static_cast<double>(elapsed / 1000 / 60));
        totalPlayTime = hoursAndMinutes(SysUtil::getPlayTimeSec());
    }
    // Set for simulated rows too, so a manual row measures from the latest row of either kind.
    lastLoggingDate_ = now;

    std::string scenario = "-";
    // Counting down finds the highest scenario that is set, even if lower ones are not. Tags are
    // offset by five, so scenario 3 reads tag 8. The map search below works the same way, without
    // an offset.
    for (std::int32_t i = maxMainScenarioNo; i >= 1; --i) {
        if (save.isMainScenario(i) != 0) {
            scenario = tables ? tables->getScenarioTag(i + 5) : "-";
            break;
        }
    }
    std::string unlockedMap = "-";
    for (std::int32_t i = maxMapNo; i >= 1; --i) {
        if (save.isMapUnlook(i)) {
            unlockedMap = tables ? tables->getMapName(i) : "-";
            break;
        }
    }
    const std::string selectedMap =
        tables && pro.selectMap >= 1 && pro.selectMap <= maxMapNo ? tables->getMapName(pro.selectMap) : "-";

    // This is the game's own log panel, not the one holding the rows.
    if (m->logViewer) m->logViewer->debug("最終所持金=" + num(save.money()));

    // Rounded up to whole guests: a guestMax of 21, a percentage of 50 and an upgrade bonus of 1
    // give 10.5, hence 11.
    const double bonusMax = std::ceil(pro.guestMax * Pro::bonusPercentage / 100.0 * save.upgradeBonus());
    std::vector<std::string> values{automatic ? "自動" : "手動",
                                    totalPlayTime,
                                    num(totalPlayCount_),
                                    num(SysUtil::getISViewsCount()),
                                    num(SysUtil::getRVViewsCount()),
                                    num(currentDays_),
                                    num(currentDaysPlayCount_),
                                    playMinutes,
                                    num(save.dayCount()),
                                    num(save.getCatLevel()),
                                    num(save.getRankingNum()),
                                    scenario,
                                    unlockedMap,
                                    selectedMap,
                                    num(save.logHuntNum),
                                    num(save.getCatLevelPoint()),
                                    num(pro.expectedRevenue.value()),
                                    num(pro.tapGuestRevenue.value()),
                                    num(rt::toInt32(bonusMax)),
                                    num(pro.guestMax),
                                    num(save.upgradeBonus()),
                                    num(pro.revenueBonus),
                                    num(save.revenueALL()),
                                    num(save.yesterdayRevenue()),
                                    num(save.money())};
    for (std::int32_t slot = 1; slot <= 8; ++slot) values.push_back(num(save.upgradeShop(slot)));
    values.push_back(num(save.getFloorStat(2)));
    for (std::int32_t slot = 9; slot <= 12; ++slot) values.push_back(num(save.upgradeShop(slot)));
    values.push_back(num(save.getFloorStat(3)));
    // Slot 13 has no column, so this range starts at 14 and its last slot falls under the "VIP"
    // title.
    for (std::int32_t slot = 14; slot <= 17; ++slot) values.push_back(num(save.upgradeShop(slot)));
    values.push_back(num(save.getFloorStat(4)));
    // The empty value pairs with the empty last title and gives the row its closing tab.
    values.emplace_back();

    std::string row;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) row += "\t";
        row += values[i];
    }
    addRow(std::move(row));
}

void BalanceDebugger::addRow(std::string row) {
    // Both copies grow together here, but the panel drops its oldest lines beyond PANEL_LINES
    // while logs_ keeps every row.
    logs_.push_back(std::move(row));
    logViewer_->debug(logs_.back());
}

void BalanceDebugger::save() {
    Main* m = root();
    BaseSharedObject* so = m ? m->so.get() : nullptr;
    if (!so) return;
    // The whole record is written again on each save, one string per row; flush() follows once all
    // six keys are set.
    so->set(KEY_LOGS, Value::stringVector(logs_));
    so->set(KEY_TOTAL_PLAY_COUNT, Value(totalPlayCount_));
    so->set(KEY_CURRENT_DAYS, Value(currentDays_));
    so->set(KEY_CURRENT_DAYS_PLAY_COUNT, Value(currentDaysPlayCount_));
    so->set(KEY_TOTAL_ELAPSED_MINUTES, Value(totalElapsedMinutes_));
    so->set(KEY_CURRENT_ELAPSED_MINUTES, Value(currentElapsedMinutes_));
    so->flush();
}

// The text comes from the panel, so each row is preceded by its time and sender columns, and rows
// that have left the panel's buffer are not included.
void BalanceDebugger::sharePlayLogs() {
    std::string text;
    const std::vector<std::string> lines = logViewer_->getLogs();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\n";
        text += lines[i];
    }
    SysUtil::openShare(text);
}

} // namespace game
