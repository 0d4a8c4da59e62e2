#include "game/scenes/BattleScene.h"

#include "game/ads/AdManager.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/sound/SoundMaster.h"
#include "game/data/SaveDataManager.h"
#include "runtime/Runtime.h"
#include "runtime/display/Stage.h"

namespace game {

BattleScene::BattleScene() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {}

BattleScene::~BattleScene() { unhookLoop(); }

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

void BattleScene::_chudan() {
    if (Main* m = Main::getInstance(); m && m->saveDataManager) m->saveDataManager->chudanTime();
}

void BattleScene::_active() {}

void BattleScene::play_loop() { ++loopCount_; }

void BattleScene::hookLoop() {
    if (loopListener_ != 0) return;
    loopListener_ = rt::Runtime::current().ticker().addTickListener(weak_from_this(), [this] { play_loop(); });
}

void BattleScene::unhookLoop() {
    if (loopListener_ == 0) return;
    if (auto* runtime = rt::Runtime::currentOrNull()) runtime->ticker().removeTickListener(loopListener_);
    loopListener_ = 0;
}

void BattleScene::dropClicks() {
    if (Main* m = Main::getInstance(); m && m->myClickManager) m->myClickManager->removeEventListenerAll(self());
}

} // namespace game
