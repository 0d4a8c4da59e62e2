/*
 * Opens the pop-up and pays the stored idle money into the save data and the tables, then saves.
 */
#include "game/standin/HouchiBonusPop.h"

#include <algorithm>
#include <cmath>

#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/Main.h"
#include "runtime/system/Numbers.h"

namespace game {

void HouchiBonusPop::popOpen() {
    if (isDisp()) return;
    openCommon();
    Main* m = Main::getInstance();
    if (!m || !m->saveDataManager) return;
    SaveDataManager& save = *m->saveDataManager;
    const double money = save.houchiMoney;
    if (std::isnan(money) || money <= 0) return;
    // Fractions are dropped and the sum is capped: 1234.9 pays 1234, and 2000000000 pays
    // 999999999.
    const std::int32_t pay = rt::toInt32(std::trunc(std::min(money, 999999999.0)));
    save.setMoney(pay);
    if (m->dataTable) m->dataTable->setMoney(pay);
    save.houchiDataSave();
}

} // namespace game
