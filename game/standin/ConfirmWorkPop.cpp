#include "game/standin/ConfirmWorkPop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/data/Value.h"
#include "game/shell/Main.h"
#include "game/util/Random.h"
#include "game/util/Str.h"
#include "runtime/display/TextField.h"
#include "runtime/system/Numbers.h"

namespace game {
namespace {

constexpr std::int32_t kDishMax = Pro::COOKING_MAX;

// The ingredient numbers of a recipe, one per unit; fillers and blanks skipped.
std::vector<std::int32_t> recipeOf(Tables& tables, std::int32_t dish) {
    std::vector<std::int32_t> items;
    for (const auto& cell : Str::splitAndTrim(tables.getcookingItems(dish))) {
        const double n = Value(cell).toNumber();
        if (cell.empty() || std::isnan(n) || n < 1) continue;
        items.push_back(rt::toInt32(n));
    }
    return items;
}

// Whole portions the stock makes (0 for a dish without a recipe).
std::int32_t portionsOf(const std::vector<std::int32_t>& recipe, const std::vector<std::int64_t>& stock) {
    if (recipe.empty()) return 0;
    std::int64_t best = -1;
    for (const std::int32_t item : recipe) {
        const auto uses = std::count(recipe.begin(), recipe.end(), item);
        const std::int64_t have = item < static_cast<std::int32_t>(stock.size()) ? stock[item] : 0;
        const std::int64_t n = have / uses;
        best = best < 0 ? n : std::min(best, n);
    }
    return static_cast<std::int32_t>(std::max<std::int64_t>(best, 0));
}

} // namespace

ConfirmWorkPop::ConfirmWorkPop() : StandInPop(CLASS_NAME) { addButton("mc_startButton", BUTTON_START); }

void ConfirmWorkPop::popOpen() {
    openCommon();
    if (setflg_) return;
    setflg_ = true;
    calcCookingList();
    Main* m = Main::getInstance();
    if (!m || !m->pro || !m->saveDataManager) return;
    for (std::int32_t dish = 1; dish <= kDishMax; ++dish)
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
        std::int32_t slot = 1;
        for (const auto& entry : *givenPlan_) {
            if (slot > SLOT_MAX) break;
            pro.cookingNum[slot++] = entry;
        }
    } else {
        planFromStock(pro);
    }
    calcRevenue();
}

void ConfirmWorkPop::planFromStock(Pro& pro) {
    Main* m = Main::getInstance();
    if (!m->dataTable || !m->saveDataManager) return;
    Tables& tables = *m->dataTable;
    std::vector<std::int64_t> stock(Pro::ITEM_MAX + 1, 0);
    for (std::int32_t item = 1; item <= Pro::ITEM_MAX; ++item)
        stock[static_cast<std::size_t>(item)] = m->saveDataManager->InventoryItemNum(item);
    std::vector<std::vector<std::int32_t>> recipes(kDishMax + 1);
    std::vector<double> prices(kDishMax + 1, 0);
    for (std::int32_t dish = 1; dish <= kDishMax; ++dish) {
        recipes[static_cast<std::size_t>(dish)] = recipeOf(tables, dish);
        const double price = Value(tables.getcookingValue(dish)).toNumber();
        prices[static_cast<std::size_t>(dish)] = std::isnan(price) || price < 0 ? 0 : price;
    }
    for (std::int32_t slot = 1; slot <= SLOT_MAX; ++slot) {
        std::vector<std::pair<std::int32_t, std::int32_t>> candidates; // dish, portions
        for (std::int32_t dish = 1; dish <= kDishMax; ++dish) {
            const std::int32_t n = portionsOf(recipes[static_cast<std::size_t>(dish)], stock);
            if (n > 0) candidates.emplace_back(dish, n);
        }
        if (candidates.empty()) break;
        const std::int32_t cap =
            candidates.size() >= 5 ? 999 : static_cast<std::int32_t>(4995 / static_cast<std::int32_t>(candidates.size()));
        std::int32_t bestDish = 0, bestNum = 0;
        double bestScore = -1;
        for (auto [dish, n] : candidates) {
            n = std::min(n, cap);
            const double score = prices[static_cast<std::size_t>(dish)] * n;
            if (score > bestScore) {
                bestScore = score;
                bestDish = dish;
                bestNum = n;
            }
        }
        pro.cookingNum[slot] = Pro::CookingNumEntry{bestDish, bestNum, tables.getcookingValue(bestDish)};
        for (const std::int32_t item : recipes[static_cast<std::size_t>(bestDish)])
            stock[static_cast<std::size_t>(item)] -= bestNum;
    }
    pro.guestMax = 4995;
}

void ConfirmWorkPop::calcRevenue() {
    Main* m = Main::getInstance();
    Pro& pro = *m->pro;
    double sum = 0;
    for (const auto& [slot, entry] : pro.cookingNum) {
        const double price = Value(entry.Value).toNumber();
        if (std::isnan(price) || price < 0) continue;
        sum += std::trunc(std::trunc(price) * pro.kansyaBonus) * entry.Num;
    }
    const double factor = Random::rangeNumber(0.95, 1.05);
    pro.expectedRevenue = std::clamp(std::trunc(sum * factor), 0.0, static_cast<double>(Pro::MONEY_MAX));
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
