/*
 * Passes the rule code's questions about facilities, hunting areas, monsters and money on to the
 * data tables. Each method fetches the current tables through t() and forwards its arguments
 * unchanged, so row lookup, defaults and limits stay in Tables. The view's one field is the
 * function that finds the tables.
 */
#include "game/data/TablesRuleView.h"

#include <stdexcept>
#include <utility>

#include "game/data/Tables.h"

namespace game {

// The function is stored without being called, so a view can be built while there are no tables
// yet.
TablesRuleView::TablesRuleView(std::function<Tables*()> tables) : tables_(std::move(tables)) {}

// The method is const because the view itself does not change, yet it returns mutable tables:
// lookups parse on first use and setMoney alters the money. Use the reference within the one call,
// as a later call may yield another object.
Tables& TablesRuleView::t() const {
    // An empty function counts the same as one that returns null, and both end in the throw below.
    Tables* tables = tables_ ? tables_() : nullptr;
    if (!tables) throw std::logic_error("Pro: a shop or monster rule was asked before the data tables were loaded");
    return *tables;
}

std::string TablesRuleView::getUpgradeType(std::int32_t slot) const { return t().getUpgradeType(slot); }
std::int32_t TablesRuleView::getFloorUseMoney(std::int32_t level) const { return t().getFloorUseMoney(level); }
std::int32_t TablesRuleView::getFloorBonus(std::int32_t level) const { return t().getFloorBonus(level); }
std::int32_t TablesRuleView::getCounterUseMoney(std::int32_t level) const { return t().getCounterUseMoney(level); }
std::int32_t TablesRuleView::getCounterBonus(std::int32_t level) const { return t().getCounterBonus(level); }
std::int32_t TablesRuleView::getCounter_frontUseMoney(std::int32_t level) const {
    return t().getCounter_frontUseMoney(level);
}
std::int32_t TablesRuleView::getCounter_frontBonus(std::int32_t level) const { return t().getCounter_frontBonus(level); }
std::int32_t TablesRuleView::getKitchenUseMoney(std::int32_t level) const { return t().getKitchenUseMoney(level); }
std::int32_t TablesRuleView::getKitchenBonus(std::int32_t level) const { return t().getKitchenBonus(level); }
// floorNo has to be given here, whereas Tables itself defaults it to 1.
std::int32_t TablesRuleView::getTableALLUseMoney(std::int32_t level, std::int32_t floorNo) const {
    return t().getTableALLUseMoney(level, floorNo);
}
std::int32_t TablesRuleView::getTableALLBonus(std::int32_t level, std::int32_t floorNo) const {
    return t().getTableALLBonus(level, floorNo);
}
std::int32_t TablesRuleView::getFloorUnlockMoney(std::int32_t floorNo) const { return t().getFloorUnlockMoney(floorNo); }
std::int32_t TablesRuleView::getMapEnemyMinLevel(std::int32_t area) const { return t().getMapEnemyMinLevel(area); }
std::int32_t TablesRuleView::getMapEnemyMaxLevel(std::int32_t area) const { return t().getMapEnemyMaxLevel(area); }
std::int32_t TablesRuleView::getMapEnemySubBossLevel(std::int32_t area) const {
    return t().getMapEnemySubBossLevel(area);
}
std::int32_t TablesRuleView::getMapEnemyBossLevel(std::int32_t area) const { return t().getMapEnemyBossLevel(area); }
std::int32_t TablesRuleView::getMapUnLockMoney(std::int32_t area) const { return t().getMapUnLockMoney(area); }
std::vector<std::int32_t> TablesRuleView::getMapEnemyNoList(std::int32_t area) const {
    return t().getMapEnemyNoList(area);
}
// enemyNo is the monster's own number, not its row in the file; Tables finds the row through its
// index.
bool TablesRuleView::getEnemyIsBoss(std::int32_t enemyNo) const { return t().getEnemyIsBoss(enemyNo); }
bool TablesRuleView::getEnemyIsSubBoss(std::int32_t enemyNo) const { return t().getEnemyIsSubBoss(enemyNo); }
std::int32_t TablesRuleView::getNowMoney() const { return t().getNowMoney(); }
// The argument is a difference, not a new balance: with 500 displayed, -120 leaves 380. It stays
// 64 bits wide on the way through, so Tables does the limiting.
void TablesRuleView::setMoney(std::int64_t change) { t().setMoney(change); }

} // namespace game
