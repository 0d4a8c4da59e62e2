/*
 * Plans the day's dishes, derives an expected revenue from them and shows both. Opening runs the
 * planning, which fills the shared Pro object slot by slot; the revenue is then computed from
 * those slots, and the texts are written last. Buttons only set notify fields for the parent to
 * read.
 */
#include "game/standin/ConfirmWorkPop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/business/DayPlanner.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/data/Value.h"
#include "game/shell/Main.h"
#include "game/util/Random.h"
#include "game/util/Str.h"
#include "runtime/display/TextField.h"
#include "runtime/system/Numbers.h"

namespace game {

ConfirmWorkPop::ConfirmWorkPop() : StandInPop(CLASS_NAME) { addButton("mc_startButton", BUTTON_START); }

void ConfirmWorkPop::popOpen() {
    openCommon();
    // Opening again without a close keeps the plan and its random revenue; popClose clears the
    // flag so that the next opening plans anew.
    if (setflg_) return;
    setflg_ = true;
    calcCookingList();
    Main* m = Main::getInstance();
    if (!m || !m->pro || !m->saveDataManager) return;
    // Dish numbers start at 1 and index the array directly, so entry 0 is not written.
    for (std::int32_t dish = 1; dish <= Pro::COOKING_MAX; ++dish)
        m->pro->cookingCountDatasOld[static_cast<std::size_t>(dish)] = m->saveDataManager->GetcookingCnt(dish);
}

void ConfirmWorkPop::popClose() {
    closeCommon();
    setflg_ = false;
    if (Main* m = Main::getInstance(); m && m->pro) {
        m->pro->revenue = 0;
        m->pro->tapGuestRevenue = 0;
    }
}

void ConfirmWorkPop::onButton(std::int32_t code) {
    if (code == BUTTON_CLOSE) notifyParentClose = BUTTON_CLOSE;
    else if (code == BUTTON_START) notifyParentStart = 1;
}

void ConfirmWorkPop::calcCookingList(bool) {
    Main* m = Main::getInstance();
    if (!m || !m->pro) return;
    Pro& pro = *m->pro;
    if (m->saveDataManager) m->saveDataManager->addToPlayData();
    pro.cookingNum.clear();
    if (givenPlan_) {
        // Slots also count from 1. Entries of a given plan beyond SLOT_MAX are dropped: of seven,
        // the first five are kept.
        std::int32_t slot = 1;
        for (const auto& entry : *givenPlan_) {
            if (slot > SLOT_MAX) break;
            pro.cookingNum[slot++] = entry;
        }
    } else {
        planFromStock(pro);
    }
    pro.guestMax = DayPlanner::GUEST_MAX;
    calcRevenue();
}

void ConfirmWorkPop::planFromStock(Pro& pro) {
    Main* m = Main::getInstance();
    // Leaves the plan empty, as the caller has already cleared it; the expected revenue then comes
    // out as 0.
    if (!m->dataTable || !m->saveDataManager) return;
    const DayPlanner::Plan plan = DayPlanner::plan(planSource_.read(*m->dataTable, *m->saveDataManager));
    std::int32_t slot = 1;
    for (const auto& s : plan.slots)
        pro.cookingNum[slot++] = Pro::CookingNumEntry{s.dish, s.portions, planSource_.priceText(s.dish)};
}

// Needs Main and its pro to exist; calcCookingList checks both before calling.
void ConfirmWorkPop::calcRevenue() {
    Main* m = Main::getInstance();
    Pro& pro = *m->pro;
    std::int64_t sum = 0;
    for (const auto& [slot, entry] : pro.cookingNum) {
        // The bonus is applied and cut per portion, before multiplying. A price of 105 with a
        // bonus of 1.5 gives 157, so 4 portions add 628, not 630.
        const auto perPortion = static_cast<std::int64_t>(std::trunc(DayPlanSource::parsePrice(entry.Value) * pro.kansyaBonus));
        sum += perPortion * entry.Num;
    }
    const double factor = Random::rangeNumber(0.95, 1.05);
    // The spread of about 5 percent either way is cut to a whole number, then limited: 628 at a
    // factor of 1.05 is 659.4 and becomes 659.
    pro.expectedRevenue = std::clamp(std::trunc(static_cast<double>(sum) * factor), 0.0, static_cast<double>(Pro::MONEY_MAX));
    showRevenue();
}

void ConfirmWorkPop::showRevenue() {
    Main* m = Main::getInstance();
    if (auto text = textField("text_revenue")) text->setText(std::to_string(m->pro->expectedRevenue.value()));
    if (auto list = textField("text_list")) {
        std::string lines;
        for (const auto& [slot, entry] : m->pro->cookingNum) {
            const std::string name = m->dataTable ? m->dataTable->getcookingName(entry.ListNum) : "";
            lines += name + " × " + std::to_string(entry.Num) + "\n";
        }
        list->setText(lines);
    }
}

void ConfirmWorkPop::DebugConfirmWork() {
    calcCookingList();
    if (Main* m = Main::getInstance(); m && m->pro && m->pro->expectedRevenue > 0 && m->saveDataManager)
        m->saveDataManager->addToPlayData();
}

} // namespace game
