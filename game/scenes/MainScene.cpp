#include "game/scenes/MainScene.h"

#include "game/ads/AdManager.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/sound/SoundMaster.h"
#include "game/data/SaveDataManager.h"
#include "runtime/Runtime.h"
#include "runtime/display/Stage.h"

namespace game {

MainScene::MainScene() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {}

MainScene::~MainScene() { unhookLoop(); }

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

void MainScene::_taiki() {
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

void MainScene::_fukki() {
    hookLoop();
    if (Main* m = Main::getInstance()) {
        if (m->adManager) m->adManager->showFooter();
        if (m->soundMaster) m->soundMaster->playFadeBGM("BGM_DAY_LOOP", 1000);
    }
}

void MainScene::_chudan() {
    if (Main* m = Main::getInstance(); m && m->saveDataManager) m->saveDataManager->chudanTime();
}

void MainScene::_active() {}

void MainScene::play_loop() { ++loopCount_; }

void MainScene::hookLoop() {
    if (loopListener_ != 0) return;
    loopListener_ = rt::Runtime::current().ticker().addTickListener(weak_from_this(), [this] { play_loop(); });
}

void MainScene::unhookLoop() {
    if (loopListener_ == 0) return;
    if (auto* runtime = rt::Runtime::currentOrNull()) runtime->ticker().removeTickListener(loopListener_);
    loopListener_ = 0;
}

void MainScene::dropClicks() {
    if (Main* m = Main::getInstance(); m && m->myClickManager) m->myClickManager->removeEventListenerAll(self());
}

void MainScene::stopAll() {
    const auto stopTree = [](const auto& self, rt::Container& node) -> void {
        if (auto* clip = dynamic_cast<rt::Clip*>(&node)) clip->stop();
        for (const auto& child : node.children()) {
            if (auto* c = dynamic_cast<rt::Container*>(child.get())) self(self, *c);
        }
    };
    stopTree(stopTree, *this);
    removeChildren();
}

} // namespace game
