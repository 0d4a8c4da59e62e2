#include "game/scenes/TitleScene.h"

#include "game/ads/AdManager.h"
#include "game/data/Pro.h"
#include "game/scenes/MainScene.h"
#include "game/shell/SceneController.h"
#include "game/shell/Main.h"
#include "game/sound/SoundMaster.h"
#include "runtime/Runtime.h"

namespace game {

TitleScene::TitleScene() : SceneShell(CLASS_NAME) {}

void TitleScene::_start() {
    hookLoop();
    if (Main* m = Main::getInstance()) {
        if (m->adManager) {
            m->adManager->setHouchiOn(false);
            m->adManager->setChudanFukkiOn(false);
            // The maker's own full-screen ad shows on the first title after a boot or reboot.
            if (m->adManager->zengamenCnt() == 0) m->adManager->showJishaZengamen();
        }
        if (m->soundMaster) m->soundMaster->playBGM("BGM_DAY_LOOP");
    }
    started_ = false;
    addButton("startButton", [this] { onStart(); });
}

void TitleScene::onStart() {
    // One change per title: a second tap before the curtain closes would queue another.
    if (started_) return;
    Main* m = Main::getInstance();
    if (!m || !m->pro || !m->sceneController) return;
    started_ = true;
    m->pro->setTitleSceneToMainScene(1);
    m->sceneController->toScene<MainScene>();
}

void TitleScene::_remove() {
    unhookLoop();
    dropClicks();
}

void TitleScene::_delete() {
    // Nothing of its own to free; the controller takes it off the root.
}

void TitleScene::_taiki() {
    unhookLoop();
}

void TitleScene::_fukki() {
    hookLoop();
}

} // namespace game
