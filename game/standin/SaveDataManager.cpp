/*
 * Marks the root's shared store as initialised, reads the money from it and stamps the
 * interruption time.
 */
#include "game/standin/SaveDataManager.h"

#include "game/data/BaseSharedObject.h"
#include "game/shell/Main.h"
#include "runtime/Runtime.h"

namespace game {

void SaveDataManager::createSaveData() {
    // Set before the store is checked, so created() tells that the call happened, not that
    // anything was written.
    created_ = true;
    Main* main = Main::getInstance();
    if (!main || !main->so) return;
    if (main->so->get("ini").toInt() != 1) main->so->set("ini", 1);
}

void SaveDataManager::loadStatData() {
    loaded_ = true;
    Main* main = Main::getInstance();
    if (main && main->so) money_ = main->so->get("money").toInt();
}

void SaveDataManager::chudanTime() {
    Main* main = Main::getInstance();
    if (!main || !main->so) return;
    main->so->set("chudanTime", static_cast<double>(rt::Runtime::current().clock().wallMs()));
}

} // namespace game
