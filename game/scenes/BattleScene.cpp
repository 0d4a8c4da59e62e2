#include "game/scenes/BattleScene.h"

#include "game/ads/AdManager.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/scenes/MainScene.h"
#include "game/shell/SceneController.h"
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
    leaving_ = false;
    addButton("fightButton", [this] { leave(true); });
    addButton("leaveButton", [this] { leave(false); });
}

void BattleScene::leave(bool fought) {
    if (leaving_) return;
    Main* m = Main::getInstance();
    if (!m || !m->pro || !m->sceneController) return;
    leaving_ = true;
    if (fought) {
        m->pro->battleFlg = 1;
        // The first fight is the battle tutorial's.
        if (m->saveDataManager && m->saveDataManager->battleTutorialFlg() != 0) m->saveDataManager->setBattleTutorialFlg(0);
    }
    m->sceneController->toScene<MainScene>();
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
