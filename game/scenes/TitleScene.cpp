#include "game/scenes/TitleScene.h"

#include "game/ads/AdManager.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/sound/SoundMaster.h"
#include "game/data/SaveDataManager.h"
#include "runtime/Runtime.h"
#include "runtime/display/Stage.h"

namespace game {

TitleScene::TitleScene() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {}

TitleScene::~TitleScene() { unhookLoop(); }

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

void TitleScene::_chudan() {
    if (Main* m = Main::getInstance(); m && m->saveDataManager) m->saveDataManager->chudanTime();
}

void TitleScene::_active() {}

void TitleScene::play_loop() { ++loopCount_; }

void TitleScene::hookLoop() {
    if (loopListener_ != 0) return;
    loopListener_ = rt::Runtime::current().ticker().addTickListener(weak_from_this(), [this] { play_loop(); });
}

void TitleScene::unhookLoop() {
    if (loopListener_ == 0) return;
    if (auto* runtime = rt::Runtime::currentOrNull()) runtime->ticker().removeTickListener(loopListener_);
    loopListener_ = 0;
}

void TitleScene::dropClicks() {
    if (Main* m = Main::getInstance(); m && m->myClickManager) m->myClickManager->removeEventListenerAll(self());
}

} // namespace game
