#include "game/scenes/MainScene.h"

#include "game/ads/AdManager.h"
#include "game/shell/Main.h"
#include "game/sound/SoundMaster.h"
#include "runtime/Runtime.h"
#include "runtime/display/Stage.h"

namespace game {

MainScene::MainScene() : SceneShell(CLASS_NAME) {}

void MainScene::_start() {
    hookLoop();
    if (Main* m = Main::getInstance()) {
        if (m->adManager) {
            m->adManager->showFooter();
            m->adManager->setHouchiOn(true);
            m->adManager->setChudanFukkiOn(true);
        }
        if (m->soundMaster) m->soundMaster->playBGM("BGM_DAY_LOOP");
    }
    // The stage's rate only: the root's fps is the life-cycle's business.
    rt::Runtime::current().stage().setFrameRate(24);
}

void MainScene::_remove() {
    if (Main* m = Main::getInstance(); m && m->adManager) m->adManager->closeFooter();
    unhookLoop();
    dropClicks();
}

void MainScene::_delete() {
    stopAll();
}

void MainScene::_taiki() { waitUnderPushedScene(); }

void MainScene::_fukki() { returnFromWaiting(); }

} // namespace game
