/*
 * Counts the dishes that have just become announceable and swaps the ads around the announcement.
 * Each ad call is skipped when the root or its ad manager is absent.
 */
#include "game/standin/NewFoodPop.h"

#include <cmath>

#include "game/ads/AdManager.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/data/Value.h"
#include "game/shell/Main.h"
#include "game/util/Str.h"
#include "runtime/system/Numbers.h"

namespace game {

void NewFoodPop::newCookingSort() {
    newFoodNumMax = 0;
    Main* m = Main::getInstance();
    if (!m || !m->saveDataManager || !m->dataTable) return;
    SaveDataManager& save = *m->saveDataManager;
    for (std::int32_t dish = 1; dish < UNLISTED_DISH; ++dish) {
        bool found = true, any = false;
        for (const auto& cell : Str::splitAndTrim(m->dataTable->getcookingItems(dish))) {
            const double item = Value(cell).toNumber();
            // Cells that are not numbers from 1 to 53 are skipped and do not count against the
            // dish.
            if (std::isnan(item) || item < 1 || item > 53) continue;
            any = true;
            if (!save.itemFlg(rt::toInt32(item))) found = false;
        }
        // cookingPopFlg marks the dish announced the first time it is asked.
        if (any && found && !save.cookingPopFlg(dish)) ++newFoodNumMax;
    }
}

void NewFoodPop::popOpen() {
    openCommon();
    if (Main* m = Main::getInstance(); m && m->adManager) m->adManager->closeFooter();
}

void NewFoodPop::RectanClose() {
    if (Main* m = Main::getInstance(); m && m->adManager) m->adManager->closeRectan();
}

void NewFoodPop::RectanOpen() {
    if (Main* m = Main::getInstance(); m && m->adManager) m->adManager->showRectan();
}

} // namespace game
