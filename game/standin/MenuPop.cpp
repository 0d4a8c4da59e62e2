/*
 * Opening copies the saved writing speed into the report field, which keeps its value without save
 * data.
 */
#include "game/standin/MenuPop.h"

#include "game/data/SaveDataManager.h"
#include "game/shell/Main.h"

namespace game {

void MenuPop::popOpen() {
    if (isDisp()) return;
    openCommon();
    if (Main* m = Main::getInstance(); m && m->saveDataManager)
        notifyParentChangeWriteSpeed = m->saveDataManager->writeSpeedStat();
}

} // namespace game
