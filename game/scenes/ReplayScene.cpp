#include "game/scenes/ReplayScene.h"

#include "game/ads/AdManager.h"
#include "game/shell/Main.h"
#include "game/sound/SoundMaster.h"
#include "game/data/SaveDataManager.h"
#include "runtime/Runtime.h"
#include "runtime/display/Stage.h"

namespace game {

ReplayScene::ReplayScene() : SceneShell(CLASS_NAME) {}

void ReplayScene::_start() {
    hookLoop();
    if (Main* m = Main::getInstance(); m && m->adManager) {
        m->adManager->showFooter();
        m->adManager->setHouchiOn(true);
        m->adManager->setChudanFukkiOn(true);
    }
}

void ReplayScene::_remove() {
    Main* m = Main::getInstance();
    if (m && m->adManager) m->adManager->closeFooter();
    unhookLoop();
    dropClicks();
    if (m && m->soundMaster) m->soundMaster->stopSEAll();
}

void ReplayScene::_delete() {
    stopAll();
}

void ReplayScene::_taiki() {
    if (Main* m = Main::getInstance()) {
        if (m->adManager) m->adManager->closeFooter();
        unhookLoop();
        if (m->adManager) m->adManager->closeAllAdsAndJisha();
        if (m->soundMaster) {
            m->soundMaster->stopSEAll();
            m->soundMaster->stopFadeBGM(1000);
        }
    } else {
        unhookLoop();
    }
}

void ReplayScene::_fukki() {
    hookLoop();
    if (Main* m = Main::getInstance()) {
        if (m->adManager) m->adManager->showFooter();
        if (m->soundMaster) m->soundMaster->playFadeBGM("BGM_DAY_LOOP", 1000);
    }
}

void ReplayScene::_chudan() {
    if (Main* m = Main::getInstance(); m && m->saveDataManager) m->saveDataManager->chudanTime();
}

void ReplayScene::_active() {}

} // namespace game
