/*
 * Gives scenes their frame hook, click clean-up, buttons and the shared steps for waiting under
 * another scene. hookLoop has the ticker call the virtual play_loop, and unhookLoop ends that;
 * loopListener_ holds the registration between them, with 0 meaning none.
 */
#include "game/scenes/SceneShell.h"

#include "game/ads/AdManager.h"
#include "game/data/SaveDataManager.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/sound/SoundMaster.h"
#include "runtime/Runtime.h"

namespace game {

SceneShell::~SceneShell() { unhookLoop(); }

void SceneShell::hookLoop() {
    // A second call while hooked does nothing, so play_loop never runs twice in one tick.
    if (loopListener_ != 0) return;
    loopListener_ = rt::Runtime::current().ticker().addTickListener(weak_from_this(), [this] { play_loop(); });
}

void SceneShell::unhookLoop() {
    if (loopListener_ == 0) return;
    // The destructor also comes here, possibly after the runtime is gone; the id is cleared either
    // way.
    if (auto* runtime = rt::Runtime::currentOrNull()) runtime->ticker().removeTickListener(loopListener_);
    loopListener_ = 0;
}

void SceneShell::dropClicks() {
    if (Main* m = Main::getInstance(); m && m->myClickManager) m->myClickManager->removeEventListenerAll(self());
}

void SceneShell::stopAll() {
    // Plain containers are walked too, since clips may sit below them. The stop must come before
    // removeChildren, while the tree can still be reached.
    const auto stopTree = [](const auto& recurse, rt::Container& node) -> void {
        if (auto* clip = dynamic_cast<rt::Clip*>(&node)) clip->stop();
        for (const auto& child : node.children()) {
            if (auto* c = dynamic_cast<rt::Container*>(child.get())) recurse(recurse, *c);
        }
    };
    stopTree(stopTree, *this);
    removeChildren();
}

void SceneShell::addButton(std::string_view name, std::function<void()> action) {
    auto button = child<rt::Container>(name);
    if (!button) {
        Log::logError(symbol(), "addButton() @ no child \"" + std::string(name) + "\"");
        return;
    }
    Main* m = Main::getInstance();
    if (!m || !m->buttonManager) return;
    std::weak_ptr<rt::Node> weak = weak_from_this();
    m->buttonManager->removeEventListenerSingle(button);
    m->buttonManager->addEventListenerDownUp(button, [weak, action = std::move(action)](rt::Event&) {
        // The action usually captures a raw scene pointer, so it runs only while the scene exists.
        if (!weak.expired()) action();
    }, 0.9);
}

void SceneShell::_chudan() {
    if (Main* m = Main::getInstance(); m && m->saveDataManager) m->saveDataManager->chudanTime();
}

void SceneShell::waitUnderPushedScene() {
    Main* m = Main::getInstance();
    if (m && m->adManager) m->adManager->closeFooter();
    // Unhooked before the null check, so the frame step stops even without a root.
    unhookLoop();
    if (!m) return;
    if (m->adManager) m->adManager->closeAllAdsAndJisha();
    if (m->soundMaster) {
        m->soundMaster->stopSEAll();
        m->soundMaster->stopFadeBGM(1000);
    }
}

void SceneShell::returnFromWaiting() {
    hookLoop();
    if (Main* m = Main::getInstance()) {
        if (m->adManager) m->adManager->showFooter();
        if (m->soundMaster) m->soundMaster->playFadeBGM("BGM_DAY_LOOP", 1000);
    }
}

} // namespace game
