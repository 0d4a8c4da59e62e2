/*
 * Answers the shop's rule questions from two sources, data tables and a save model, both reached
 * through links_ at the moment of each question. Upgrade prices start in nextStepTablePrice, which
 * feeds a yes/no test and a sorted list; the balance simulation buys the head of that list, writes
 * the result to the save and asks for the list again. The area rules count unlocked areas and
 * compare money or level with the tables. The rest is run state kept in the object: rolled
 * monsters, tapped-guest positions and speaker slots, where resetCharAlready has to come before
 * addCharNameOrders can place a name.
 */
#include "game/data/Pro.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "game/data/SaveRuleView.h"
#include "game/data/ShopRuleSave.h"
#include "game/data/ShopRuleTables.h"
#include "game/data/TablesRuleView.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/util/Lightness.h"
#include "game/util/Random.h"
#include "runtime/display/Node.h"
#include "runtime/system/Numbers.h"

namespace game {

namespace {

constexpr std::string_view kName = "Pro";
// These five texts are compared with what getUpgradeType returns for a slot. A kind that matches
// none of them has no price: the cost and bonus rules return -1 for it and the price lists leave
// the slot out.
constexpr std::string_view kFloor = "floor";
constexpr std::string_view kCounter = "counter";
constexpr std::string_view kCounterFront = "counter_front";
constexpr std::string_view kKitchen = "kitchen";
constexpr std::string_view kTable = "tableALL";
// Slots 13 and 18 are the upper floors' entrances: they rise with slot 1 and are never bought.
constexpr std::int32_t kEntranceSlots[] = {13, 18};
// Half of the widest extra width a display may show beside the stage.
constexpr std::int32_t kDispCorrectionXMax = 120;
// Slots and floors share one number: 1..18 is a slot, anything above 100 is a floor, so 102
// unlocks floor 2. 100 itself is neither and is turned down as an unknown slot.
constexpr std::int32_t kFloorUnlockBase = 100;
constexpr std::int32_t kVipFloorChoice = 104;
constexpr std::int32_t kFloorUnlockBonus = 40;
constexpr std::int32_t kVipFloorUnlockBonus = 60; // 40 × 1.5
constexpr std::int32_t kTutorialTablePrice = 100;
constexpr std::int32_t kTutorialTableLevel = 2;

// The floor whose table prices a table slot uses: slots 1..8 stand on floor 1, 9..13 on
// floor 2, 14..18 on floor 3.
std::int32_t floorOfSlot(std::int32_t slot) {
    if (slot < 9) return 1;
    if (slot < 14) return 2;
    return 3;
}

bool isSlot(std::int32_t no) { return no >= 1 && no <= Pro::UPGRADE_MAX; }

// A price equal to the money counts as affordable, as 100 - 100 = 0 passes. The subtraction is
// done in 64 bits so that extreme values cannot overflow.
bool affordable(std::int32_t money, std::int32_t price) {
    return static_cast<std::int64_t>(money) - price >= 0;
}

Pro::Layout layoutOf(const Main& main) { return {main.adjY, main.displayWidth, Main::stageWidth}; }

// The lambdas keep a plain pointer to the root and read its members at each call, so a table or
// save model set later is picked up. The root must therefore outlive the Pro that holds these
// links.
Pro::Links linksOf(Main& main) {
    Main* root = &main;
    return {std::make_shared<TablesRuleView>([root] { return root->dataTable.get(); }),
            std::make_shared<SaveRuleView>([root] { return root->saveDataManager.get(); }),
            [root](std::string_view level, std::string_view message) { root->log(level, message); }};
}

} // namespace

Pro::Pro(Main& main) : Pro(layoutOf(main), linksOf(main)) {}

// The horizontal correction is half the width beyond the stage, at most 120: a display of 760 on a
// stage of 640 gives 60, one of 960 gives 120 instead of 160. There is no lower bound, so a
// display narrower than the stage gives a negative value.
Pro::Pro(const Layout& layout, Links links)
    : dispCorrectionY(layout.adjY),
      dispCorrectionX(std::min((layout.displayWidth - layout.stageWidth) / 2, kDispCorrectionXMax)),
      links_(std::move(links)) {}

Pro::~Pro() = default;

// A rule asked without its link throws, since it has no answer to give; a missing log link merely
// drops the line.
ShopRuleTables& Pro::tables() const {
    if (!links_.tables) throw std::logic_error("Pro: no data tables to ask");
    return *links_.tables;
}

ShopRuleSave& Pro::save() const {
    if (!links_.save) throw std::logic_error("Pro: no save model to ask");
    return *links_.save;
}

void Pro::log(std::string_view message) const {
    if (links_.log) links_.log(Log::LEVEL_DEBUG, message);
}

// ---- upgrade rules ---------------------------------------------------------------------------

std::int32_t Pro::getShopUpgradeCost(std::int32_t no, std::int32_t level) const {
    // The floor branch comes before the slot check, which would reject every number above 18. The
    // level is not used here, as a floor is opened in one step.
    if (no > kFloorUnlockBase) {
        const std::int32_t floorNo = no - kFloorUnlockBase;
        if (floorNo > FLOOR_MAX) {
            Log::logError(kName, "getShopUpgradeCost() @ no such floor to unlock: " + std::to_string(no));
            return -1;
        }
        return tables().getFloorUnlockMoney(floorNo);
    }
    if (!isSlot(no)) {
        Log::logError(kName, "getShopUpgradeCost() @ no such upgrade slot: " + std::to_string(no));
        return -1;
    }
    // -1 stands for the slot's current level, not the next one; a caller pricing a purchase passes
    // current + 1 itself.
    if (level == -1) level = save().upgradeShop(no);
    // Level 10 is still priced by the tables; from 11 on there is nothing left to buy and the cost
    // is 0, unlike -1, which marks a bad number or kind.
    if (level > UPGRADE_LEVEL_MAX) return 0;
    const ShopRuleTables& t = tables();
    const std::string kind = t.getUpgradeType(no);
    if (kind == kFloor) return t.getFloorUseMoney(level);
    if (kind == kCounter) return t.getCounterUseMoney(level);
    if (kind == kCounterFront) return t.getCounter_frontUseMoney(level);
    if (kind == kKitchen) return t.getKitchenUseMoney(level);
    if (kind == kTable) {
        // The facility tutorial buys this step with the 100 it hands out.
        if (no == tutorialUpdateTableNo && level == kTutorialTableLevel) return kTutorialTablePrice;
        return t.getTableALLUseMoney(level, floorOfSlot(no));
    }
    return -1;
}

std::int32_t Pro::getSetsubiBonus(std::int32_t no, std::int32_t level) const {
    // Floor 4 has to be tested before the general floor case, which would otherwise give it 40
    // instead of 60. Neither case asks the tables or the save.
    if (no == kVipFloorChoice) return kVipFloorUnlockBonus;
    if (no > kFloorUnlockBase) return kFloorUnlockBonus;
    if (!isSlot(no)) {
        Log::logError(kName, "getSetsubiBonus() @ no such upgrade slot: " + std::to_string(no));
        return -1;
    }
    if (level == -1) level = save().upgradeShop(no);
    if (level > UPGRADE_LEVEL_MAX) return 0;
    const ShopRuleTables& t = tables();
    const std::string kind = t.getUpgradeType(no);
    if (kind == kFloor) return t.getFloorBonus(level);
    if (kind == kCounter) return t.getCounterBonus(level);
    if (kind == kCounterFront) return t.getCounter_frontBonus(level);
    if (kind == kKitchen) return t.getKitchenBonus(level);
    if (kind == kTable) return t.getTableALLBonus(level, floorOfSlot(no));
    return -1;
}

std::optional<std::int32_t> Pro::nextStepTablePrice(std::int32_t slot) const {
    // A slot at level 9 is priced for level 10; one at level 10 would need 11 and has no price.
    const std::int32_t next = save().upgradeShop(slot) + 1;
    if (next > UPGRADE_LEVEL_MAX) return std::nullopt;
    const ShopRuleTables& t = tables();
    const std::string kind = t.getUpgradeType(slot);
    if (kind == kFloor) return t.getFloorUseMoney(next);
    if (kind == kCounter) return t.getCounterUseMoney(next);
    if (kind == kCounterFront) return t.getCounter_frontUseMoney(next);
    if (kind == kKitchen) return t.getKitchenUseMoney(next);
    if (kind == kTable) {
        // Tables of an upper floor are for sale only once the floor is open. No tutorial price
        // here: the lists price every step by the table.
        const std::int32_t floorNo = floorOfSlot(slot);
        if (floorNo > 1 && save().getFloorStat(floorNo) != 1) return std::nullopt;
        return t.getTableALLUseMoney(next, floorNo);
    }
    return std::nullopt;
}

// Stops at the first slot whose next step can be paid. Floor unlocks are not looked at, so this
// can be false while shopUpGradeMoneyMin still offers one.
bool Pro::shopUpdateFlg() const {
    const std::int32_t money = tables().getNowMoney();
    for (std::int32_t slot = 1; slot <= UPGRADE_MAX; ++slot) {
        const auto price = nextStepTablePrice(slot);
        if (price && affordable(money, *price)) return true;
    }
    return false;
}

std::vector<Pro::UpgradeChoice> Pro::shopUpGradeMoneyMin() const {
    const std::int32_t money = tables().getNowMoney();
    std::vector<UpgradeChoice> list;
    for (std::int32_t slot = 1; slot <= UPGRADE_MAX; ++slot) {
        if (std::ranges::find(kEntranceSlots, slot) != std::end(kEntranceSlots)) continue;
        const auto price = nextStepTablePrice(slot);
        if (price && affordable(money, *price)) list.push_back({slot, *price});
    }
    // Starts at 2, so floor 1 is never offered for unlocking; floors already open are passed over.
    for (std::int32_t floorNo = 2; floorNo <= FLOOR_MAX; ++floorNo) {
        if (save().getFloorStat(floorNo) == 1) continue;
        const std::int32_t price = tables().getFloorUnlockMoney(floorNo);
        if (affordable(money, price)) list.push_back({kFloorUnlockBase + floorNo, price});
    }
    // The stable sort keeps equal prices in the order they were added, slots by number and then
    // floors. With slot 3 at 500, slot 7 at 200 and floor 2 at 200 the result is 7, 102, 3, which
    // makes the simulation's choice repeatable.
    std::ranges::stable_sort(list, {}, &UpgradeChoice::UseMoney);
    return list;
}

void Pro::shopUpdateSkip() {
    // Each step raises a level or opens a floor, so this many steps buy everything there is.
    constexpr std::int32_t kMaxSteps = UPGRADE_MAX * UPGRADE_LEVEL_MAX + FLOOR_MAX;
    // The list is built anew for every step, because each purchase changes the money, the next
    // price of that slot and, after a floor unlock, which tables are for sale.
    for (std::int32_t step = 0;; ++step) {
        const std::vector<UpgradeChoice> list = shopUpGradeMoneyMin();
        if (list.empty()) return;
        // The loop ends by itself only if the save and the money really change. Should they not,
        // the same step would be offered for ever, so it gives up after 18 × 10 + 4 = 184 steps.
        if (step >= kMaxSteps) {
            Log::logError(kName, "shopUpdateSkip() @ the upgrades bought do not take effect; stopped after " +
                                     std::to_string(step) + " steps");
            return;
        }
        const std::int32_t u = list.front().UpgradeType;
        log("強化項目" + std::to_string(u));
        // Every step is charged and credited as the upgrade pop-ups do it, so the simulation
        // pays what a player pays and earns what a player earns.
        if (u < kFloorUnlockBase) {
            const std::int32_t now = save().upgradeShop(u);
            if (now > UPGRADE_LEVEL_MAX) return;
            const std::int32_t next = now + 1;
            // The price is asked again instead of taken from the list, since the two can differ:
            // table slot 6 going to level 2 is listed at its table price but charged 100.
            const std::int32_t price = getShopUpgradeCost(u, next);
            const std::int32_t bonus = getSetsubiBonus(u, next);
            // setMoney is given the change, not the new total. The price is widened before the
            // sign is turned.
            tables().setMoney(-static_cast<std::int64_t>(price));
            save().addLogUseMoney(price);
            save().SetupgradeShop(u);
            save().SetsetubiBonus(bonus);
            if (tables().getUpgradeType(u) == kFloor) {
                for (const std::int32_t entrance : kEntranceSlots) {
                    save().SetupgradeShop(entrance);
                    // The entrances are drawn at the level the floor slot has just reached, not at
                    // their own, which relies on their levels moving in step with it.
                    save().changeShopImage(entrance, next);
                }
            }
            save().changeShopImage(u, next);
            log("強化" + std::to_string(next));
        } else {
            const std::int32_t price = getShopUpgradeCost(u);
            const std::int32_t bonus = getSetsubiBonus(u);
            tables().setMoney(-static_cast<std::int64_t>(price));
            save().addLogUseMoney(price);
            save().setFloorStat(u - kFloorUnlockBase);
            save().SetsetubiBonus(bonus);
        }
    }
}

// ---- revenue and areas -------------------------------------------------------------------------

std::int32_t Pro::RevenueMAX() const {
    // The count, not the highest open area, picks the entry: three open areas give 128345. It runs
    // from 0 to 10, which is exactly the range of the 11 entries.
    std::size_t unlocked = 0;
    for (std::int32_t area = 1; area <= MAP_MAX; ++area) {
        if (save().isMapUnlook(area)) ++unlocked;
    }
    return averageValue[unlocked];
}

bool Pro::MapUnlockFlg() const {
    for (std::int32_t area = 1; area <= MAP_MAX; ++area) {
        // The lowest locked area decides alone; a cheaper one further on is not considered. The
        // money is the save's own, where the upgrade rules use the tables' getNowMoney. With every
        // area open the answer is false.
        if (!save().isMapUnlook(area)) return affordable(save().money(), tables().getMapUnLockMoney(area));
    }
    return false;
}

std::int32_t Pro::MapOrShopSelect() const {
    std::int32_t unlocked = 0;
    for (std::int32_t area = 1; area <= MAP_MAX; ++area) {
        if (save().isMapUnlook(area)) ++unlocked;
    }
    // With no area open there is no last area to have outgrown.
    if (unlocked == 0) return 1;
    // The count of open areas serves as the number of the last one, which holds while areas are
    // opened in order. Reaching that area's top level still gives 1; the level has to exceed it
    // for 2, so with a top of 30, level 30 gives 1 and 31 gives 2.
    return save().getCatLevel() > tables().getMapEnemyMaxLevel(unlocked) ? 2 : 1;
}

void Pro::refreshEnemyLists() {
    const ShopRuleTables& t = tables();
    // Filled aside and moved in at the end, so the previous lists stay whole if a table lookup
    // throws on the way.
    std::map<std::int32_t, std::vector<EnemyLevel>> lists;
    for (std::int32_t area = 1; area <= MAP_MAX; ++area) {
        const std::int32_t minLevel = t.getMapEnemyMinLevel(area);
        const std::int32_t maxLevel = t.getMapEnemyMaxLevel(area);
        const std::int32_t subBossLevel = t.getMapEnemySubBossLevel(area);
        const std::int32_t bossLevel = t.getMapEnemyBossLevel(area);
        std::vector<EnemyLevel>& list = lists[area];
        for (const std::int32_t no : t.getMapEnemyNoList(area)) {
            std::int32_t level = 0;
            // The boss test goes first, so a monster marked as both takes the boss level. Bosses
            // and sub-bosses have their area's fixed level; the others are rolled one by one, so
            // each call can change them.
            if (t.getEnemyIsBoss(no)) {
                level = bossLevel;
            } else if (t.getEnemyIsSubBoss(no)) {
                level = subBossLevel;
            } else {
                level = Random::range(minLevel, maxLevel);
            }
            list.push_back({no, level});
        }
    }
    enemyDataLists = std::move(lists);
}

// ---- display and run-time lists ----------------------------------------------------------------

void Pro::meidoChange(rt::Node* obj, double lightness) const {
    if (obj) applyLightness(*obj, lightness);
}

void Pro::tapGuestPosSet(const rt::Node& guest, std::int32_t floor) {
    // The counter is raised before the entry is written, which keeps the entries numbered from 1
    // to tapGuestCnt. Subtracting the height from y gives the head: y 300 and height 80 store 220.
    tapGuestCnt = rt::addClamped(tapGuestCnt, 1);
    tapGuestPos[tapGuestCnt] = {guest.x(), guest.y() - guest.height(), floor};
}

void Pro::tapGuestPosReset() {
    // Zeroes the entries but leaves tapGuestCnt as it is, so the next tapped guest goes after them
    // unless the counter is set back too.
    for (std::int32_t i = 1; i <= tapGuestCnt; ++i) tapGuestPos[i] = {};
}

// Runs once and fixes slots 1 and 2. Slots 3..6 stay without a value, which addCharNameOrders does
// not take for free.
void Pro::ensureCharSlots() {
    if (charSlotsMade_) return;
    charSlotsMade_ = true;
    charNameOrders_[1] = "主人";
    charNameOrders_[2] = "クロネコ";
}

void Pro::resetCharAlready() {
    ensureCharSlots();
    for (std::int32_t i = 3; i <= CHAR_COLOR_MAX; ++i) charNameOrders_[i] = std::string();
}

void Pro::addCharNameOrders(std::string_view name) {
    if (!charSlotsMade_) {
        Log::logError(kName, "addCharNameOrders() @ the speaker slots were not reset first; " + std::string(name) +
                                 " gets no colour");
        return;
    }
    static constexpr std::string_view kUncoloured[] = {"主人", "クロネコ", "？？？", "|", "通行人", "衝撃音"};
    // The first two names already own slots, and the others must not use up one of the four free
    // ones.
    if (std::ranges::find(kUncoloured, name) != std::end(kUncoloured)) return;
    auto& slots = charNameOrders_;
    if (std::ranges::find(slots, std::optional<std::string>(name)) != slots.end()) return;
    for (std::int32_t i = 3; i <= CHAR_COLOR_MAX; ++i) {
        // A slot is free when it holds the empty text; one without a value has not been reset yet.
        // After a reset, new names take 3, 4, 5 and 6 in turn, and a fifth is dropped quietly, so
        // checkCharAlready returns 0 for it.
        if (slots[i] && slots[i]->empty()) {
            slots[i] = std::string(name);
            return;
        }
    }
}

std::int32_t Pro::checkCharAlready(std::string_view name) {
    ensureCharSlots();
    // The unknown speaker shares colour 1 with the fixed name there, without ever being stored in
    // a slot.
    if (name == "？？？") return 1;
    const auto& slots = charNameOrders_;
    for (std::int32_t i = 1; i <= CHAR_COLOR_MAX; ++i) {
        if (slots[i] && *slots[i] == name) return i;
    }
    return 0;
}

} // namespace game
