#include "game/scenes/ReplayScene.h"

#include "game/ads/AdManager.h"
#include "game/data/Pro.h"
#include "game/shell/SceneController.h"
#include "game/shell/Main.h"
#include "game/sound/SoundMaster.h"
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
    if (Main* m = Main::getInstance(); m && m->pro) {
        testScenarioType = m->pro->testScenarioType;
        testScenarioNo = m->pro->testScenarioNo;
        m->pro->testScenarioType = 0;
        m->pro->testScenarioNo = 0;
    }
    leaving_ = false;
    addButton("backButton", [this] {
        Main* m = Main::getInstance();
        if (leaving_ || !m || !m->sceneController) return;
        leaving_ = true;
        m->sceneController->toTaikiFukki();
    });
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

void ReplayScene::_taiki() { waitUnderPushedScene(); }

void ReplayScene::_fukki() { returnFromWaiting(); }

} // namespace game
