#include "game/scenes/BattleScene.h"

#include "game/ads/AdManager.h"
#include "game/shell/Main.h"
#include "game/sound/SoundMaster.h"
#include "runtime/Runtime.h"
#include "runtime/display/Stage.h"

namespace game {

BattleScene::BattleScene() : SceneShell(CLASS_NAME) {}

void BattleScene::_start() {
    hookLoop();
    if (Main* m = Main::getInstance(); m && m->adManager) {
        m->adManager->setHouchiOn(true);
        m->adManager->setChudanFukkiOn(true);
        m->adManager->showFooter();
    }
    // The stage's rate only: the root's fps is the life-cycle's business.
    rt::Runtime::current().stage().setFrameRate(30);
}

void BattleScene::_remove() {
    if (Main* m = Main::getInstance(); m && m->adManager) m->adManager->closeFooter();
    unhookLoop();
    dropClicks();
}

void BattleScene::_delete() {
    // Nothing of its own to free; the controller takes it off the root.
}

void BattleScene::_taiki() {
    if (Main* m = Main::getInstance(); m && m->adManager) m->adManager->closeFooter();
    unhookLoop();
}

void BattleScene::_fukki() {
    hookLoop();
    if (Main* m = Main::getInstance(); m && m->adManager) m->adManager->showFooter();
}

} // namespace game
