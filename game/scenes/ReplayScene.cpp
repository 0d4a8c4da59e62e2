#include "game/scenes/ReplayScene.h"

#include "game/ads/AdManager.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/sound/SoundMaster.h"
#include "game/data/SaveDataManager.h"
#include "runtime/Runtime.h"
#include "runtime/display/Stage.h"

namespace game {

ReplayScene::ReplayScene() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {}

ReplayScene::~ReplayScene() { unhookLoop(); }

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

void ReplayScene::play_loop() { ++loopCount_; }

void ReplayScene::hookLoop() {
    if (loopListener_ != 0) return;
    loopListener_ = rt::Runtime::current().ticker().addTickListener(weak_from_this(), [this] { play_loop(); });
}

void ReplayScene::unhookLoop() {
    if (loopListener_ == 0) return;
    if (auto* runtime = rt::Runtime::currentOrNull()) runtime->ticker().removeTickListener(loopListener_);
    loopListener_ = 0;
}

void ReplayScene::dropClicks() {
    if (Main* m = Main::getInstance(); m && m->myClickManager) m->myClickManager->removeEventListenerAll(self());
}

void ReplayScene::stopAll() {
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
